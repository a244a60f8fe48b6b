#include "support/OutputFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <utility>

#include "support/Output.h"

namespace pprsolve {

namespace {

// As many symbolic links as the kernel follows in one path.
constexpr int kMaxLinkHops = 40;

// Closes a file descriptor on every way out, reporting nothing.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int Fd() const { return fd_; }
  // Closes the file; false (errno set) when closing reports an error, which
  // may be the first word of a failed write.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

// Removes the temporary file on every way out, unless it was renamed into
// place.
class TemporaryName {
 public:
  explicit TemporaryName(std::string path) : path_(std::move(path)) {}
  ~TemporaryName() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;

  const std::string& Path() const { return path_; }
  void Keep() { path_.clear(); }

 private:
  std::string path_;
};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

// The name a temporary file beside `target` gets for mkstemp: ".NAME.XXXXXX",
// NAME cut so that the whole stays within the directory's name limit.
std::string TemporaryPattern(const std::string& target) {
  const std::string directory = DirectoryOf(target);
  const std::string name = target.substr(directory.size());
  const long limit = ::pathconf(directory.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
  const size_t longest = limit > 0 ? static_cast<size_t>(limit) : NAME_MAX;
  constexpr size_t kAdded = sizeof(".") - 1 + sizeof(".XXXXXX") - 1;
  const size_t kept = longest > kAdded ? std::min(name.size(), longest - kAdded) : 0;
  return directory + "." + name.substr(0, kept) + ".XXXXXX";
}

// The name a symbolic link to nothing finally points to, or `path` itself
// when it is no link. False with errno set when a link cannot be read or
// the links go round.
bool FinalLinkTarget(std::string path, std::string& target) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat link {};
    if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) {
      target = path;
      return true;
    }
    std::string named(PATH_MAX, '\0');
    const ssize_t length = ::readlink(path.c_str(), named.data(), named.size());
    if (length < 0) return false;
    named.resize(static_cast<size_t>(length));
    path = !named.empty() && named[0] == '/' ? named : DirectoryOf(path) + named;
  }
  errno = ELOOP;
  return false;
}

std::string WriteInPlace(const std::string& path, const std::string& text) {
  Descriptor file(::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
  if (file.Fd() < 0) return ErrorText(errno);
  int error = 0;
  if (!WriteAllTo(file.Fd(), text.data(), text.size(), error)) return ErrorText(error);
  if (!file.Close()) return ErrorText(errno);
  return "";
}

// Writes `text` into a new file renamed over `target` once complete. The
// file gets the owner and permissions of `replaced` when given, else those
// of a plain create.
std::string WriteThroughTemporary(const std::string& target, const std::string& text,
                                  const struct stat* replaced) {
  std::string pattern = TemporaryPattern(target);
  Descriptor file(::mkstemp(pattern.data()));
  if (file.Fd() < 0) return ErrorText(errno);
  TemporaryName temporary(pattern);
  mode_t mode = 0;
  if (replaced != nullptr) {
    struct stat made {};
    if (::fstat(file.Fd(), &made) != 0) return ErrorText(errno);
    if ((made.st_uid != replaced->st_uid || made.st_gid != replaced->st_gid) &&
        ::fchown(file.Fd(), replaced->st_uid, replaced->st_gid) != 0) {
      const int error = errno;
      return "the file's owner (user " + std::to_string(replaced->st_uid) + ", group " +
             std::to_string(replaced->st_gid) + ") cannot be kept: " + ErrorText(error);
    }
    // After the owner: changing it clears the set-id bits.
    mode = replaced->st_mode & 07777;
  } else {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    mode = 0666 & ~mask;
  }
  if (::fchmod(file.Fd(), mode) != 0) return ErrorText(errno);
  int error = 0;
  if (!WriteAllTo(file.Fd(), text.data(), text.size(), error)) return ErrorText(error);
  if (!file.Close()) return ErrorText(errno);
  if (::rename(temporary.Path().c_str(), target.c_str()) != 0) return ErrorText(errno);
  temporary.Keep();
  return "";
}

}  // namespace

std::string WriteFileWhole(const std::string& path, const std::string& text) {
  if (path.empty()) return "no file name";
  struct stat existing {};
  if (::stat(path.c_str(), &existing) != 0) {
    if (errno != ENOENT) return ErrorText(errno);
    std::string target;
    if (!FinalLinkTarget(path, target)) return ErrorText(errno);
    return WriteThroughTemporary(target, text, nullptr);
  }
  // The file that standard output or standard error is open on: renaming
  // over it would drop what went there.
  for (const int stream : {STDOUT_FILENO, STDERR_FILENO}) {
    struct stat open {};
    if (::fstat(stream, &open) == 0 && SameFile(open, existing)) {
      int error = 0;
      if (!WriteAllTo(stream, text.data(), text.size(), error)) return ErrorText(error);
      return "";
    }
  }
  if (S_ISDIR(existing.st_mode)) return ErrorText(EISDIR);
  if (!S_ISREG(existing.st_mode)) return WriteInPlace(path, text);
  // The temporary file goes beside the file itself, not beside a link to it.
  char* resolved = ::realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return ErrorText(errno);
  const std::string target = resolved;
  std::free(resolved);
  return WriteThroughTemporary(target, text, &existing);
}

}  // namespace pprsolve
