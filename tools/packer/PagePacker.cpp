/*
 * Packs each page folder into one zip archive and writes a main archive that holds a JSON manifest
 * of the pages and their dependencies. PackPages drives it: read the list, check it, then collect,
 * read and zip each page, and write the main archive last. The check must come before any output,
 * because the later steps use page names as paths without testing them again. Sorted entries,
 * fixed timestamps and fixed attributes keep file system order and file dates out of the archives.
 * Failures are reported as PackError with the path concerned.
 */
#include "PagePacker.h"

#include <zip.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace pack {

namespace {

constexpr const char* kManifestEntry = "AssetBundleManifest.manifest.json";
// 1980-01-01 00:00:00, the earliest DOS date: no clock or time zone reaches the archive.
constexpr zip_uint16_t kDosDate = (0 << 9) | (1 << 5) | 1;
constexpr zip_uint16_t kDosTime = 0;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw PackError(file.string() + ": cannot be read");
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) throw PackError(file.string() + ": read failed");
  return std::move(out).str();
}

// Names are joined onto the bundles and output folders, so separators, colons and leading dots are
// refused to keep each one a single path component. The empty test must come first, since front()
// needs at least one character.
void CheckName(const std::string& name, const fs::path& listFile, const char* what) {
  bool bad = name.empty() || name == "." || name == ".." || name.front() == '.' ||
             name.find_first_of("/\\:") != std::string::npos;
  if (bad) throw PackError(listFile.string() + ": " + what + " name '" + name + "' is not a plain file name");
}

// Pages whose entries are already compressed are stored as they are.
bool AlreadyCompressed(const std::string& path) {
  std::string ext = fs::path(path).extension().string();
  // Lower-casing makes ".PNG" match too; tolower needs the unsigned char cast for bytes above 127.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".png" || ext == ".ogg" || ext == ".jpg" || ext == ".jpeg" || ext == ".ttc" || ext == ".zip";
}

// An archive with no entries: the end-of-central-directory record alone (libzip writes nothing for one).
std::string EmptyZip() {
  // Four signature bytes plus 18 zero bytes make the 22-byte record; the zeros stand for no
  // entries, no directory and no comment.
  std::string z = "PK\x05\x06";
  z.append(18, '\0');
  return z;
}

// Writes beside the target and then renames, so the target's old content is not replaced until the
// new bytes have been written.
void WriteFileAtomically(const fs::path& out, const std::string& bytes) {
  fs::path tmp = out;
  tmp += ".tmp";
  {
    // The enclosing block closes the stream, which flushes it, before the rename.
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    if (!o || !o.write(bytes.data(), static_cast<std::streamsize>(bytes.size())))
      throw PackError(out.string() + ": cannot be written");
  }
  std::error_code ec;
  fs::rename(tmp, out, ec);
  if (ec) throw PackError(out.string() + ": cannot be written (" + ec.message() + ")");
}

std::string ZipError(zip_t* za) { return zip_strerror(za); }

}  // namespace

// Checks only the shape of the JSON; whether names are usable and dependencies exist is left to
// CheckPageList. A page without "dependencies" gets an empty list.
PageList ReadPageList(const fs::path& listFile) {
  using nlohmann::json;
  // With exceptions turned off, a syntax error comes back as a discarded value, which the next
  // test turns into a PackError.
  json root = json::parse(ReadFile(listFile), nullptr, false);
  if (root.is_discarded()) throw PackError(listFile.string() + ": not valid JSON");
  if (!root.is_object()) throw PackError(listFile.string() + ": expected an object with \"main\" and \"pages\"");
  PageList list;
  if (!root.contains("main") || !root["main"].is_string())
    throw PackError(listFile.string() + ": \"main\" (the main page's name) is required");
  list.main = root["main"].get<std::string>();
  if (!root.contains("pages") || !root["pages"].is_array())
    throw PackError(listFile.string() + ": \"pages\" must be an array");
  for (const json& p : root["pages"]) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string())
      throw PackError(listFile.string() + ": every page needs a \"name\"");
    PageEntry page{p["name"].get<std::string>(), {}};
    if (p.contains("dependencies")) {
      const json& deps = p["dependencies"];
      if (!deps.is_array() || !std::all_of(deps.begin(), deps.end(), [](const json& d) { return d.is_string(); }))
        throw PackError(listFile.string() + ": page '" + page.name + "': \"dependencies\" must be an array of names");
      for (const json& d : deps) page.dependencies.push_back(d.get<std::string>());
    }
    list.pages.push_back(std::move(page));
  }
  return list;
}

void CheckPageList(const PageList& list, const fs::path& listFile, const fs::path& bundlesDir) {
  CheckName(list.main, listFile, "main page");
  // Points into list.pages, which is const here, so the pointers hold for the whole function.
  std::map<std::string, const PageEntry*> byName;
  for (auto& p : list.pages) {
    CheckName(p.name, listFile, "page");
    if (p.name == list.main) throw PackError(listFile.string() + ": page '" + p.name + "' has the main page's name");
    if (!byName.emplace(p.name, &p).second)
      throw PackError(listFile.string() + ": page '" + p.name + "' is listed twice");
  }
  // Needs the complete name map, because a page may depend on one listed after it. The search
  // below also relies on this check: byName[name] would otherwise insert a null pointer and follow
  // it.
  for (auto& p : list.pages) {
    for (auto& d : p.dependencies) {
      if (!byName.count(d))
        throw PackError(listFile.string() + ": page '" + p.name + "' depends on unknown page '" + d + "'");
    }
  }
  // Depth-first search; a page met again while still on the path closes a cycle.
  std::map<std::string, int> state;  // 0 new, 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& name) {
    state[name] = 1;
    path.push_back(name);
    for (auto& d : byName[name]->dependencies) {
      if (state[d] == 1) {
        std::string cycle;
        // Starts at the repeated page, leaving out the pages that merely led to it: with x, a, b
        // on the path and b depending on a, the message reads a -> b -> a.
        for (auto it = std::find(path.begin(), path.end(), d); it != path.end(); ++it) cycle += *it + " -> ";
        throw PackError(listFile.string() + ": dependency cycle " + cycle + d);
      }
      // Finished pages are not entered again, so a dependency shared by several pages is walked
      // once.
      if (state[d] == 0) visit(d);
    }
    path.pop_back();
    state[name] = 2;
  };
  for (auto& p : list.pages)
    if (state[p.name] == 0) visit(p.name);
  for (auto& p : list.pages) {
    std::error_code ec;
    if (!fs::is_directory(bundlesDir / p.name, ec))
      throw PackError((bundlesDir / p.name).string() + ": page folder missing (page '" + p.name + "' of " +
                      listFile.string() + ")");
  }
}

// Returns paths relative to the page folder with forward slashes, which serve both as zip entry
// names and for reading the files.
std::vector<std::string> CollectPageFiles(const fs::path& pageDir) {
  std::vector<std::string> files;
  std::error_code ec;
  fs::recursive_directory_iterator it(pageDir, ec), end;
  if (ec) throw PackError(pageDir.string() + ": cannot be listed (" + ec.message() + ")");
  for (; it != end; it.increment(ec)) {
    if (ec) throw PackError(pageDir.string() + ": cannot be listed (" + ec.message() + ")");
    std::string leaf = it->path().filename().string();
    if (!leaf.empty() && leaf.front() == '.') {
      // Skipping a hidden folder's own entry is not enough; without this the walk would still
      // descend into it.
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) files.push_back(it->path().lexically_relative(pageDir).generic_string());
  }
  // Directory order is unspecified, so sorting is what makes the entry order repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

// ordered_json keeps keys as inserted, so "name" comes before "dependencies", and pages stay in
// list order. The main page is not listed among them.
std::string ManifestJson(const PageList& list) {
  nlohmann::ordered_json pages = nlohmann::ordered_json::array();
  for (auto& p : list.pages) pages.push_back({{"name", p.name}, {"dependencies", p.dependencies}});
  nlohmann::ordered_json root;
  root["pages"] = pages;
  return root.dump(2) + "\n";
}

void WriteZip(const fs::path& out, const std::vector<std::pair<std::string, std::string>>& entries) {
  if (entries.empty()) {
    WriteFileAtomically(out, EmptyZip());
    return;
  }
  int err = 0;
  // libzip writes to a temporary file beside the target and renames it at close.
  zip_t* za = zip_open(out.string().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    std::string why = zip_error_strerror(&ze);
    zip_error_fini(&ze);
    throw PackError(out.string() + ": cannot be created (" + why + ")");
  }
  for (auto& [name, bytes] : entries) {
    // The last argument 0 leaves ownership of the bytes with the caller, and libzip reads them at
    // zip_close, so entries must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(za, bytes.data(), bytes.size(), 0);
    zip_int64_t index = src ? zip_file_add(za, name.c_str(), src, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      // zip_file_add takes over the source only when it succeeds; after a failure it must be freed
      // here.
      if (src) zip_source_free(src);
      std::string why = ZipError(za);
      zip_discard(za);
      throw PackError(out.string() + ": cannot add '" + name + "' (" + why + ")");
    }
    auto i = static_cast<zip_uint64_t>(index);
    zip_file_set_dostime(za, i, kDosTime, kDosDate, 0);
    // The upper 16 bits hold the Unix mode: a regular file, rw-r--r--, whatever the source file's
    // own permissions are.
    zip_file_set_external_attributes(za, i, 0, ZIP_OPSYS_UNIX, 0100644u << 16);
    zip_set_file_compression(za, i, AlreadyCompressed(name) ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
  }
  // Compression and writing happen here, so disk errors surface now. A failed close leaves the
  // archive open, so its message is copied before zip_discard frees it.
  if (zip_close(za) != 0) {
    std::string why = ZipError(za);
    zip_discard(za);
    throw PackError(out.string() + ": cannot be written (" + why + ")");
  }
}

PackResult PackPages(const fs::path& bundlesDir, const fs::path& listFile, const fs::path& outDir) {
  PageList list = ReadPageList(listFile);
  CheckPageList(list, listFile, bundlesDir);
  std::error_code ec;
  fs::create_directories(outDir, ec);
  if (ec) throw PackError(outDir.string() + ": cannot be created (" + ec.message() + ")");
  PackResult result;
  for (auto& page : list.pages) {
    fs::path dir = bundlesDir / page.name;
    std::vector<std::pair<std::string, std::string>> entries;
    // A page's files are all held in memory until its archive is written, then released before the
    // next page.
    for (auto& rel : CollectPageFiles(dir)) entries.emplace_back(rel, ReadFile(dir / rel));
    WriteZip(outDir / page.name, entries);
    result.written.push_back(outDir / page.name);
  }
  // Written last, so when a page fails the main archive is not updated to list pages that were not
  // packed.
  WriteZip(outDir / list.main, {{kManifestEntry, ManifestJson(list)}});
  result.written.push_back(outDir / list.main);
  return result;
}

}  // namespace pack
