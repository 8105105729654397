// The CSV reader on any text: a grid, or CsvError.
#include "FuzzTarget.h"
#include "foundation/CsvReaderByString.h"

// Parses the text into a grid, compares its column count with the widest row, then probes cells
// inside and just outside it.
MAW_FUZZ_TARGET(csv) {
  std::string text = maw::fuzz::Text(data, size);
  try {
    classic::CsvReaderByString csv(text);
    int widest = 0;
    for (int row = 1; row <= csv.RowCount(); ++row) {
      int cells = static_cast<int>(csv.rows()[static_cast<size_t>(row - 1)].size());
      widest = std::max(widest, cells);
      // Steps one column past a short row: 2 cells in a 4-column grid are asked for columns 1 to
      // 3.
      for (int col = 1; col <= cells + 1 && col <= csv.ColCount(); ++col) csv.Get(row, col);
    }
    maw::fuzz::Check(widest == csv.ColCount(), "ColCount is not the widest row");
    for (auto [row, col] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{csv.RowCount() + 1, 1},
                            std::pair{1, csv.ColCount() + 1}}) {
      try {
        csv.Get(row, col);
        maw::fuzz::Fail("a cell outside the grid was answered");
      } catch (const classic::CsvError&) {
      }
    }
  } catch (const classic::CsvError&) {
  }
  // Has its own try, so it runs even when the constructor above threw.
  try {
    classic::CsvReaderByString::GetHandleData(text);
  } catch (const classic::CsvError&) {
  }
}
