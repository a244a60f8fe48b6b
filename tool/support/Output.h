// Output that cannot be lost unnoticed: a stream buffer that checks every
// write to a file descriptor (OutputFile.h writes a named file).
#pragma once

#include <streambuf>
#include <string>
#include <vector>

namespace pprsolve {

// A buffered stream buffer over a file descriptor that it does not own.
// Every write is checked; the first failure is kept (its errno) and makes
// every later write fail at once, so a std::ostream over it turns bad and
// stays bad. Finish writes what is still buffered and tells whether all of
// it went out; without it, the destructor writes the rest unchecked.
class CheckedOutputBuffer : public std::streambuf {
 public:
  explicit CheckedOutputBuffer(int fd);
  ~CheckedOutputBuffer() override;
  CheckedOutputBuffer(const CheckedOutputBuffer&) = delete;
  CheckedOutputBuffer& operator=(const CheckedOutputBuffer&) = delete;

  // Writes what is buffered. True when every write so far succeeded.
  bool Finish();
  // The errno of the first failed write; 0 when none failed.
  int Error() const { return error_; }

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* text, std::streamsize size) override;
  int sync() override;

 private:
  bool WriteBuffered();
  bool WriteAll(const char* data, size_t size);

  int fd_;
  std::vector<char> buffer_;
  int error_ = 0;
};

// The reason for an errno value, as a short text.
std::string ErrorText(int error);

// Writes all of `data` to `fd`, again after an interrupted or partial
// write. False with the errno in `error` when a write fails.
bool WriteAllTo(int fd, const char* data, size_t size, int& error);

}  // namespace pprsolve
