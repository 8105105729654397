// Rules the compiler cannot check for us, checked over the sources.
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace {

// GCC 12 destroys a capturing lambda written inside a co_await expression twice (a double free at run time).
// Lambdas capturing nothing or only `this` are safe; others must be named before the co_await.
TEST(SourceRules, NoCapturingLambdaInsideCoAwait) {
  const std::regex bad(R"(co_await[^;]*\[(?!this\]|\])[^\]]*\]\s*(\(|\{|mutable))");
  int files = 0;
  for (const char* folder : {"src", "tests", "tools"}) {
    for (auto& e : std::filesystem::recursive_directory_iterator(std::string(MAW_SOURCE_DIR) + "/" + folder)) {
      auto ext = e.path().extension();
      if (ext != ".cpp" && ext != ".h") continue;
      std::ifstream in(e.path());
      std::string line;
      int n = 0;
      ++files;
      while (std::getline(in, line)) {
        ++n;
        size_t code = line.find_first_not_of(" \t");
        if (line.find("co_await") == std::string::npos || (code != std::string::npos && line.compare(code, 2, "//") == 0))
          continue;
        if (std::regex_search(line, bad)) ADD_FAILURE() << e.path().string() << ":" << n << ": " << line;
      }
    }
  }
  EXPECT_GT(files, 100);
}

}  // namespace
