// maw-pack: packs assets/Bundles/<page>/ folders into page archives and the main page with the manifest.
//   maw-pack --bundles assets/Bundles --out build/StreamingAssets [--list assets/Bundles/pages.json] [--quiet]
#include <cstdio>
#include <string>

#include "PagePacker.h"

namespace {
// Shared exit for command line mistakes: status 2, while a failed packing run ends with 1.
int Usage(const char* why) {
  std::fprintf(stderr, "maw-pack: %s\nusage: maw-pack --bundles DIR --out DIR [--list FILE] [--quiet]\n", why);
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  std::string bundles, out, list;
  bool quiet = false;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Moves i onto the value, so the loop's own ++i goes on to the next option. For a last
    // argument "--out" it returns false and leaves i alone.
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    // Only the option that matched takes a value; for other arguments the chain ends in false and
    // they go on to the checks below.
    if (arg == "--bundles" ? !value(bundles) : arg == "--out" ? !value(out) : arg == "--list" ? !value(list) : false)
      return Usage(("missing value after " + arg).c_str());
    if (arg == "--quiet") {
      quiet = true;
    } else if (arg != "--bundles" && arg != "--out" && arg != "--list") {
      return Usage(("unknown argument " + arg).c_str());
    }
  }
  if (bundles.empty() || out.empty()) return Usage("--bundles and --out are required");
  if (list.empty()) list = bundles + "/pages.json";
  try {
    auto result = pack::PackPages(bundles, list, out);
    if (!quiet) std::printf("maw-pack: wrote %zu pages to %s\n", result.written.size(), out.c_str());
    return 0;
  } catch (const pack::PackError& e) {
    std::fprintf(stderr, "maw-pack: error: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    // Failures that are not a PackError, such as a std::filesystem error, end with the same
    // message form and status.
    std::fprintf(stderr, "maw-pack: error: %s\n", e.what());
    return 1;
  }
}
