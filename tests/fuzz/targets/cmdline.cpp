// The maw command line: any arguments (the input split at NUL bytes) parse into options or a message for the
// user, and what parses holds only values a run can use.
#include <cmath>
#include <string>
#include <vector>

#include "FuzzTarget.h"
#include "app/Options.h"

MAW_FUZZ_TARGET(cmdline) {
  std::vector<std::string> args = {"maw"};
  std::string text = maw::fuzz::Text(data, size);
  for (size_t at = 0; at <= text.size();) {
    size_t end = text.find('\0', at);
    if (end == std::string::npos) end = text.size();
    args.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  if (args.size() > 64) return;
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  app::Options options;
  std::string output, error;
  if (!app::ParseOptions(static_cast<int>(args.size()), argv.data(), options, output, error)) {
    maw::fuzz::Check(!error.empty() || !output.empty(), "refused without a word");
    return;
  }
  maw::fuzz::Check(!options.frames || (*options.frames >= 1 && *options.frames <= 1'000'000'000), "frames out of range");
  maw::fuzz::Check(!options.seconds || (std::isfinite(*options.seconds) && *options.seconds > 0), "bad seconds");
  maw::fuzz::Check(options.fps >= 1 && options.fps <= 1000, "fps out of range");
  maw::fuzz::Check(options.windowWidth >= 16 && options.windowWidth <= 8192 && options.windowHeight >= 16 &&
                       options.windowHeight <= 8192,
                   "window out of range");
}
