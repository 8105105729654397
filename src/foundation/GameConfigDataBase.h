#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {
class TextAsset;
}

namespace classic {

// A config table that cannot be loaded (missing, unknown column, bad cell, duplicate key) or a key that is not
// in its table ("no this config"). Malformed CSV text raises CsvError instead.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class GameConfigDataBase;

// The text of the table "Excels/<name>", or none when the resource is missing. The one place tables are fetched.
std::shared_ptr<engine::TextAsset> ConfigText(const std::string& name);

namespace config_detail {
// Cell conversions; each throws ConfigError naming the cell when it does not parse.
int ParseInt32(const std::string& cell);
int64_t ParseInt64(const std::string& cell);
bool ParseBool(const std::string& cell);
std::vector<int> ParseIntList(const std::string& cell);
// Logs "error data type" and throws: the field's type has no conversion.
[[noreturn]] void FailDataType();

// Sets a field from its cell and returns the value's text form (a record's key, when the field is "key"/"id").
template <class V>
std::string AssignCell(V& slot, const std::string& cell) {
  if constexpr (std::is_same_v<V, int>) {
    slot = ParseInt32(cell);
    return std::to_string(slot);
  } else if constexpr (std::is_same_v<V, int64_t>) {
    slot = ParseInt64(cell);
    return std::to_string(slot);
  } else if constexpr (std::is_same_v<V, std::string>) {
    slot = cell;
    return slot;
  } else if constexpr (std::is_same_v<V, std::vector<int>>) {
    slot = ParseIntList(cell);
    return cell;
  } else if constexpr (std::is_same_v<V, bool>) {
    slot = ParseBool(cell);
    return slot ? "True" : "False";
  } else {
    FailDataType();
  }
}
}  // namespace config_detail

// One column of a record type: the field's name and how to fill it from a cell. Record types list theirs in
// Fields(), one line per field: {"id", &HoleLevel::id}.
class ConfigField {
 public:
  template <class T, class V>
  ConfigField(std::string name, V T::*member)
      : name_(std::move(name)), assign_([member](GameConfigDataBase& record, const std::string& cell) {
          return config_detail::AssignCell(static_cast<T&>(record).*member, cell);
        }) {}

  const std::string& name() const { return name_; }
  // Throws ConfigError when the cell does not convert.
  std::string Assign(GameConfigDataBase& record, const std::string& cell) const { return assign_(record, cell); }

 private:
  std::string name_;
  std::function<std::string(GameConfigDataBase&, const std::string&)> assign_;
};

// What the loader needs of a record type, without templates.
struct ConfigRecordType {
  std::type_index type;
  std::function<std::shared_ptr<GameConfigDataBase>()> create;
  const std::vector<ConfigField>* fields;

  template <class T>
  static ConfigRecordType Of() {
    return {std::type_index(typeid(T)), [] { return std::make_shared<T>(); }, &T::Fields()};
  }
};

namespace config_detail {
// One loaded table: its records by key, in file order.
struct ConfigTable {
  std::type_index type = std::type_index(typeid(void));
  std::vector<std::shared_ptr<const GameConfigDataBase>> ordered;
  std::unordered_map<std::string, size_t> index;
};

// Tables read once (fetch: the text of a table by its name, from "<folder><table>") and kept by table name.
class TableCache {
 public:
  using Fetch = std::function<std::shared_ptr<engine::TextAsset>(const std::string& table)>;
  TableCache(std::string folder, Fetch fetch) : folder_(std::move(folder)), fetch_(std::move(fetch)) {}

  // Loads the table unless it is there; ConfigError when it is missing, bad, or loaded as another type.
  const ConfigTable& Read(const std::string& table, const ConfigRecordType& type);
  // Logs "test  (<key>)<count>", then the record, or ConfigError("no this config").
  std::shared_ptr<const GameConfigDataBase> Find(const std::string& key, const std::string& table,
                                                 const ConfigRecordType& type);
  bool IsCached(const std::string& table) const { return tables_.count(table) != 0; }
  void Clear() { tables_.clear(); }
  void SetFolder(std::string folder) { folder_ = std::move(folder); }

 private:
  std::string folder_;
  Fetch fetch_;
  std::unordered_map<std::string, ConfigTable> tables_;
};
}  // namespace config_detail

// Base of every config record and the table loader. A table is read on first use from "Excels/<table>" (row 1:
// field names, row 2: notes, then one record per row), kept for the rest of the process and shared: callers get
// new lists of the same records, which nobody changes. Main thread only.
class GameConfigDataBase {
 public:
  virtual ~GameConfigDataBase() = default;
  // The record type's table name; the base answers the empty text.
  virtual std::string getFilePath() const { return {}; }

  // Every keyed record of the table (fileName, else T's class name) in file order.
  template <class T>
  static std::vector<std::shared_ptr<const T>> GetConfigDatas(const std::string& fileName = "") {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& r : AllRecords(TableName<T>(fileName), ConfigRecordType::Of<T>()))
      out.push_back(std::static_pointer_cast<const T>(r));
    return out;
  }

  // The record under the key; throws ConfigError("no this config") when it is absent.
  template <class T>
  static std::shared_ptr<const T> GetConfigData(const std::string& key, const std::string& fileName = "") {
    return std::static_pointer_cast<const T>(FindRecord(key, TableName<T>(fileName), ConfigRecordType::Of<T>()));
  }

  // Loads the table (fileName, else T().getFilePath()) into the cache unless it is there already.
  template <class T>
  static void ReadConfigData(const std::string& fileName = "") {
    ReadTable(fileName.empty() ? T().getFilePath() : fileName, ConfigRecordType::Of<T>());
  }

  static bool IsCached(const std::string& table);
  static void ResetCacheForTests();
  // A record type's class name without namespaces ("HoleLevel").
  static std::string TypeName(std::type_index type);

 private:
  template <class T>
  static std::string TableName(const std::string& fileName) {
    return fileName.empty() ? TypeName(std::type_index(typeid(T))) : fileName;
  }
  static void ReadTable(const std::string& table, const ConfigRecordType& type);
  static std::vector<std::shared_ptr<const GameConfigDataBase>> AllRecords(const std::string& table,
                                                                           const ConfigRecordType& type);
  static std::shared_ptr<const GameConfigDataBase> FindRecord(const std::string& key, const std::string& table,
                                                              const ConfigRecordType& type);
};

}  // namespace classic
