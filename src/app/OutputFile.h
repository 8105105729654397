#pragma once
#include <cstdio>
#include <string>
#include <string_view>

namespace app {

// A file the run writes for the user (--events, --dump-tree, --host-calls, --screenshot): every write is
// checked, so a full or unwritable target is an error the run reports (exit code 3), never a silent loss.
class OutputFile {
 public:
  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile();

  // Creates or empties the file; what names it in messages ("the event log", "--host-calls").
  bool Open(const std::string& path, const std::string& what);
  // Writes and flushes, so the file is complete up to here even if the process dies; after a failure it does
  // nothing more.
  void Write(std::string_view bytes);
  // Flushes and closes; false when any write failed.
  bool Close();
  bool isOpen() const { return file_ != nullptr; }
  bool failed() const { return !error_.empty(); }
  // The first failure, naming the file and the reason; empty when none.
  const std::string& error() const { return error_; }

  // Writes the whole file at once: false with the message in error.
  static bool WriteAll(const std::string& path, const std::string& what, std::string_view bytes, std::string& error);

 private:
  void Fail(int err);

  std::FILE* file_ = nullptr;
  std::string path_, what_, error_;
};

}  // namespace app
