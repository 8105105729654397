#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// One file of a store, as the loaders see it.
struct StoredFile {
  std::string file;       // relative path with extension ("Img/icon.png")
  std::string key;        // relative path without extension ("Img/icon")
  std::string name;       // file name without extension ("icon")
  std::string extension;  // the registered extension that matched (".png")
};

// The files of a folder or archive, found by path without extension or by file name without extension.
// Extensions are matched against the loader registry at query time, so loaders registered late still count.
class FileIndex {
 public:
  // Relative "/"-separated paths; order does not matter.
  void Build(std::vector<std::string> files);
  void Clear();

  // Files whose path without extension is key, in path order (several when only the extension differs).
  std::vector<StoredFile> FindByKey(std::string_view key) const;
  // Files whose name without extension is name, in path order.
  std::vector<StoredFile> FindByName(std::string_view name, bool ignoreCase) const;
  // The file at exactly this relative path, when it is an asset (not a sidecar, registered extension).
  std::vector<StoredFile> FindByFile(std::string_view file) const;
  // Every asset file under the folder ("UI/Icons/", with its slash), at any depth, in path order.
  std::vector<StoredFile> FindUnderFolder(std::string_view folder) const;
  // Every file that is an asset, in path order.
  std::vector<StoredFile> All() const;
  bool ContainsFile(std::string_view file) const;
  const std::vector<std::string>& files() const { return files_; }

 private:
  bool Describe(uint32_t index, StoredFile& out) const;
  std::vector<StoredFile> Collect(const std::vector<uint32_t>* indices, size_t stemLength, bool byName) const;

  std::vector<std::string> files_;
  // Every prefix of a path (or file name) that ends just before one of its dots -> files.
  std::unordered_map<std::string, std::vector<uint32_t>> byKey_;
  std::unordered_map<std::string, std::vector<uint32_t>> byName_;
  std::unordered_map<std::string, std::vector<uint32_t>> byLowerName_;
};

}  // namespace engine
