#include "classic/PlayerControler.h"

#include <algorithm>

#include "classic/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/resources/Asset.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/ui/Text.h"
#include "shell/GameLocalMgr.h"

namespace classic {

namespace {

constexpr std::array<float, 12> kHoleSpeed{8, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
constexpr std::array<float, 12> kPopupScale{0.5f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f};
constexpr std::array<float, 12> kCameraY{28, 32, 38, 47.5f, 54, 60.5f, 67, 73.5f, 80, 86.5f, 93, 100};
constexpr std::array<float, 12> kCameraZ{-19, -22.7f, -26.4f, -33.5f, -38.5f, -43, -48.6f, -55, -60, -65, -70, -78};

// The renderer's own copy of its material at a path under root, or none (with a warning naming the path).
std::shared_ptr<engine::Material> MaterialAt(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  engine::Renderer* r = t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  if (!r || !r->sharedMaterial()) {
    engine::Debug::LogWarning("PlayerControler: no material at \"" + path + "\"");
    return nullptr;
  }
  return r->material();
}

}  // namespace

int PlayerControler::SizeIndex(float bodySize) {
  return std::clamp(static_cast<int>(bodySize), 0, 11);
}

void PlayerControler::Awake() {
  _holeLevels = GameConfigDataBase::GetConfigDatas<HoleLevel>();
  _obstacleses = GameConfigDataBase::GetConfigDatas<Obstacles>();
  FindParts();
  FillSizeTables();
}

void PlayerControler::FindParts() {
  engine::Transform* self = transform();
  Effect_Magnet = self->Find("Effect_Magnet");
  Effect_AddSpeed = self->Find("Effect_AddSpeed");
  if (visuals) DirectionRing = visuals->Find("DirectionRing");
  if (DirectionRing) {
    TimeBar = DirectionRing->Find("Root_Timer");
    if (engine::Transform* t = DirectionRing->Find("Root_Timer/Text_MaxTime"))
      Text_MaxTime = t->gameObject()->GetComponent<engine::Text>();
  }
  imageMat = MaterialAt(DirectionRing.get(), "ProgressBar");
  TimeBarMat = MaterialAt(DirectionRing.get(), "Root_Timer/TimeBar");
  if (!detector1) detector1 = GetComponent<engine::SphereCollider>();
  if (!detector2) detector2 = GetComponent<engine::BoxCollider>();
  for (const char* name : {"Effect_Magnet", "Effect_AddSpeed"})
    if (!self->Find(name)) engine::Debug::LogWarning(std::string("PlayerControler: no child \"") + name + "\"");
  if (!DirectionRing) engine::Debug::LogWarning("PlayerControler: no \"visuals/DirectionRing\"");
}

void PlayerControler::FillSizeTables() {
  _Hole_SpeedArr = kHoleSpeed;
  _TMPSizeArr = kPopupScale;
  for (size_t i = 0; i < _CameraPosArr.size(); ++i) _CameraPosArr[i] = {0, kCameraY[i], kCameraZ[i]};
}

void PlayerControler::Restart() {
  StopAllCoroutines();
  if (TimeBar) TimeBar->gameObject()->SetActive(!GameLocalMgr::Instance().IsNewPlayer());
  _sequence.Pause();

  transform()->SetPosition({0, 0, 0});
  victims.clear();
  victimsRemove.clear();
  score = 0;
  outScore = 0;
  sizeLevel = 1;
  sizeUp = false;

  if (_Camera) {
    _Camera->transform()->SetLocalPosition(_CameraPosArr[0]);
    _Camera->transform()->SetLocalRotation(engine::Quaternion::Euler(55, 0, 0));
  }
  if (visuals) visuals->SetLocalScale({1, 1, 1});

  if (imageMat) imageMat->SetFloat("_Angle", 0);
  if (TimeBarMat) {
    TimeBarMat->SetColor("_MainColor", engine::Color::green());
    TimeBarMat->SetFloat("_Angle", 360);
  }
  if (Text_MaxTime) Text_MaxTime->SetText(Common::FloatForTime(static_cast<float>(Common::Instance()._gameTimer)));
}

MAW_COMPONENT(PlayerControler) {
  c.Field("_Camera", &PlayerControler::_Camera)
      .Field("visuals", &PlayerControler::visuals)
      .Field("playerCanvas", &PlayerControler::playerCanvas)
      .Field("scoreIndicator", &PlayerControler::scoreIndicator)
      .Field("colliders", &PlayerControler::colliders)
      .Field("detector1", &PlayerControler::detector1)
      .Field("detector2", &PlayerControler::detector2)
      .Field("score", &PlayerControler::score)
      .Field("outScore", &PlayerControler::outScore)
      .Field("sizeLevel", &PlayerControler::sizeLevel)
      .Field("isStretchCamera", &PlayerControler::isStretchCamera)
      .Field("_GameTime", &PlayerControler::_GameTime);
}

}  // namespace classic
