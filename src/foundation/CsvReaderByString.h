#pragma once
#include <stdexcept>
#include <string>
#include <vector>

namespace classic {

// Malformed CSV text or a cell asked for outside the grid; what() is the reader's fixed message.
class CsvError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's permissive CSV reader: quoted cells may hold commas, doubled quotes and line breaks; nothing is
// trimmed. The whole text is parsed by the constructor; rows may differ in length. Rows and columns are 1-based.
class CsvReaderByString {
 public:
  // Throws CsvError on malformed quoting.
  explicit CsvReaderByString(const std::string& parseString);

  int RowCount() const { return static_cast<int>(rowAL_.size()); }
  // Cells of the widest row.
  int ColCount() const { return colCount_; }

  // The cell text; the empty text when the row is shorter than col. Throws CsvError when row or col lies
  // outside the grid.
  const std::string& Get(int row, int col) const;
  const std::string& operator()(int row, int col) const { return Get(row, col); }

  const std::vector<std::vector<std::string>>& rows() const { return rowAL_; }

  // One raw cell as the row splitter cleans it: a quoted cell loses its outer quotes and its doubled quotes
  // become single. Throws CsvError("数据引号无法匹配" + cell) for a cell that opens a quote and does not close it
  // (the splitter itself never hands over such a cell).
  static std::string GetHandleData(const std::string& fileCellData);

 private:
  void AddNewDataLine(const std::string& record);

  std::vector<std::vector<std::string>> rowAL_;
  // Rows never change after parsing, so the widest row is measured once.
  int colCount_ = 0;
};

}  // namespace classic
