/*
 * Keeps the one table cache behind the City's configuration lookups; its loader fetches a table as
 * a text asset through ResMgr.
 */
#include "city_foundation/data/GameConfigDataBase.h"

#include "city_foundation/ResMgr.h"
#include "engine/core/ProcessState.h"
#include "engine/resources/TextAsset.h"

namespace City {

classic::config_detail::TableCache& GameConfigDataBase::dataDic() {
  static classic::config_detail::TableCache cache(excelsPath, [](const std::string& table) {
    return ResMgr::Inst().Load<engine::TextAsset>(excelsPath + table);
  });
  // A static initialiser runs once, so the hook that clears the cache is registered a single time,
  // however often dataDic() is called.
  static const bool resettable = (engine::OnProcessReset([] { cache.Clear(); }), true);
  (void)resettable;
  cache.SetFolder(excelsPath);  // for the messages, should the folder have been changed
  return cache;
}

const classic::config_detail::ConfigTable& GameConfigDataBase::Read(const std::string& table,
                                                                    const classic::ConfigRecordType& type) {
  return dataDic().Read(table, type);
}

}  // namespace City
