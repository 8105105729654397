/*
 * Wraps a C FILE so that the first failure sticks: Fail keeps one message, Write then does
 * nothing, and Close still returns false. Open closes an earlier file and clears the error, so an
 * object can be reused.
 */
#include "app/OutputFile.h"

#include <cerrno>
#include <cstring>

namespace app {

OutputFile::~OutputFile() { Close(); }

bool OutputFile::Open(const std::string& path, const std::string& what) {
  Close();
  path_ = path;
  what_ = what;
  error_.clear();
  file_ = std::fopen(path.c_str(), "wb");
  if (!file_) Fail(errno);
  return file_ != nullptr;
}

void OutputFile::Write(std::string_view bytes) {
  if (!file_ || failed()) return;
  // Cleared so that a failure which sets no errno does not borrow a stale reason.
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) Fail(errno);
}

bool OutputFile::Close() {
  if (file_) {
    errno = 0;
    bool ok = std::fflush(file_) == 0;
    // Saved before fclose, which may change errno.
    int err = errno;
    if (std::fclose(file_) != 0 && ok) {
      ok = false;
      err = errno;
    }
    file_ = nullptr;
    if (!ok && !failed()) Fail(err);
  }
  return !failed();
}

void OutputFile::Fail(int err) {
  if (failed()) return;
  error_ = what_ + ": cannot write '" + path_ + "'";
  if (err != 0) error_ += std::string(": ") + std::strerror(err);
}

bool OutputFile::WriteAll(const std::string& path, const std::string& what, std::string_view bytes,
                          std::string& error) {
  OutputFile out;
  if (out.Open(path, what)) out.Write(bytes);
  out.Close();
  error = out.error();
  return error.empty();
}

}  // namespace app
