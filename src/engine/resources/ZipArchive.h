#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A read-only zip archive held in memory (libzip underneath).
class ZipArchive {
 public:
  // Throws std::runtime_error with libzip's reason when the bytes are not a zip archive.
  explicit ZipArchive(std::string data);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  // Names of the file entries (directories left out), in archive order.
  const std::vector<std::string>& fileNames() const { return names_; }
  // The uncompressed entry; none when absent or damaged.
  std::optional<std::string> Read(const std::string& name) const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::vector<std::string> names_;
};

}  // namespace engine
