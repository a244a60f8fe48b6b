/*
 * Collects stream output in a fixed buffer and passes it to a descriptor through WriteAllTo, the
 * one place that calls write. The buffer is drained by overflow, sync, Finish, the destructor, or
 * a piece that does not fit. The first errno stays in error_ and blocks later writes.
 */
#include "support/Output.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace pprsolve {

namespace {

constexpr size_t kBufferSize = 1 << 16;

}  // namespace

std::string ErrorText(int error) { return std::strerror(error); }

bool WriteAllTo(int fd, const char* data, size_t size, int& error) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      error = errno;
      return false;
    }
    // Without this exit, a write that makes no progress would loop forever.
    if (written == 0) {
      error = EIO;
      return false;
    }
    // After 300 of 1000 bytes went out, the next round offers the remaining 700.
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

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
  // Only the pointers are reset, so the bytes can still be written below; after a failure they are
  // dropped, not retried.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return size == 0 ? error_ == 0 : WriteAll(buffer_.data(), size);
}

CheckedOutputBuffer::int_type CheckedOutputBuffer::overflow(int_type character) {
  if (!WriteBuffered()) return traits_type::eof();
  // An eof argument asks for a flush alone, and not_eof reports success without storing a
  // character.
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
  // With 65536 bytes of buffer, a piece of 40000 is held for later, while one of 70000 is written
  // directly.
  if (count < buffer_.size()) {
    std::memcpy(pptr(), text, count);
    pbump(static_cast<int>(count));
    return size;
  }
  return WriteAll(text, count) ? size : 0;
}

int CheckedOutputBuffer::sync() { return WriteBuffered() ? 0 : -1; }

}  // namespace pprsolve
