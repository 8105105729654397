#include "city/hole/City_PlayerCtrl.h"

#include <algorithm>
#include <cmath>

#include "city/hole/ChildComponent.h"
#include "city/hole/HoleGrowth.h"
#include "city/hole/SkinCtrl.h"
#include "city/path/VictimBase.h"
#include "city/ui/UIMgr.h"
#include "city/ui/UIName.h"
#include "city_foundation/Common.h"
#include "city_foundation/EventCenter.h"
#include "city_foundation/EventName.h"
#include "city_foundation/MusicMgr.h"
#include "city_foundation/RefList.h"
#include "city_foundation/data/GameDataMgr.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Text.h"

namespace City {

namespace {
// Units per second for each level row. If kLevels outgrew the twelve values, the remaining rows
// would be filled with zeros without a compile error, and the hole would stand still at those
// levels.
constexpr std::array<float, City_PlayerCtrl::kLevels> kHoleSpeed{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
constexpr std::array<float, City_PlayerCtrl::kLevels> kPopupScale{0.5f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f,
                                                                  1.8f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f};
// Height and depth of the camera relative to the player; FillTables joins them with x = 0. Both
// grow in size from row to row, so the camera backs away as the hole gets bigger.
constexpr std::array<float, City_PlayerCtrl::kLevels> kCameraY{28, 32, 38, 47.5f, 54, 60.5f, 67, 73.5f, 80, 86.5f, 93, 100};
constexpr std::array<float, City_PlayerCtrl::kLevels> kCameraZ{-19,  -22.7f, -26.4f, -33.5f, -38.5f, -43,
                                                               -48.6f, -55,  -60,    -65,    -70,    -78};
const char* kAngle = "_Angle";
const char* kPlayerCtrl = "City_PlayerCtrl";

// The row of the per-level tables for the level.
size_t TableRow(int level) { return static_cast<size_t>(HoleGrowth::LevelIndex(level)); }
}  // namespace

City_PlayerCtrl* City_PlayerCtrl::OfRoot(engine::Transform* root) {
  engine::Transform* player = root ? root->Find("Player") : nullptr;
  return player ? player->gameObject()->GetComponent<City_PlayerCtrl>() : nullptr;
}

// ResetState sets speed and camera to the first table row without reading this level, so they
// agree with it only if it belongs to that row when Awake runs.
int City_PlayerCtrl::BodySize() const { return Common::Inst().bodySize; }
void City_PlayerCtrl::SetBodySize(int v) { Common::Inst().bodySize = v; }

void City_PlayerCtrl::SetNameTxt(engine::Text* v) { nameTxt = v; }

void City_PlayerCtrl::SetName(const std::string& v) {
  name = v;
  if (nameTxt) nameTxt->SetText(v);
}

// The order matters: ResetState writes to the ring material, label and camera that FindParts looks
// up, and reads row 0 of the arrays that FillTables fills. Before that the arrays hold zeros,
// which would give a speed of 0.
void City_PlayerCtrl::Awake() {
  moveSource = MusicMgr::Inst().GetSoleAudioSource("Move_Loop");
  if (moveSource) moveSource->SetLoop(true);
  obstacleMask_ = engine::LayerMask::GetMask({"Obstacle"});
  victimLayer_ = engine::LayerMask::NameToLayer("Vicitm");
  FindParts();
  FillTables();
  ResetState();
  SetListening(true);
}

void City_PlayerCtrl::FindParts() {
  engine::Transform* self = transform();
  bodyColl = GetComponent<engine::SphereCollider>();
  rigidbody = GetComponent<engine::Rigidbody>();
  eatColl = ChildComponent<engine::BoxCollider>(self, "Eat", kPlayerCtrl);
  detector = ChildComponent<engine::SphereCollider>(self, "Detector", kPlayerCtrl);
  eatAIColl = ChildComponent<engine::SphereCollider>(self, "EatAI", kPlayerCtrl);
  visuals = self->Find("Visuals");
  directionRing = self->Find("Visuals/DirectionRing");
  skinTrans = self->Find("Visuals/DirectionRing/Skin");
  if (auto* r = ChildComponent<engine::Renderer>(self, "Visuals/ProgressBar", kPlayerCtrl)) imageMat = r->material();
  playerCamera = ChildComponent<engine::Camera>(self, "Camera3D", kPlayerCtrl);
  // This camera sits beside the player object, not below it, so it is not switched off with the
  // player in BePlayerEaten. Update keeps it at the pose of the player camera until then.
  dieCamera = ChildComponent<engine::Camera>(self->parent(), "DieCamera", kPlayerCtrl);
  if (playerCanvas) nameTxt = ChildComponent<engine::Text>(playerCanvas.get(), "NameTxt", kPlayerCtrl);
}

void City_PlayerCtrl::FillTables() {
  holeSpeedArr = kHoleSpeed;
  tmpSizeArr = kPopupScale;
  for (size_t i = 0; i < cameraPosArr.size(); ++i) cameraPosArr[i] = {0, kCameraY[i], kCameraZ[i]};
}

void City_PlayerCtrl::ResetState() {
  canPlaySound = true;
  canPlayTime = 0.13f;
  score = 0;
  kill = 0;
  sizeUp = false;
  speed = holeSpeedArr[0];
  if (imageMat) imageMat->SetFloat(kAngle, 0);
  SetName("玩家");
  if (playerCamera) {
    playerCamera->transform()->SetLocalPosition(cameraPosArr[0]);
    playerCamera->transform()->SetLocalRotation(engine::Quaternion::Euler(55, 0, 0));
  }
}

// Adding and removing build their actions from the same object and methods, so a new event has to
// go into both branches. Listening lasts from Awake to OnDestroy and does not depend on the object
// being active, which lets the Revive event reach a hole that BePlayerEaten has deactivated.
void City_PlayerCtrl::SetListening(bool on) {
  EventCenter& ec = EventCenter::Inst();
  Action<engine::Vector2> checkDir(this, &City_PlayerCtrl::OnCheckDir);
  Action<> gameOver(this, &City_PlayerCtrl::OnGameOver), revive(this, &City_PlayerCtrl::OnReviveEvent),
      skin(this, &City_PlayerCtrl::OnUpdateSkin);
  if (on) {
    ec.AddEventListener(EventName::CheckDir, checkDir);
    ec.AddEventListener(EventName::GameOver, gameOver);
    ec.AddEventListener(EventName::Revive, revive);
    ec.AddEventListener(EventName::UpdateSkin, skin);
  } else {
    ec.RemoveEventListener(EventName::CheckDir, checkDir);
    ec.RemoveEventListener(EventName::GameOver, gameOver);
    ec.RemoveEventListener(EventName::Revive, revive);
    ec.RemoveEventListener(EventName::UpdateSkin, skin);
  }
}

void City_PlayerCtrl::Start() { OnUpdateSkin(); }

void City_PlayerCtrl::OnDestroy() { SetListening(false); }

// Runs from Start and again on each UpdateSkin event. The index is read from the save data, so a
// new choice must be stored there before the event is sent.
void City_PlayerCtrl::OnUpdateSkin() {
  skinCtrl = SkinCtrl::Load(skinTrans.get(), GameDataMgr::Inst().SaveData.skinIndex);
}

// The input's y becomes the world's z. A zero input stops the hole but leaves lookDir alone: after
// (0.6, 0.8) and then (0, 0), moveDir is zero while the ring still faces (0.6, 0, 0.8).
void City_PlayerCtrl::OnCheckDir(engine::Vector2 d) {
  moveDir = {d.x, 0, d.y};
  if (!engine::Mathf::Approximately(d.x, 0) || !engine::Mathf::Approximately(d.y, 0)) lookDir = moveDir;
}

void City_PlayerCtrl::Update() {
  if (!Common::Inst().isGame) return;
  // Limits the swallow sound when many victims fall in at once. EatVictim clears the flag, and it
  // returns after canPlayTime: with 0.13 s and 60 frames per second, on the eighth frame.
  if (!canPlaySound) {
    timer += engine::Time::deltaTime();
    if (timer >= canPlayTime) {
      canPlaySound = true;
      timer = 0;
    }
  }
  if (dieCamera && playerCamera)
    dieCamera->transform()->SetPositionAndRotation(playerCamera->transform()->position(),
                                                   playerCamera->transform()->rotation());
  if (directionRing && !(skinCtrl && skinCtrl->isRotary)) directionRing->SetForward(lookDir);
  if (playerColl) playerColl->SetPosition(transform()->position());
  PullInSearch();
}

// The level serves as search radius and as size limit: at level 3, props up to size 3 within 3
// units are taken. The layer change keeps a taken collider out of later searches, which look at
// Obstacle alone, and a body has to stop being kinematic before the force in FixedUpdate can move
// it. The ContainsRef check lists a body with several colliders once.
void City_PlayerCtrl::PullInSearch() {
  int level = BodySize();
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), static_cast<float>(level), obstacleMask_)) {
    auto* victim = c->GetComponentInParent<VictimBase>();
    engine::Rigidbody* body = c->attachedRigidbody();
    if (!victim || victim->BodySize() > level || !body) continue;
    if (ContainsRef(victims, body)) continue;
    victims.push_back(body);
    c->gameObject()->SetLayer(victimLayer_);
    body->SetIsKinematic(false);
  }
}

void City_PlayerCtrl::FixedUpdate() {
  if (!Common::Inst().isGame) return;
  float dt = engine::Time::fixedDeltaTime();
  MoveStep(dt);
  engine::Vector3 hole = transform()->position();
  hole.y = 0;
  float reach = static_cast<float>(BodySize());
  engine::Vector3 pull{0, -Common::Inst().downSpeed * dt, 0};
  for (auto& body : victims) {
    if (!body) continue;
    engine::Vector3 p = body->position();
    p.y = 0;
    // Distance is measured on the ground plane, so a victim keeps being pulled however deep it has
    // sunk. At level 3 an offset of (2, 2) gives 8 < 9 and is pulled, while (3, 0) gives 9 and is
    // not. VelocityChange ignores mass, so heavy and light props gain the same speed.
    if ((p - hole).sqrMagnitude() < reach * reach) body->AddForce(pull, engine::ForceMode::VelocityChange);
  }
}

// At speed 7 and a step of 0.02 s, a full direction moves the hole 0.14 units. The isPlaying test
// keeps the loop from starting over in each step.
void City_PlayerCtrl::MoveStep(float dt) {
  if (rigidbody) rigidbody->MovePosition(rigidbody->position() + engine::Vector3(speed * moveDir.x * dt, 0, speed * moveDir.z * dt));
  if (!GameDataMgr::Inst().SaveData.soundIsOpen || !moveSource) return;
  if (moveDir.x == 0 && moveDir.z == 0) {
    moveSource->Stop();
  } else if (!moveSource->isPlaying()) {
    moveSource->Play();
  }
}

// The UI event goes out before CheckSize, so its listeners still see the full score that a level
// up sets back to 0. The pop-up comes after it and takes the scale of the new level. subScore runs
// on across levels.
void City_PlayerCtrl::EatVictim(VictimBase* victim) {
  const Data::Victim* row = victim ? Common::Inst().VictimRow(victim->Id()) : nullptr;
  if (!row) {
    engine::Debug::LogWarning("City_PlayerCtrl: a victim without a row of the victim table was swallowed");
    return;
  }
  score += static_cast<float>(row->experience);
  subScore += static_cast<float>(row->experience);
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
  CheckSize();
  ShowIndicator("+" + std::to_string(row->experience));
  if (canPlaySound) {
    MusicMgr::Inst().PlaySound("KillSwallow2");
    canPlaySound = false;
  }
}

void City_PlayerCtrl::RemoveVictim(engine::Collider* collider) {
  engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
  auto it = FindRef(victims, body);
  if (it != victims.end()) victims.erase(it);
}

// The ring shows the share of the threshold: 30 of 120 points give 90 degrees. Points beyond the
// threshold are not carried over: 130 of 120 also starts the next level at 0.
void City_PlayerCtrl::CheckSize() {
  float threshold = static_cast<float>(Common::Inst().LevelThreshold(BodySize()));
  if (imageMat) imageMat->SetFloat(kAngle, score / threshold * 360.0f);
  if (sizeUp || score < threshold) return;
  LevelUp();
}

// The new level must be stored before the speed lookup and RefreshScale, which both read it back.
// At maxBodySize the level stays as it is, but the score still returns to 0 and the growth effects
// run again.
void City_PlayerCtrl::LevelUp() {
  sizeUp = true;
  SetBodySize(std::max(std::min(BodySize() + 1, Common::Inst().maxBodySize), 1));
  score = 0;
  speed = holeSpeedArr[TableRow(BodySize())];
  RefreshScale();
}

void City_PlayerCtrl::TestUpLev() { LevelUp(); }

void City_PlayerCtrl::RefreshScale() {
  int L = BodySize();
  int M = Common::Inst().maxBodySize;
  float l = static_cast<float>(L);
  MusicMgr::Inst().PlaySound("Size_Up");
  sizeUp = false;
  engine::Ref<engine::Transform> cam = playerCamera ? playerCamera->transform() : nullptr;
  StartCoroutine(HoleGrowth::Grow(visuals, L, cam, cameraPosArr[TableRow(L)]));
  HoleGrowth::SizeEatTrigger(eatColl.get(), L);
  // Keeps the direction of each ground piece and sets its distance anew from the level, so
  // repeated calls do not add up. Level 10 gives (5 + 500) * 1.01 = 510.05.
  for (auto& box : colliders)
    if (box) box->SetCenter(box->center().normalized() * ((l * 0.5f + 500.0f) * (1.0f + l / 1000.0f)));
  float radius = HoleGrowth::ColliderRadius(L);
  for (engine::SphereCollider* s : {detector.get(), eatAIColl.get(), bodyColl.get()})
    if (s) s->SetRadius(radius);
  if (imageMat) imageMat->SetFloat(kAngle, 0);
  HoleGrowth::TweenNameLabel(nameTxt.get(), L, M);
}

int City_PlayerCtrl::GetSizeByLev(int curLev, int maxLev, float targetMin, float targetMax) {
  return HoleGrowth::GetSizeByLev(curLev, maxLev, targetMin, targetMax);
}

void City_PlayerCtrl::ShowIndicator(const std::string& text) {
  if (!scoreIndicator || !playerCanvas) return;
  engine::GameObject* pop = engine::Object::Instantiate(scoreIndicator, playerCanvas.get());
  engine::Transform* t = pop->transform();
  t->SetLocalScale(t->localScale() * tmpSizeArr[TableRow(BodySize())]);
  if (auto* label = pop->GetComponentInChildren<engine::Text>()) label->SetText(text);
  engine::Ref<engine::GameObject> ref = pop;
  // The target is an absolute height, level 4 rising to y = 20 within one second. The callback
  // holds a reference and tests it, since the pop-up may be gone before the tween ends.
  engine::DOMoveY(t, static_cast<float>(BodySize()) * 5.0f, 1.0f).OnComplete([ref] {
    if (ref) engine::Object::Destroy(ref.get());
  });
}

void City_PlayerCtrl::EatPlayer() {
  MusicMgr::Inst().PlaySound("kill_opponent");
  score += 10;
  subScore += 10;
  EventCenter::Inst().EventTrigger(EventName::UpdateUIInfo);
  ++kill;
  // Sent after the increment, so listeners that read Kill() get the new count.
  EventCenter::Inst().EventTrigger<City_PlayerCtrl*>(EventName::UpdateKill, this);
  CheckSize();
  ShowIndicator("+10");
}

void City_PlayerCtrl::BePlayerEaten() {
  gameObject()->SetActive(false);
  // An inactive hole no longer runs MoveStep, which otherwise stops the loop, so the sound has to
  // be cut here.
  CutNoise();
  UIMgr::Inst().ShowUI(UIName::GameLoseUI, UI_Layer::Bot);
}

void City_PlayerCtrl::OnRevive() {
  // A revived hole comes back one level bigger.
  gameObject()->SetActive(true);
  // Follows the activation because RefreshScale starts the growth coroutine on this component. A
  // hole already at maxBodySize comes back at the same level, and in each case the current score
  // is lost.
  LevelUp();
}

void City_PlayerCtrl::OnGameOver() {
  if (rigidbody) rigidbody->SetVelocity({0, 0, 0});
  CutNoise();
}

void City_PlayerCtrl::CutNoise() {
  if (moveSource && moveSource->isPlaying()) moveSource->Stop();
}

void City_PlayerCtrl::MainUIScale() {
  if (visuals) visuals->SetLocalScale({2, 1, 2});
}

// Trace form of the UpdateKill argument; a null hole is written with 0 kills.
template <>
nlohmann::json TracePayload<City_PlayerCtrl*>(City_PlayerCtrl* const& p) {
  return {{"object", "City_PlayerCtrl"}, {"kill", p ? p->kill : 0}};
}

// The bodySize property has an empty setter: it can be read here, but writing it changes nothing,
// because the level belongs to Common.
MAW_COMPONENT_NAMED(City_PlayerCtrl, "City.City_PlayerCtrl") {
  c.Field("score", &City_PlayerCtrl::score)
      .Field("subScore", &City_PlayerCtrl::subScore)
      .Field("kill", &City_PlayerCtrl::kill)
      .Field("name", &City_PlayerCtrl::name)
      .Field("sizeUp", &City_PlayerCtrl::sizeUp)
      .Field("speed", &City_PlayerCtrl::speed)
      .Field("moveDir", &City_PlayerCtrl::moveDir)
      .Field("lookDir", &City_PlayerCtrl::lookDir)
      .Field("colliders", &City_PlayerCtrl::colliders)
      .Field("playerColl", &City_PlayerCtrl::playerColl)
      .Field("scoreIndicator", &City_PlayerCtrl::scoreIndicator)
      .Field("playerCanvas", &City_PlayerCtrl::playerCanvas)
      .Field("arrowCanvas", &City_PlayerCtrl::arrowCanvas)
      .Property("bodySize", &City_PlayerCtrl::BodySize, [](City_PlayerCtrl&, int) {})
      .Field("canPlaySound", &City_PlayerCtrl::canPlaySound)
      .Field("canPlayTime", &City_PlayerCtrl::canPlayTime)
      .Field("timer", &City_PlayerCtrl::timer);
}

}  // namespace City
