/*
 * Turns the CSV text of config tables into typed records and keeps them in one process-wide cache.
 * A request goes from the static GameConfigDataBase methods to TableCache::Read, which answers
 * from the cache or fetches the text, parses it, matches the header row to the record type's
 * fields and fills one record per data row. A table enters the cache only once it is completely
 * built, so a failed load leaves nothing behind and the next request tries again.
 */
#include "foundation/GameConfigDataBase.h"

#include <charconv>
#include <cstdlib>
#include <limits>
#include <map>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/ProcessState.h"
#include "engine/core/TypeName.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "foundation/CsvReaderByString.h"

namespace classic {

std::shared_ptr<engine::TextAsset> ConfigText(const std::string& name) {
  return engine::Resources::Load<engine::TextAsset>("Excels/" + name);
}

namespace config_detail {
namespace {

// The white space that number and boolean parsing allows around a value (tab to carriage return, space).
std::string_view Trim(std::string_view s) {
  auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  // The result points into the caller's text, which must outlive it.
  return s;
}

// Decimal integer with an optional sign, within [min, max].
int64_t ParseInteger(const std::string& cell, int64_t min, int64_t max) {
  std::string_view s = Trim(cell);
  bool negative = !s.empty() && s.front() == '-';
  // At most one sign is dropped, so "+-5" still holds a '-' and fails the digit check below.
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) s.remove_prefix(1);
  // A blank cell or a lone sign has nothing left here and is rejected.
  bool digits = !s.empty();
  for (char c : s) digits = digits && c >= '0' && c <= '9';
  if (digits) {
    // from_chars takes a leading '-' but no '+', so the text is rebuilt: "+7" becomes "7" and "-7"
    // stays. Parsing the minus along with the digits also lets the smallest int64 through, whose
    // magnitude alone would not fit.
    std::string text = (negative ? "-" : "") + std::string(s);
    int64_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Text too large for int64 fails on ec, while the range check catches the narrower type:
    // "3000000000" parses here but is refused for an int32. Both end in the same error.
    if (ec == std::errc() && end == text.data() + text.size() && value >= min && value <= max) return value;
  }
  throw ConfigError("\"" + cell + "\" is not an integer");
}

// Compares without regard to ASCII case, but only `a` is lowered, so `b` must be given in lower
// case.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

int ParseInt32(const std::string& cell) {
  return static_cast<int>(
      ParseInteger(cell, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int64_t ParseInt64(const std::string& cell) {
  return ParseInteger(cell, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

// Accepts "TRUE" or " false "; "1", "0" and an empty cell throw.
bool ParseBool(const std::string& cell) {
  std::string_view s = Trim(cell);
  if (SameLetters(s, "true")) return true;
  if (SameLetters(s, "false")) return false;
  throw ConfigError("\"" + cell + "\" is not True or False");
}

// Splits at commas and lets ParseInt32 trim each piece, so "3, 5" gives 3 and 5. Each piece must
// be a number: an empty cell or a trailing comma leaves an empty piece, which throws.
std::vector<int> ParseIntList(const std::string& cell) {
  std::vector<int> out;
  size_t start = 0;
  for (;;) {
    size_t comma = cell.find(',', start);
    out.push_back(ParseInt32(cell.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
    if (comma == std::string::npos) return out;
    start = comma + 1;
  }
}

void FailDataType() {
  engine::Debug::LogError("error data type");
  throw ConfigError("error data type");
}

}  // namespace config_detail

namespace {

using config_detail::ConfigTable;

config_detail::TableCache& Cache() {
  static config_detail::TableCache cache("Excels/", ConfigText);
  // The comma expression registers the clearing callback just once, on the first call. The lambda
  // needs no capture because the cache is static.
  static const bool resettable = (engine::OnProcessReset([] { cache.Clear(); }), true);
  (void)resettable;
  return cache;
}

// Returns the field for each CSV column, with column 1 at index 0. The pointers refer into
// *type.fields, so that vector must stay alive and unchanged while they are used. A field without
// a column is no error; it keeps the value the record was created with.
std::vector<const ConfigField*> MatchColumns(const CsvReaderByString& csv, const ConfigRecordType& type,
                                             const std::string& where, const std::string& typeName) {
  std::vector<const ConfigField*> columns;
  for (int col = 1; col <= csv.ColCount(); ++col) {
    const std::string& name = csv.Get(1, col);
    const ConfigField* found = nullptr;
    for (const ConfigField& f : *type.fields)
      if (f.name() == name) found = &f;
    if (!found) throw ConfigError(where + ": column \"" + name + "\" is not a field of " + typeName);
    columns.push_back(found);
  }
  return columns;
}

// The records of a parsed table (row 1: field names, row 2: notes); throws ConfigError naming `where`.
ConfigTable BuildTable(const CsvReaderByString& csv, const ConfigRecordType& type, const std::string& where,
                       const std::string& typeName) {
  // Matching comes before the rows, so an unknown column is reported even when the table has no
  // data.
  auto columns = MatchColumns(csv, type, where, typeName);
  ConfigTable table;
  table.type = type.type;
  for (int row = 3; row <= csv.RowCount(); ++row) {
    std::shared_ptr<GameConfigDataBase> record = type.create();
    for (int col = 1; col <= csv.ColCount(); ++col) {
      const ConfigField& field = *columns[static_cast<size_t>(col - 1)];
      std::string text;
      try {
        // The returned text is the converted value's form, not the raw cell: an int id written as
        // "007" is indexed under "7", and lookups must use "7".
        text = field.Assign(*record, csv.Get(row, col));
      } catch (const ConfigError& e) {
        // The conversion error knows only the cell, so the table, row and column are added here.
        throw ConfigError(where + " row " + std::to_string(row) + ", column \"" + field.name() + "\": " + e.what());
      }
      // Only these two columns enter a record into the table; without either, rows are converted
      // and checked but not kept.
      if (field.name() != "key" && field.name() != "id") continue;
      // The index stores the position the record is about to take, so this must run before
      // push_back: with two records already listed, the next gets 2.
      if (!table.index.emplace(text, table.ordered.size()).second)
        throw ConfigError(where + " row " + std::to_string(row) + ": duplicate key \"" + text + "\"");
      // Columns further right are still filled after this, through the same shared record.
      table.ordered.push_back(record);
    }
  }
  return table;
}

}  // namespace

std::string GameConfigDataBase::TypeName(std::type_index type) { return engine::UnqualifiedTypeName(type); }

// The returned reference survives the loading of other tables, since unordered_map does not move
// its elements, but not Clear().
const ConfigTable& config_detail::TableCache::Read(const std::string& table, const ConfigRecordType& type) {
  if (auto it = tables_.find(table); it != tables_.end()) {
    // Callers downcast the records with an unchecked static cast, so one table name must not serve
    // two record types.
    if (it->second.type != type.type)
      throw ConfigError("config table \"" + table + "\" is loaded as another record type than " +
                        GameConfigDataBase::TypeName(type.type));
    return it->second;
  }
  // ReadConfigData reaches this for a type that does not override getFilePath().
  if (table.empty())
    throw ConfigError("config table name is empty (" + GameConfigDataBase::TypeName(type.type) + ")");
  // The folder only labels error messages; fetch_ gets the bare table name.
  std::string where = folder_ + table;
  auto text = fetch_(table);
  if (!text) throw ConfigError("config table \"" + where + "\" not found");
  CsvReaderByString csv(text->text());
  return tables_.emplace(table, BuildTable(csv, type, where, GameConfigDataBase::TypeName(type.type))).first->second;
}

// The log line is written before the lookup, so absent keys show up in it too. The record returned
// shares ownership and stays valid after the cache is cleared.
std::shared_ptr<const GameConfigDataBase> config_detail::TableCache::Find(const std::string& key,
                                                                          const std::string& table,
                                                                          const ConfigRecordType& type) {
  const ConfigTable& t = Read(table, type);
  engine::Debug::Log("test  (" + key + ")" + std::to_string(t.index.size()));
  auto it = t.index.find(key);
  if (it == t.index.end()) throw ConfigError("no this config");
  return t.ordered[it->second];
}

void GameConfigDataBase::ReadTable(const std::string& table, const ConfigRecordType& type) { Cache().Read(table, type); }

std::vector<std::shared_ptr<const GameConfigDataBase>> GameConfigDataBase::AllRecords(
    const std::string& table, const ConfigRecordType& type) {
  // Copies the list but not the records, so a caller may reorder its list without touching the
  // cache.
  return Cache().Read(table, type).ordered;
}

std::shared_ptr<const GameConfigDataBase> GameConfigDataBase::FindRecord(const std::string& key,
                                                                         const std::string& table,
                                                                         const ConfigRecordType& type) {
  return Cache().Find(key, table, type);
}

bool GameConfigDataBase::IsCached(const std::string& table) { return Cache().IsCached(table); }

void GameConfigDataBase::ResetCacheForTests() { Cache().Clear(); }

}  // namespace classic
