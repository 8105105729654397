#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// Packs page folders (assets/Bundles/<page>/) into one zip archive per page plus the main page, which holds
// the manifest "AssetBundleManifest.manifest.json". The page list (pages.json):
//   {"main": "Android", "pages": [{"name": "prefabs", "dependencies": ["ui"]}, {"name": "ui"}]}
// Archives are deterministic: entries sorted by path, fixed timestamps and attributes.
namespace pack {

struct PageEntry {
  std::string name;
  std::vector<std::string> dependencies;
};

struct PageList {
  std::string main;
  std::vector<PageEntry> pages;
};

// Every failure names the file it is about.
class PackError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

PageList ReadPageList(const std::filesystem::path& listFile);
// Refuses bad names, duplicates, unknown dependencies, cycles and missing page folders.
void CheckPageList(const PageList& list, const std::filesystem::path& listFile,
                   const std::filesystem::path& bundlesDir);
// Relative "/" paths of the files of a page folder, sorted; hidden files and folders are left out.
std::vector<std::string> CollectPageFiles(const std::filesystem::path& pageDir);
std::string ManifestJson(const PageList& list);
// Writes (atomically) a zip of the entries (path in archive, bytes), in the order given.
void WriteZip(const std::filesystem::path& out, const std::vector<std::pair<std::string, std::string>>& entries);

struct PackResult {
  std::vector<std::filesystem::path> written;
};
PackResult PackPages(const std::filesystem::path& bundlesDir, const std::filesystem::path& listFile,
                     const std::filesystem::path& outDir);

}  // namespace pack
