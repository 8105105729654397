#include "city/ai/ArrowMgr.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "city/ai/AIPlayerCtrl.h"
#include "city/ai/Arrow.h"
#include "city/hole/City_PlayerCtrl.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/MonoMgr.h"
#include "city_foundation/PathData.h"
#include "city_foundation/RefList.h"
#include "city_foundation/ResourceMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Template.h"

namespace City {

// Registered once and not removed here: between matches the callback still runs and isCanShow
// turns it away.
ArrowMgr::ArrowMgr() { MonoMgr::Inst().AddLateUpdateListener(Action<>(this, &ArrowMgr::OnLateUpdate)); }

City_PlayerCtrl* ArrowMgr::PlayerCtrl() const { return playerCtrl.get(); }
void ArrowMgr::SetPlayerCtrl(City_PlayerCtrl* p) { playerCtrl = p; }

void ArrowMgr::AddArrow(AIPlayerCtrl* ai) {
  if (ai && !ContainsRef(aiList, ai)) aiList.push_back(ai);
}

void ArrowMgr::ShowAllArrow() {
  if (!UIMgr::Inst().GetUI(UIName::GamingUI)) {
    engine::Debug::LogError("GamingUI未显示前是不能显示箭头的哟");
    return;
  }
  engine::Transform* canvas = playerCtrl ? playerCtrl->arrowCanvas.get() : nullptr;
  std::shared_ptr<engine::Template> tmpl;
  for (auto& ai : aiList) {
    if (!ai) continue;
    // Fetched with the first arrow: every arrow is a copy of the same template.
    if (!tmpl)
      tmpl = ResourceMgr::Inst().Request<engine::Template>("prefabs", "ArrowImg", AssetPathData::PrefabsPath,
                                                           "Player/ArrowImg");
    if (!tmpl) {
      engine::Debug::LogError("ArrowMgr: the page \"prefabs\" has no ArrowImg");
      return;
    }
    engine::GameObject* go = engine::Object::Instantiate(tmpl);
    if (canvas) go->transform()->SetParent(canvas, true);
    arrowDic.emplace_back(ai, go->GetComponent<Arrow>());
  }
  isCanShow = true;
}

void ArrowMgr::Clear() {
  arrowDic.clear();
  aiList.clear();
  if (playerCtrl && playerCtrl->arrowCanvas) {
    // Works on its own copy of the child list, so destroying children cannot disturb the loop.
    // This has to come before playerCtrl is reset, because the canvas is reached through it.
    std::vector<engine::Transform*> kids = playerCtrl->arrowCanvas->children();
    for (engine::Transform* t : kids) engine::Object::Destroy(t->gameObject());
  }
  playerCtrl.reset();
  isCanShow = false;
}

engine::Quaternion ArrowMgr::GetIconRotation(int planeIndex) {
  static const float kAngles[] = {90, -90, 180, 0};
  // An index outside 0 to 3 gives angle 0, the same as the top plane.
  float angle = planeIndex >= 0 && planeIndex < 4 ? kAngles[planeIndex] : 0;
  return engine::Quaternion::Euler(0, 0, angle);
}

std::pair<float, int> ArrowMgr::ExitDistance(const engine::Vector3& from, const engine::Vector3& to,
                                             const std::array<engine::Plane, 6>& planes) {
  engine::Vector3 v = to - from;
  engine::Ray ray(from, v.normalized());
  float best = std::numeric_limits<float>::infinity();
  int index = 0;
  // Only the four side planes count; near and far are left out. For a hole 30 away with hits at 12
  // on the right plane and 20 on the top one, the result is 12 and index 1.
  for (int i = 0; i < 4; ++i) {
    float d = 0;
    if (planes[static_cast<size_t>(i)].Raycast(ray, d) && d < best) {
      best = d;
      index = i;
    }
  }
  // The clamp also covers no hit: infinity becomes the full length to the hole.
  return {std::clamp(best, 0.0f, v.magnitude()), index};
}

void ArrowMgr::OnLateUpdate() {
  if (!isCanShow || !playerCtrl || !playerCtrl->PlayerCamera()) return;
  engine::Camera* cam = playerCtrl->PlayerCamera();
  std::array<engine::Plane, 6> planes = cam->CalculateFrustumPlanes();
  engine::Vector3 from = playerCtrl->transform()->position();
  for (auto& [ai, arrow] : arrowDic) {
    if (!ai || !arrow) continue;
    engine::Vector3 to = ai->transform()->position();
    auto [d, plane] = ExitDistance(from, to, planes);
    engine::Vector3 screen = cam->WorldToScreenPoint(from + (to - from).normalized() * d);
    // A distance equal to the full length means the hole is reached before the view ends, so its
    // arrow hides: 12 of 30 shows it, 30 of 30 does not.
    if (d < (to - from).magnitude() && !ai->IsDie())
      arrow->Show();
    else
      arrow->Hide();
    // Hidden arrows are placed too, so an icon still popping out keeps following the edge. The
    // depth in screen.z is dropped.
    arrow->SetIconPosition({screen.x, screen.y, 0}, GetIconRotation(plane));
  }
}

}  // namespace City
