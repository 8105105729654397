/*
 * Keeps a sorted list of relative paths, plus hash maps from possible stems to positions in that
 * list. Build records a stem for each dot after a file name's first character, because which dot
 * begins the extension depends on the loaders registered when a query runs. Queries take
 * candidates from a map or from the sorted list, and Describe then decides whether a file is an
 * asset and where its extension starts.
 */
#include "engine/resources/FileIndex.h"

#include <algorithm>

#include "engine/resources/LoaderRegistry.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

void FileIndex::Clear() {
  files_.clear();
  byKey_.clear();
  byName_.clear();
  byLowerName_.clear();
}

void FileIndex::Build(std::vector<std::string> files) {
  Clear();
  // The sort gives results their path order, and the binary searches depend on it. It must also
  // come before the maps are filled, since they store positions in the final list.
  std::sort(files.begin(), files.end());
  files.erase(std::unique(files.begin(), files.end()), files.end());
  files_ = std::move(files);
  for (uint32_t i = 0; i < files_.size(); ++i) {
    const std::string& f = files_[i];
    std::string_view base = BaseName(f);
    size_t baseStart = f.size() - base.size();
    // A leading dot is a hidden file, never an extension.
    for (size_t dot = base.find('.', 1); dot != std::string_view::npos; dot = base.find('.', dot + 1)) {
      // "Img/a.b.png" is filed under the keys "Img/a" and "Img/a.b", and under the names "a" and
      // "a.b".
      byKey_[f.substr(0, baseStart + dot)].push_back(i);
      std::string stem(base.substr(0, dot));
      // The lower-case entry is made first because the byName_ line moves stem away.
      byLowerName_[AsciiLower(stem)].push_back(i);
      byName_[std::move(stem)].push_back(i);
    }
  }
}

bool FileIndex::Describe(uint32_t index, StoredFile& out) const {
  const std::string& f = files_[index];
  auto match = LoaderRegistry::Get().Match(BaseName(f));
  // A refused file leaves out untouched.
  if (!match || match->sidecar) return false;
  out.file = f;
  out.extension = match->extension;
  out.key = f.substr(0, f.size() - match->extension.size());
  out.name = std::string(BaseName(out.key));
  return true;
}

std::vector<StoredFile> FileIndex::Collect(const std::vector<uint32_t>* indices, size_t stemLength,
                                           bool byName) const {
  std::vector<StoredFile> out;
  if (!indices) return out;
  for (uint32_t i : *indices) {
    StoredFile sf;
    // The file's own extension (the longest registered one) must start exactly where the asked stem ends.
    if (!Describe(i, sf)) continue;
    // Asking for the name "a" also reaches "a.b.png" through its first dot. When ".png" is the
    // longest match, the real name is "a.b", 3 characters against 1, so the file is dropped.
    if ((byName ? sf.name.size() : sf.key.size()) != stemLength) continue;
    out.push_back(std::move(sf));
  }
  return out;
}

std::vector<StoredFile> FileIndex::FindByKey(std::string_view key) const {
  auto it = byKey_.find(std::string(key));
  return Collect(it == byKey_.end() ? nullptr : &it->second, key.size(), false);
}

std::vector<StoredFile> FileIndex::FindByName(std::string_view name, bool ignoreCase) const {
  const auto& map = ignoreCase ? byLowerName_ : byName_;
  auto it = map.find(ignoreCase ? AsciiLower(name) : std::string(name));
  return Collect(it == map.end() ? nullptr : &it->second, name.size(), true);
}

std::vector<StoredFile> FileIndex::FindByFile(std::string_view file) const {
  std::vector<StoredFile> out;
  auto it = std::lower_bound(files_.begin(), files_.end(), file);
  StoredFile sf;
  if (it != files_.end() && *it == file && Describe(static_cast<uint32_t>(it - files_.begin()), sf))
    out.push_back(std::move(sf));
  return out;
}

std::vector<StoredFile> FileIndex::FindUnderFolder(std::string_view folder) const {
  std::vector<StoredFile> out;
  // Paths with a common prefix are adjacent in sorted order, so the scan can stop at the first
  // path without it. An empty folder matches every path.
  for (auto it = std::lower_bound(files_.begin(), files_.end(), folder);
       it != files_.end() && it->compare(0, folder.size(), folder) == 0; ++it) {
    StoredFile sf;
    if (Describe(static_cast<uint32_t>(it - files_.begin()), sf)) out.push_back(std::move(sf));
  }
  return out;
}

std::vector<StoredFile> FileIndex::All() const {
  std::vector<StoredFile> out;
  for (uint32_t i = 0; i < files_.size(); ++i) {
    StoredFile sf;
    if (Describe(i, sf)) out.push_back(std::move(sf));
  }
  return out;
}

bool FileIndex::ContainsFile(std::string_view file) const {
  return std::binary_search(files_.begin(), files_.end(), file);
}

}  // namespace engine
