#include "ModelFileText.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "PlantModel.h"

namespace ppr_host {

namespace {

std::string Unreadable(const std::string& why) { return "cannot read the file (" + why + ")"; }

std::string TooLarge() {
  return Unreadable("larger than the " + ModelSizeLimitText() + " a model file may have");
}

// Closes the descriptor on every way out.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

std::string ModelSizeLimitText() {
  static_assert(kMaxModelFileBytes % (std::size_t{1} << 30) == 0, "the limit is in GiB");
  return std::to_string(kMaxModelFileBytes >> 30) + " GiB";
}

std::string ReadModelFileText(const std::string& path, std::string& text) {
  // Not blocking: opening a pipe without a writer would wait for one. The
  // type is then checked on the opened file, not on its name.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.fd < 0) return Unreadable(std::strerror(errno));
  struct stat status {};
  if (::fstat(file.fd, &status) != 0) return Unreadable(std::strerror(errno));
  if (S_ISDIR(status.st_mode)) return Unreadable(std::strerror(EISDIR));
  if (!S_ISREG(status.st_mode)) return Unreadable("not a regular file");
  if (static_cast<unsigned long long>(status.st_size) > kMaxModelFileBytes) return TooLarge();

  // Read straight into the text, a block at a time. The file may grow
  // while it is read: the limit holds for what is read, and one byte beyond
  // it shows whether there is more. A NUL byte is invalid JSON wherever it
  // stands, and the parser reads no further than the first: neither does
  // the reading, so that a large file of NULs is refused unread.
  // Room for the whole file is made once the first block holds no NUL.
  constexpr size_t kBlockBytes = size_t{1} << 20;
  const size_t expected = std::min(static_cast<size_t>(status.st_size), kMaxModelFileBytes) + 1;
  text.clear();
  text.reserve(std::min(expected, kBlockBytes));
  size_t filled = 0;
  while (filled <= kMaxModelFileBytes) {
    if (filled > 0 && text.capacity() < expected) text.reserve(expected);
    const size_t block = std::min(kBlockBytes, kMaxModelFileBytes + 1 - filled);
    text.resize(filled + block);
    const ssize_t read = ::read(file.fd, &text[filled], block);
    if (read == 0) break;
    if (read < 0) {
      if (errno == EINTR) continue;
      return Unreadable(std::strerror(errno));
    }
    const void* nul = std::memchr(&text[filled], '\0', static_cast<size_t>(read));
    if (nul != nullptr) {
      filled = static_cast<size_t>(static_cast<const char*>(nul) - text.data()) + 1;
      break;
    }
    filled += static_cast<size_t>(read);
  }
  if (filled > kMaxModelFileBytes) return TooLarge();
  text.resize(filled);
  return "";
}

}  // namespace ppr_host
