// The page's address carries the command line: the same names and meanings, the same messages for bad ones.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Options.h"
#include "app/QueryOptions.h"

namespace {

// One query string and the exact arguments expected from it, in order.
struct QueryCase {
  const char* query;
  std::vector<std::string> arguments;
};

// A pair gives two arguments, but headless is a switch: 1, true or no value gives a lone
// --headless, while 0 or no gives nothing. A later headless=0 does not take back an earlier
// headless=true. A plus sign decodes to a space, and empty pieces between ampersands are skipped.
TEST(QueryOptions, EachNameAndValueBecomesAnOption) {
  const QueryCase cases[] = {
      {"", {}},
      {"?", {}},
      {"?autoplay=classic&seed=1", {"--autoplay", "classic", "--seed", "1"}},
      {"autoplay=city&headless=1", {"--autoplay", "city", "--headless"}},
      {"?headless&lang=zh-TW", {"--headless", "--lang", "zh-TW"}},
      {"?headless=true&headless=0", {"--headless"}},
      {"?headless=no&seconds=30", {"--seconds", "30"}},
      {"?date=2026%2F12%2F25+09%3A30%3A00", {"--date", "2026/12/25 09:30:00"}},
      {"?open-panel=SetUI&open-panel=TipUI%40Top", {"--open-panel", "SetUI", "--open-panel", "TipUI@Top"}},
      {"?&&seed=2&", {"--seed", "2"}},
      {"?gss=http%3A%2F%2F127.0.0.1%3A8808%2F", {"--gss", "http://127.0.0.1:8808/"}},
  };
  for (const QueryCase& c : cases) {
    std::vector<std::string> out;
    std::string error;
    ASSERT_TRUE(app::QueryToArguments(c.query, out, error)) << c.query << ": " << error;
    EXPECT_EQ(out, c.arguments) << c.query;
  }
}

TEST(QueryOptions, BrokenEscapesAndBadSwitchValuesAreRefused) {
  // The escapes break in three ways: cut short after one digit, not hexadecimal, and inside a name
  // instead of a value.
  for (const char* query : {"?seed=%2", "?seed=%zz", "?%=1", "?headless=maybe"}) {
    std::vector<std::string> out;
    std::string error;
    EXPECT_FALSE(app::QueryToArguments(query, out, error)) << query;
    EXPECT_FALSE(error.empty()) << query;
  }
}

// The arguments go through the command line's own parser: unknown names and bad values read as they do there.
TEST(QueryOptions, UnknownNamesAndBadValuesGetTheCommandLinesMessages) {
  auto parse = [](const char* query, std::string& error) {
    std::vector<std::string> args;
    // Conversion has to succeed even for the bad options, so the refusals below come from
    // ParseOptions.
    EXPECT_TRUE(app::QueryToArguments(query, args, error));
    // argv starts with a program name; its other entries point into the strings of args, which
    // must stay unchanged until ParseOptions returns.
    std::vector<char*> argv{const_cast<char*>("maw")};
    for (auto& a : args) argv.push_back(a.data());
    app::Options options;
    std::string output;
    return app::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, output, error);
  };
  std::string error;
  EXPECT_TRUE(parse("?autoplay=classic&seed=7&headless=1", error)) << error;
  EXPECT_FALSE(parse("?colour=blue", error));
  EXPECT_NE(error.find("--colour"), std::string::npos) << error;
  EXPECT_FALSE(parse("?platform=ios", error));
  EXPECT_NE(error.find("--platform"), std::string::npos) << error;
  EXPECT_FALSE(parse("?date=tomorrow", error));
  EXPECT_NE(error.find("--date"), std::string::npos) << error;
}

}  // namespace
