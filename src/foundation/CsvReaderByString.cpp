/*
 * Parses CSV text in two stages. The constructor joins lines into a record until its quotes pair
 * up, then AddNewDataLine splits the record at commas and glues back the pieces of quoted cells
 * that held commas. GetHandleData cleans each finished cell before it is stored, and Get reads the
 * stored grid.
 */
#include "foundation/CsvReaderByString.h"

#include <algorithm>
#include <cstddef>

namespace classic {
namespace {

constexpr char kQuote = '"';

// An odd count means a quoted cell is still open; doubled quotes add two and leave the answer
// unchanged.
bool IfOddQuota(const std::string& s) { return std::count(s.begin(), s.end(), kQuote) % 2 == 1; }

// Counts the leading run of quotes: one opens a cell, two do not, and three open a cell whose text
// starts with a quote.
bool IfOddStartQuota(const std::string& s) {
  size_t n = 0;
  while (n < s.size() && s[n] == kQuote) ++n;
  return n % 2 == 1;
}

bool IfOddEndQuota(const std::string& s) {
  size_t n = 0;
  while (n < s.size() && s[s.size() - 1 - n] == kQuote) ++n;
  return n % 2 == 1;
}

// Drops the first and the last character (the last one whole, even when it is a multi-byte UTF-8 sequence)
// and turns every doubled quote into one, scanning left to right.
std::string Unquote(const std::string& cell) {
  // The cell must not be empty, or this subtraction wraps around; GetHandleData returns early for
  // empty cells.
  size_t end = cell.size() - 1;
  while (end > 1 && (static_cast<unsigned char>(cell[end]) & 0xC0) == 0x80) --end;
  std::string out;
  out.reserve(cell.size());
  for (size_t i = 1; i < end; ++i) {
    out.push_back(cell[i]);
    if (cell[i] == kQuote && i + 1 < end && cell[i + 1] == kQuote) ++i;
  }
  return out;
}

std::vector<std::string> SplitAtCommas(const std::string& record) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (;;) {
    size_t comma = record.find(',', start);
    if (comma == std::string::npos) break;
    parts.push_back(record.substr(start, comma - start));
    start = comma + 1;
  }
  // The rest after the last comma is kept even when empty, so "a,b," gives three parts.
  parts.push_back(record.substr(start));
  return parts;
}

// Line reading as text readers do it: a line ends at LF, CR or CR LF; a final terminator adds no empty line.
class LineReader {
 public:
  explicit LineReader(const std::string& text) : text_(text) {}
  bool Next(std::string& line) {
    if (pos_ >= text_.size()) return false;
    size_t end = text_.find_first_of("\r\n", pos_);
    if (end == std::string::npos) end = text_.size();
    line.assign(text_, pos_, end - pos_);
    pos_ = end + 1;
    // Steps over the LF of a CR LF pair, which would otherwise read as an extra empty line.
    if (end + 1 < text_.size() && text_[end] == '\r' && text_[end + 1] == '\n') ++pos_;
    return true;
  }

 private:
  const std::string& text_;
  size_t pos_ = 0;
};

}  // namespace

CsvReaderByString::CsvReaderByString(const std::string& parseString) {
  LineReader reader(parseString);
  std::string line;
  std::string record;
  bool open = false;
  while (reader.Next(line)) {
    // A line break inside quotes is stored as CR LF, whichever terminator the text used.
    if (!open) record = line;
    else record += "\r\n" + line;
    open = IfOddQuota(record);
    // An empty line outside quotes also gets here and becomes a row with one empty cell.
    if (!open) AddNewDataLine(record);
  }
  if (open) throw CsvError("CSV文件的格式有错误");
  for (auto& row : rowAL_) colCount_ = std::max(colCount_, static_cast<int>(row.size()));
}

void CsvReaderByString::AddNewDataLine(const std::string& record) {
  std::vector<std::string> row;
  bool oddStartQuota = false;
  std::string cellData;
  for (const std::string& part : SplitAtCommas(record)) {
    if (oddStartQuota) {
      cellData += "," + part;
      if (IfOddEndQuota(part)) {
        row.push_back(GetHandleData(cellData));
        oddStartQuota = false;
      }
    } else if (IfOddStartQuota(part)) {
      // The size test rejects a lone quote, which counts as both start and end. The parity test
      // rejects three quotes in a row, which open a cell: """,x" is split at its comma, rejoined,
      // and cleaned to ",x.
      if (IfOddEndQuota(part) && part.size() > 2 && !IfOddQuota(part)) {
        row.push_back(GetHandleData(part));
      } else {
        oddStartQuota = true;
        cellData = part;
      }
    } else {
      row.push_back(GetHandleData(part));
    }
  }
  // Paired quotes in the record do not rule this out: "a"b has two, yet the cell never ends in a
  // quote.
  if (oddStartQuota) throw CsvError("数据格式有问题");
  rowAL_.push_back(std::move(row));
}

std::string CsvReaderByString::GetHandleData(const std::string& fileCellData) {
  if (fileCellData.empty()) return fileCellData;
  if (IfOddStartQuota(fileCellData)) {
    if (!IfOddEndQuota(fileCellData)) throw CsvError("数据引号无法匹配" + fileCellData);
    return Unquote(fileCellData);
  }
  // Handles even leading runs, such as a cell of four quotes, which becomes a single quote.
  if (fileCellData.size() > 2 && fileCellData[0] == kQuote) return Unquote(fileCellData);
  return fileCellData;
}

const std::string& CsvReaderByString::Get(int row, int col) const {
  if (row <= 0) throw CsvError("行数不能小于0");
  if (row > RowCount()) throw CsvError("没有当前行的数据");
  if (col <= 0) throw CsvError("列数不能小于0");
  if (col > ColCount()) throw CsvError("没有当前列的数据");
  // Static because Get returns a reference, which must outlive the call.
  static const std::string kEmpty;
  const auto& cells = rowAL_[static_cast<size_t>(row - 1)];
  return static_cast<size_t>(col) > cells.size() ? kEmpty : cells[static_cast<size_t>(col - 1)];
}

}  // namespace classic
