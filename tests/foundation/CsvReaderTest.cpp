/*
 * Splits CSV text into rows of cells and compares the result with the quoting rules the game's
 * tables depend on. A table of cases drives one parameterised test over whole texts, while
 * separate tests cover the error messages and access by row and column. Malformed input and cells
 * out of range both raise CsvError, whose message MessageOf turns into a string to compare.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "foundation/CsvReaderByString.h"

namespace {

using classic::CsvError;
using classic::CsvReaderByString;
using Rows = std::vector<std::vector<std::string>>;

struct CsvCase {
  const char* name;
  std::string text;
  Rows rows;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of a dump of its
// bytes when a test fails.
void PrintTo(const CsvCase& c, std::ostream* os) { *os << c.name; }

class CsvQuoting : public ::testing::TestWithParam<CsvCase> {};

TEST_P(CsvQuoting, SplitsAsTheGameReads) {
  const CsvCase& c = GetParam();
  CsvReaderByString csv(c.text);
  EXPECT_EQ(csv.rows(), c.rows) << c.name;
}

// The reader's quoting rules, including the odd ones the tables rely on (nothing trimmed, "" kept as is).
INSTANTIATE_TEST_SUITE_P(
    Table, CsvQuoting,
    ::testing::Values(
        CsvCase{"plain", "a,b,c", {{"a", "b", "c"}}},
        CsvCase{"empty middle", "a,,c", {{"a", "", "c"}}},
        CsvCase{"trailing comma", "a,b,", {{"a", "b", ""}}},
        CsvCase{"comma inside quotes", "\"x,y\",z", {{"x,y", "z"}}},
        CsvCase{"doubled quote", "\"a\"\"b\"", {{"a\"b"}}},
        CsvCase{"quoted cell over two lines", "\"line1\nline2\",x\nnext", {{"line1\r\nline2", "x"}, {"next"}}},
        CsvCase{"lone quote line continues", "\"\nx\"", {{"\r\nx"}}},
        CsvCase{"quoted comma then doubled quote", "\"a,\"\",b\"", {{"a,\",b"}}},
        CsvCase{"tripled quotes", "\"\"\"a\"\"\"", {{"\"a\""}}},
        CsvCase{"even leading run is unquoted too", "\"\"a\"\"", {{"\"a\""}}},
        CsvCase{"empty quoted cell stays two quotes", "\"\",x", {{"\"\"", "x"}}},
        CsvCase{"spaces are kept", " a , \"b\" ", {{" a ", " \"b\" "}}},
        CsvCase{"quote inside a cell", "a\"b\"c,d", {{"a\"b\"c", "d"}}},
        CsvCase{"CRLF lines", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        CsvCase{"CR lines", "a\rb", {{"a"}, {"b"}}},
        CsvCase{"empty line is a row", "a\n\nb", {{"a"}, {""}, {"b"}}},
        CsvCase{"final newline adds no row", "a\n", {{"a"}}},
        CsvCase{"empty text", "", {}},
        CsvCase{"Chinese cells", "名字,\"你好,世界\"", {{"名字", "你好,世界"}}},
        CsvCase{"multi-byte last character of an even run", "\"\"你好", {{"\"你"}}}),
    [](const auto& info) {
      // Test names may hold only letters, digits and underscores, so "CRLF lines" becomes
      // CRLF_lines. Two case names that differ just in punctuation would end up equal, and
      // GoogleTest refuses duplicates.
      std::string n = info.param.name;
      for (char& ch : n)
        if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

// Other exception types pass through and fail the test; a call that raises nothing gives a text no
// real message equals.
std::string MessageOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const CsvError& e) {
    return e.what();
  }
  return "(no error)";
}

TEST(CsvReader, MalformedQuotingMessages) {
  // The quote opened in the second line is still open when the text ends.
  EXPECT_EQ(MessageOf([] { CsvReaderByString("a,b\nc,\"d"); }), "CSV文件的格式有错误");
  EXPECT_EQ(MessageOf([] { CsvReaderByString("\"abc\"def,x"); }), "数据格式有问题");
  // GetHandleData works on a single cell, and its message repeats the cell it could not match.
  EXPECT_EQ(MessageOf([] { CsvReaderByString::GetHandleData("\"abc"); }), "数据引号无法匹配\"abc");
  // The outer quotes go and the doubled quote inside becomes one.
  EXPECT_EQ(CsvReaderByString::GetHandleData("\"ab\"\"c\""), "ab\"c");
}

TEST(CsvReader, IndexerIsOneBasedAndChecksRowThenColumn) {
  CsvReaderByString csv("a,b,c\nd\n");
  EXPECT_EQ(csv.RowCount(), 2);
  // The column count is that of the widest row, 3, although the second row has one cell.
  EXPECT_EQ(csv.ColCount(), 3);
  EXPECT_EQ(csv.Get(1, 1), "a");
  EXPECT_EQ(csv(1, 3), "c");
  EXPECT_EQ(csv.Get(2, 1), "d");
  EXPECT_EQ(csv.Get(2, 3), "") << "a short row reads empty up to the widest row";

  EXPECT_EQ(MessageOf([&] { csv.Get(0, 1); }), "行数不能小于0");
  EXPECT_EQ(MessageOf([&] { csv.Get(-1, 0); }), "行数不能小于0");
  EXPECT_EQ(MessageOf([&] { csv.Get(3, 1); }), "没有当前行的数据");
  EXPECT_EQ(MessageOf([&] { csv.Get(3, 0); }), "没有当前行的数据") << "the row is checked first";
  EXPECT_EQ(MessageOf([&] { csv.Get(1, 0); }), "列数不能小于0");
  // Column 4 is beyond the widest row and raises, while column 3 of the same short row reads as
  // empty.
  EXPECT_EQ(MessageOf([&] { csv.Get(2, 4); }), "没有当前列的数据");
}

TEST(CsvReader, EmptyTextHasNoCells) {
  CsvReaderByString csv("");
  // Empty text gives no row at all, whereas an empty line within a text counts as a row with one
  // empty cell.
  EXPECT_EQ(csv.RowCount(), 0);
  EXPECT_EQ(csv.ColCount(), 0);
  EXPECT_EQ(MessageOf([&] { csv.Get(1, 1); }), "没有当前行的数据");
}

}  // namespace
