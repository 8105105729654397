#include "classic/PoolObstaclesCtrl2.h"

#include "classic_ui/EventMgr.h"
#include "classic_ui/EventName.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void PoolObstaclesCtrl2::Awake() {
  initialized = false;
  rigidbody = GetComponent<engine::Rigidbody>();
  EventMgr::Instance()->AddListener(EventName::BossGameStart,
                                    event_handler(this, &PoolObstaclesCtrl2::OnBossGameStart));
}

void PoolObstaclesCtrl2::OnDestroy() {
  if (EventMgr::HasInstance())
    EventMgr::Instance()->RemoveListener(EventName::BossGameStart,
                                         event_handler(this, &PoolObstaclesCtrl2::OnBossGameStart));
}

void PoolObstaclesCtrl2::OnBossGameStart(const std::string&, const std::any&) { initialized = false; }

MAW_COMPONENT(PoolObstaclesCtrl2) {
  c.Field("target", &PoolObstaclesCtrl2::target)
      .Field("initialized", &PoolObstaclesCtrl2::initialized)
      .Field("startPos", &PoolObstaclesCtrl2::startPos)
      .Field("midPos", &PoolObstaclesCtrl2::midPos)
      .Field("percent", &PoolObstaclesCtrl2::percent)
      .Field("percentSpeed", &PoolObstaclesCtrl2::percentSpeed)
      .Field("speed", &PoolObstaclesCtrl2::speed);
}

}  // namespace classic
