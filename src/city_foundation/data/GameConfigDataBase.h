#pragma once
#include <memory>
#include <string>
#include <vector>

#include "foundation/CsvReaderByString.h"
#include "foundation/GameConfigDataBase.h"

namespace City {

// The City shares the classic CSV format and table rules; its tables live under excelsPath and are read
// through the City ResMgr, into a cache of their own.
using CsvReaderByString = classic::CsvReaderByString;
using ConfigError = classic::ConfigError;
using ConfigField = classic::ConfigField;

class GameConfigDataBase : public classic::GameConfigDataBase {
 public:
  static inline std::string excelsPath = "Gulpvale/Excels/";

  // Every record of the table (fileName, else T's class name) in file row order.
  template <class T>
  static std::vector<std::shared_ptr<const T>> GetConfigDatas(const std::string& fileName = "") {
    std::vector<std::shared_ptr<const T>> out;
    for (auto& r : Read(TableOf<T>(fileName), classic::ConfigRecordType::Of<T>()).ordered)
      out.push_back(std::static_pointer_cast<const T>(r));
    return out;
  }
  // The record under the key (logging "test  (<key>)<count>" first); ConfigError("no this config") if absent.
  template <class T>
  static std::shared_ptr<const T> GetConfigData(const std::string& key, const std::string& fileName = "") {
    return std::static_pointer_cast<const T>(
        dataDic().Find(key, TableOf<T>(fileName), classic::ConfigRecordType::Of<T>()));
  }
  // Loads the table (fileName, else T().getFilePath()) into the cache.
  template <class T>
  static void ReadConfigData(const std::string& fileName = "") {
    Read(fileName.empty() ? T().getFilePath() : fileName, classic::ConfigRecordType::Of<T>());
  }

  static bool IsCached(const std::string& table) { return dataDic().IsCached(table); }
  static void ResetCacheForTests() { dataDic().Clear(); }

 private:
  template <class T>
  static std::string TableOf(const std::string& fileName) {
    return fileName.empty() ? TypeName(std::type_index(typeid(T))) : fileName;
  }
  static const classic::config_detail::ConfigTable& Read(const std::string& table,
                                                         const classic::ConfigRecordType& type);
  static classic::config_detail::TableCache& dataDic();
};

}  // namespace City
