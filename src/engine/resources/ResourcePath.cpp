/*
 * Path and text helpers that work on raw bytes: case folding touches only A to Z, and paths are
 * split at '/' alone. BaseName and DirName return views into the caller's string, which must
 * outlive them.
 */
#include "engine/resources/ResourcePath.h"

#include <fstream>
#include <sstream>

namespace engine {

std::string AsciiLower(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

bool IsSafeRelativePath(std::string_view path, std::string& why) {
  if (path.empty()) {
    why = "empty path";
    return false;
  }
  if (path.find('\0') != std::string_view::npos) {
    why = "path contains a NUL byte";
    return false;
  }
  if (path.find('\\') != std::string_view::npos) {
    why = "path uses '\\'; resource paths use '/'";
    return false;
  }
  // A colon in second place is read as a drive prefix, so "C:x" is refused even without a slash.
  if (path.front() == '/' || (path.size() > 1 && path[1] == ':')) {
    why = "absolute paths are not resource paths";
    return false;
  }
  size_t start = 0;
  // Whole segments are compared, so "a/../b" is refused while "a/..b" passes. After a trailing
  // '/', start equals the size and the last segment is empty; the next step moves past the size
  // and ends the loop.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") {
      why = "'..' would leave the resource folder";
      return false;
    }
    start = end + 1;
  }
  return true;
}

std::string_view BaseName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string_view DirName(std::string_view path) {
  size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash + 1);
}

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  // For an empty file this sets the fail bit on out, not on in, so the result is an empty string
  // instead of none.
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(out).str();
}

}  // namespace engine
