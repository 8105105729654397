// Every fuzz target over every file of its seed corpus (corpus/<target>/): the findings of past fuzzing runs and
// the seeds stay fixed for good.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzTarget.h"

namespace fs = std::filesystem;

namespace maw::fuzz {

namespace {

// Held inside the function because Register runs from static initializers in the targets' own
// files, possibly before this file's globals are built.
std::map<std::string, Target>& Targets() {
  static std::map<std::string, Target> targets;
  return targets;
}

std::vector<std::string> TargetNames() {
  std::vector<std::string> names;
  for (const auto& [name, target] : Targets()) names.push_back(name);
  return names;
}

// A missing folder only sets ec and gives an empty list, which the test reports as a missing
// corpus. Sorting keeps the order the same on each system.
std::vector<fs::path> CorpusFiles(const std::string& target) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(fs::path(MAW_FUZZ_CORPUS) / target, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

class FuzzCorpus : public ::testing::TestWithParam<std::string> {};

TEST_P(FuzzCorpus, EveryInputEndsInAClearError) {
  std::vector<fs::path> files = CorpusFiles(GetParam());
  ASSERT_FALSE(files.empty()) << "no seed corpus in " << MAW_FUZZ_CORPUS << "/" << GetParam();
  for (const fs::path& f : files) {
    SCOPED_TRACE(f.filename().string());
    std::ifstream in(f, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::string data = bytes.str();
    try {
      Targets().at(GetParam())(reinterpret_cast<const uint8_t*>(data.data()), data.size());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "escaped: " << e.what();
    }
  }
}

// GoogleTest calls TargetNames when it registers the tests at startup, after the targets have
// registered themselves. The names are C++ identifiers, so they also fit as test names.
INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpus, ::testing::ValuesIn(TargetNames()),
                         [](const auto& info) { return info.param; });

// The reverse check: a folder left behind by a renamed target would otherwise never be replayed.
TEST(FuzzCorpusFolders, EachBelongsToATarget) {
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(MAW_FUZZ_CORPUS, ec))
    EXPECT_TRUE(Targets().count(e.path().filename().string())) << e.path();
}

}  // namespace

bool Register(const char* name, Target target) {
  // A second target of the same name replaces the first.
  Targets()[name] = target;
  return true;
}

}  // namespace maw::fuzz
