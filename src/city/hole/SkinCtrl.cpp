/*
 * Swaps the skin model shown under a hole's anchor and turns the spinning skins. Load empties the
 * anchor, settles on an index that exists and instantiates that prefab; SkinRotate then works on
 * its own each frame.
 */
#include "city/hole/SkinCtrl.h"

#include <string>
#include <vector>

#include "city_foundation/PathData.h"
#include "city_foundation/ResMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

namespace {
std::string SkinPath(int index) { return std::string(PathData::PrefabsPath) + "Player/Skin/Skin" + std::to_string(index); }
}  // namespace

SkinCtrl* SkinCtrl::Load(engine::Transform* anchor, int index) {
  if (!anchor) return nullptr;
  // The loop runs over a copy, since destroying objects can change the anchor's child list.
  std::vector<engine::Transform*> old = anchor->children();
  for (engine::Transform* t : old) engine::Object::Destroy(t->gameObject());
  // A negative index is rejected before the resource lookup. If no Skin7 exists, index 7 becomes 0
  // and the load below uses Skin0.
  if (index < 0 || !engine::Resources::Exists(SkinPath(index))) {
    engine::Debug::LogWarning("SkinCtrl: no skin " + SkinPath(index) + "; skin 0 is shown");
    index = 0;
  }
  auto* skin = ResMgr::Inst().Load<SkinCtrl>(SkinPath(index), anchor);
  if (!skin) engine::Debug::LogError("SkinCtrl: " + SkinPath(index) + " is missing or has no SkinCtrl");
  return skin;
}

// Scaling by frame time keeps the speed independent of the frame rate: 100 degrees per second over
// a 0.02 s frame is 2 degrees. The sign in axis is set in Awake, so changing rotateDir later does
// not reverse the spin.
void SkinRotate::Update() { transform()->Rotate(engine::Vector3(0, rotateSpeed * static_cast<float>(axis) * engine::Time::deltaTime(), 0)); }

MAW_COMPONENT_NAMED(SkinCtrl, "City.SkinCtrl") { c.Field("isRotary", &SkinCtrl::isRotary); }
MAW_COMPONENT_NAMED(SkinRotate, "City.SkinRotate") {
  c.Field("rotateDir", &SkinRotate::rotateDir).Field("rotateSpeed", &SkinRotate::rotateSpeed).Field("axis", &SkinRotate::axis);
}

}  // namespace City
