#include "Output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace pprsolve {

namespace {

constexpr size_t kBufferSize = 1 << 16;

// Closes a file descriptor and removes the temporary file it was opened on,
// unless the write was completed and the file renamed into place.
class TemporaryFile {
 public:
  TemporaryFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  ~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  int Fd() const { return fd_; }
  const std::string& Path() const { return path_; }
  // Closes the file; false (errno set) when closing reports an error.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }
  // Keeps the file: it has been renamed into place.
  void Keep() { path_.clear(); }

 private:
  int fd_;
  std::string path_;
};

bool WriteAllTo(int fd, const char* data, size_t size, int& error) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    if (written == 0) {
      error = EIO;
      return false;
    }
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

// The file a write to `path` should replace: the target of a symbolic link,
// `path` itself otherwise.
std::string ResolvedTarget(const std::string& path) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved) == nullptr) return path;
  return resolved;
}

// Permissions for the new file: those of the file it replaces, or what a
// plain create gives under the process's umask.
mode_t ModeFor(const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
    return existing.st_mode & 07777;
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ErrorText(int error) { return std::strerror(error); }

CheckedOutputBuffer::CheckedOutputBuffer(int fd) : fd_(fd), buffer_(kBufferSize) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

CheckedOutputBuffer::~CheckedOutputBuffer() { WriteBuffered(); }

bool CheckedOutputBuffer::Finish() { return WriteBuffered() && error_ == 0; }

bool CheckedOutputBuffer::WriteAll(const char* data, size_t size) {
  if (error_ != 0) return false;
  return WriteAllTo(fd_, data, size, error_);
}

bool CheckedOutputBuffer::WriteBuffered() {
  const size_t size = static_cast<size_t>(pptr() - pbase());
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return size == 0 ? error_ == 0 : WriteAll(buffer_.data(), size);
}

CheckedOutputBuffer::int_type CheckedOutputBuffer::overflow(int_type character) {
  if (!WriteBuffered()) return traits_type::eof();
  if (traits_type::eq_int_type(character, traits_type::eof()))
    return traits_type::not_eof(character);
  *pptr() = traits_type::to_char_type(character);
  pbump(1);
  return character;
}

std::streamsize CheckedOutputBuffer::xsputn(const char* text, std::streamsize size) {
  const auto count = static_cast<size_t>(size);
  if (count <= static_cast<size_t>(epptr() - pptr())) {
    std::memcpy(pptr(), text, count);
    pbump(static_cast<int>(count));
    return size;
  }
  // A large piece goes straight out after what is buffered.
  if (!WriteBuffered()) return 0;
  if (count < buffer_.size()) {
    std::memcpy(pptr(), text, count);
    pbump(static_cast<int>(count));
    return size;
  }
  return WriteAll(text, count) ? size : 0;
}

int CheckedOutputBuffer::sync() { return WriteBuffered() ? 0 : -1; }

std::string WriteFileWhole(const std::string& path, const std::string& text) {
  const std::string target = ResolvedTarget(path);
  const size_t slash = target.rfind('/');
  const std::string directory = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
  std::string pattern = directory + "." + name + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) return ErrorText(errno);
  TemporaryFile temporary(fd, pattern);
  int error = 0;
  if (::fchmod(fd, ModeFor(target)) != 0) return ErrorText(errno);
  if (!WriteAllTo(fd, text.data(), text.size(), error)) return ErrorText(error);
  if (!temporary.Close()) return ErrorText(errno);
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0) return ErrorText(errno);
  temporary.Keep();
  return "";
}

}  // namespace pprsolve
