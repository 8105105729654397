/*
 * Runs the hole through a chain of engine callbacks. Update moves it and lets Capture put
 * obstacles on the victims list, FixedUpdate pushes those bodies about, and the enter trigger
 * hands what arrives to Swallow, which leads through AddScore and CheckSize to RefreshScale when a
 * threshold is passed. The exit trigger then takes the fallen object off the field. Body size,
 * clock, joystick and boosts are shared through Common, whose _isGame flag gates both update
 * loops; gameOver clears it, and Restart wipes what the last run left in this component.
 */
#include "classic/PlayerControler.h"

#include <algorithm>

#include "classic/BusListeners.h"
#include "classic/Common.h"
#include "classic/FindPart.h"
#include "classic/ObstaclesCtrl.h"
#include "classic/PathData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SaveData.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"

namespace classic {

namespace {

// These four tables are read through SizeIndex: body size 1 takes the second entry (12 units a
// second here), and the first speed serves only sizes below 1.
constexpr std::array<float, 12> kHoleSpeed{8, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32};
constexpr std::array<float, 12> kPopupScale{0.5f, 0.8f, 1.0f, 1.2f, 1.4f, 1.6f, 1.8f, 2.0f, 2.2f, 2.4f, 2.6f, 2.8f};
// Height and depth belong together by index; FillSizeTables joins them into one camera position
// per size.
constexpr std::array<float, 12> kCameraY{28, 32, 38, 47.5f, 54, 60.5f, 67, 73.5f, 80, 86.5f, 93, 100};
constexpr std::array<float, 12> kCameraZ{-19, -22.7f, -26.4f, -33.5f, -38.5f, -43, -48.6f, -55, -60, -65, -70, -78};

// The renderer's own copy of its material at a path under root, or none (with a warning naming the path).
std::shared_ptr<engine::Material> MaterialAt(engine::Transform* root, const std::string& path) {
  engine::Transform* t = root ? root->Find(path) : nullptr;
  engine::Renderer* r = t ? t->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  // A missing root, child, renderer or material all end here, so callers get null and must test
  // the pointer before use.
  if (!r || !r->sharedMaterial()) {
    engine::Debug::LogWarning("PlayerControler: no material at \"" + path + "\"");
    return nullptr;
  }
  return r->material();
}

}  // namespace

// Truncation keeps a part-grown hole on its lower step (3.9 gives 3), and the clamp makes any size
// from 11 up share the last table entry.
int PlayerControler::SizeIndex(float bodySize) { return std::clamp(static_cast<int>(bodySize), 0, 11); }

float PlayerControler::CaptureRadius(float bodySize, bool magnet) {
  if (!magnet) return bodySize;
  // The square would give no extra reach at size 1 and less below it, hence the fixed 2. Size 3
  // reaches 9 instead of 3.
  return bodySize <= 1 ? 2.0f : bodySize * bodySize;
}

float PlayerControler::ScoreGain(float amount, int powerLevel) {
  // An amount of 50 at power level 3 gives 50 * 3 * 0.1 + 50 = 65; level 0 leaves it unchanged.
  return amount * static_cast<float>(powerLevel) * 0.1f + amount;
}

void PlayerControler::Awake() {
  _holeLevels = GameConfigDataBase::GetConfigDatas<HoleLevel>();
  _obstacleses = GameConfigDataBase::GetConfigDatas<Obstacles>();
  obstacleMask_ = engine::LayerMask::GetMask({"Obstacle"});
  FindParts();
  FillSizeTables();
  // Listening starts last, so an event handler finds the parts and size tables already in place.
  SetListening(true);
}

// Takes the handlers off the bus, which would otherwise keep calling into a destroyed component.
void PlayerControler::OnDestroy() { SetListening(false); }

void PlayerControler::SetListening(bool on) {
  SetBusListening<PlayerControler>(on, this,
                                   {{EventName::updateGameBody, &PlayerControler::OnUpdateGameBody},
                                    {EventName::stretchCamera, &PlayerControler::OnStretchCamera},
                                    {EventName::runCamera, &PlayerControler::OnRunCamera},
                                    {EventName::updateHoleSkin, &PlayerControler::OnUpdateHoleSkin}});
}

void PlayerControler::FindParts() {
  engine::Transform* self = transform();
  Effect_Magnet = FindPart(self, "Effect_Magnet", "PlayerControler");
  Effect_AddSpeed = FindPart(self, "Effect_AddSpeed", "PlayerControler");
  if (visuals) DirectionRing = visuals->Find("DirectionRing");
  if (DirectionRing) {
    TimeBar = DirectionRing->Find("Root_Timer");
    if (engine::Transform* t = DirectionRing->Find("Root_Timer/Text_MaxTime"))
      Text_MaxTime = t->gameObject()->GetComponent<engine::Text>();
  }
  // DirectionRing has to be resolved before these two lookups, since both paths start from it.
  imageMat = MaterialAt(DirectionRing.get(), "ProgressBar");
  TimeBarMat = MaterialAt(DirectionRing.get(), "Root_Timer/TimeBar");
  // A detector assigned in the template wins; only an empty one is looked up on this object.
  if (!detector1) detector1 = GetComponent<engine::SphereCollider>();
  if (!detector2) detector2 = GetComponent<engine::BoxCollider>();
  if (!DirectionRing) engine::Debug::LogWarning("PlayerControler: no \"visuals/DirectionRing\"");
}

void PlayerControler::FillSizeTables() {
  _Hole_SpeedArr = kHoleSpeed;
  _TMPSizeArr = kPopupScale;
  for (size_t i = 0; i < _CameraPosArr.size(); ++i) _CameraPosArr[i] = {0, kCameraY[i], kCameraZ[i]};
}

void PlayerControler::Start() {
  timeBar_.Start();
  updateHoleSkin(GameLocalMgr::Instance().holeIndex());
}

// Works on this component and its helpers only: the body size and the swallowed-object count in
// Common are not touched here.
void PlayerControler::Restart() {
  StopAllCoroutines();  // the camera's and the time bar's too
  transform()->SetPosition({0, 0, 0});
  victims.clear();
  victimsRemove.clear();
  // Instance ids are remembered per run, so an object that returns to the field under the same id
  // can score again.
  swallowed_.clear();
  score = 0;
  outScore = 0;
  sizeLevel = 1;
  sizeUp = false;
  isRunOver = false;
  camera_.Reset(_CameraPosArr[0]);
  if (imageMat) imageMat->SetFloat("_Angle", 0);
  timeBar_.Reset(!GameLocalMgr::Instance().IsNewPlayer(), Common::Instance()._gameTimer);
}

void PlayerControler::Update() {
  Common& common = Common::Instance();
  if (!common._isGame) return;
  // For a new player the clock does not run in the normal frame, so such a run ends by clearing
  // the layout.
  if (!GameLocalMgr::Instance().IsNewPlayer()) subtractTimer();
  if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    // Development shortcut: a huge swallow and 30 seconds less.
    AddScore(100000);
    common._gameTimer -= 30;
    subtractTimer();
    return;
  }
  if (!common._isGame) return;  // the clock has just ended the run
  Move();
  Capture();
}

void PlayerControler::Move() {
  const Common& common = Common::Instance();
  // speed holds the distance for this frame, not a rate: size 3 at 0.02 s gives 16 * 0.02 = 0.32,
  // or 0.48 with the speed boost.
  speed = _Hole_SpeedArr[static_cast<size_t>(SizeIndex(common._bodySize))] * engine::Time::deltaTime();
  if (common._isaddSpeed) speed *= 1.5f;
  transform()->Translate({common._joystickPos.x * speed, 0, common._joystickPos.y * speed}, engine::Space::Self);
}

void PlayerControler::Capture() {
  const Common& common = Common::Instance();
  float radius = CaptureRadius(common._bodySize, common._isMagnet);
  // The mask limits the query to the "Obstacle" layer, so an object moved to the captured layer is
  // no longer returned by it.
  for (engine::Collider* c : engine::Physics::OverlapSphere(transform()->position(), radius, obstacleMask_)) {
    auto* obstacle = c->gameObject()->GetComponentInParent<ObstaclesCtrl>();
    // Query order decides: the first obstacle too big stops the scan until the next frame.
    if (obstacle && static_cast<float>(obstacle->_bodySize) > common._bodySize) break;
    auto* body = c->gameObject()->GetComponentInParent<engine::Rigidbody>();
    // Several colliders can share one body; the check keeps that body on the list once.
    if (!body || IsVictim(body)) continue;
    victims.emplace_back(body);
    // The layer is the ticket for OnTriggerEnter, which ignores anything not on it.
    c->gameObject()->SetLayer(kCapturedLayer);
    // A kinematic body ignores forces, so FixedUpdate could not pull it in without this.
    body->SetIsKinematic(false);
  }
}

bool PlayerControler::IsVictim(const engine::Rigidbody* body) const {
  return std::any_of(victims.begin(), victims.end(), [body](const auto& v) { return v.get() == body; });
}

void PlayerControler::RemoveVictim(const engine::Rigidbody* body) {
  auto it = std::find_if(victims.begin(), victims.end(), [body](const auto& v) { return v.get() == body; });
  // A body that is not listed is simply ignored, so callers need not check first.
  if (it != victims.end()) victims.erase(it);
}

void PlayerControler::FixedUpdate() {
  const Common& common = Common::Instance();
  if (!common._isGame) return;
  engine::Vector3 hole = transform()->position();
  float s = common._bodySize;
  float step = engine::Time::fixedDeltaTime();
  // The fixed step is already multiplied in here, and VelocityChange disregards mass, so light and
  // heavy obstacles gain the same speed.
  float pull = static_cast<float>(common._downSpeed) * step;
  for (const auto& ref : victims) {
    engine::Rigidbody* body = ref.get();
    if (!body) continue;
    engine::Vector3 p = body->position();
    float dx = hole.x - p.x, dz = hole.z - p.z;
    // Distance is measured on the ground plane and kept squared, so it is compared with s * s
    // without a root.
    float d2 = dx * dx + dz * dz;
    engine::Vector3 down{0, -pull * 3, 0};
    if (common._isMagnet) {
      // With the magnet there are three zones. At size 4, a squared distance above 2 * 16 + 5 = 37
      // lets the body go, from there down to 16 it is drawn towards the hole, and within 16 it is
      // pulled down.
      if (d2 > 2 * s * s + 5) {
        // Only marked here, because erasing from victims inside this loop would invalidate the
        // iteration; ReleaseMarked does it afterwards.
        victimsRemove.push_back(ref);
      } else if (d2 > s * s) {
        body->AddForce((hole - p).normalized() * (pull * 0.2f), engine::ForceMode::VelocityChange);
      } else {
        body->AddForce(down, engine::ForceMode::VelocityChange);
      }
    } else if (d2 < s * s) {
      // Without the magnet a body outside the hole's radius gets no force but stays a victim, and
      // sinks once the hole is over it.
      body->AddForce(down, engine::ForceMode::VelocityChange);
    }
  }
  ReleaseMarked();
}

void PlayerControler::ReleaseMarked() {
  for (const auto& ref : victimsRemove) {
    engine::Rigidbody* body = ref.get();
    if (!body) continue;
    RemoveVictim(body);
    body->gameObject()->SetLayer(kReleasedLayer);
    // Capture changed the layer of the collider's own object, which may sit below the body, so the
    // children have to be put back as well.
    for (engine::Collider* c : body->GetComponentsInChildren<engine::Collider>(true))
      c->gameObject()->SetLayer(kReleasedLayer);
  }
  victimsRemove.clear();
}

void PlayerControler::OnTriggerEnter(engine::Collider* other) {
  if (other->gameObject()->layer() != kCapturedLayer) return;
  Swallow(other);
}

void PlayerControler::Swallow(engine::Collider* other) {
  int kind = PathData::GetEatArrIndexByTag(other->gameObject()->tag());
  // The kind indexes both the obstacle records and the ammunition lists, so a tag without a kind
  // or a record stops here, before its id is noted.
  if (kind < 0 || kind >= static_cast<int>(_obstacleses.size())) return;
  uint64_t id = other->gameObject()->GetInstanceID();
  if (std::find(swallowed_.begin(), swallowed_.end(), id) != swallowed_.end()) return;
  swallowed_.push_back(id);
  // After the end of the run the object only leaves the field: the score and the ammunition of the finishing
  // stage stay as the run left them.
  if (isRunOver) return;
  AddScore(static_cast<float>(_obstacleses[static_cast<size_t>(kind)]->experience));
  // Each swallow adds one entry to its kind's list, so the list's length is what the run collected
  // of that kind.
  Common::Instance()._obstacleArr[static_cast<size_t>(kind)].push_back(1);
  SoundMgr::Instance()->play_one_shot(PathData::GetObstacleSoundByEatArrIndex(kind), false);
}

void PlayerControler::OnTriggerExit(engine::Collider* other) {
  // Leaving the trigger at or above ground level means the object slipped out sideways; only one
  // that has sunk below zero is taken off the field.
  if (other->transform()->position().y >= 0) return;
  other->gameObject()->SetActive(false);
  if (auto* body = other->gameObject()->GetComponentInParent<engine::Rigidbody>()) RemoveVictim(body);
}

void PlayerControler::AddScore(float amount) {
  float gain = ScoreGain(amount, GameLocalMgr::Instance().PowerLevel());
  // Two sums run side by side: score counts from the last growth step and fills the ring, outScore
  // is the whole run and decides the thresholds.
  score += gain;
  outScore += gain;
  // Cleared for each gain, so one swallow can grow the hole by at most one step, however large it
  // is.
  sizeUp = false;
  // Growth comes before the popup, which therefore already uses the new size for its scale and
  // height.
  CheckSize();
  ShowScorePopup(gain);
  EventMgr::Instance()->Emit(EventName::updateGameProgress, outScore);
  Common& common = Common::Instance();
  ++common._levelCurChild;
  // Checked last, so the final swallow is fully scored and reported before the run ends.
  if (common._levelCurChild >= common._levelMaxChild) gameOver("True");
}

void PlayerControler::ShowScorePopup(float gain) {
  if (!scoreIndicator || !playerCanvas) return;
  engine::GameObject* popup = engine::Object::Instantiate(*scoreIndicator, playerCanvas.get());
  float k = _TMPSizeArr[static_cast<size_t>(SizeIndex(Common::Instance()._bodySize))];
  popup->transform()->SetLocalScale(popup->transform()->localScale() * k);
  if (auto* text = popup->GetComponent<engine::Text>()) text->SetText("+" + FormatFloatGeneral(gain));
  // The popup may be destroyed with its canvas before the one-second tween completes; the Ref then
  // tests false and nothing is destroyed twice.
  engine::Ref<engine::GameObject> alive(popup);
  engine::DOMoveY(popup->transform(), Common::Instance()._bodySize * 5, 1.0f).OnComplete([alive] {
    if (alive) engine::Object::Destroy(alive.get());
  });
}

void PlayerControler::CheckSize() {
  const int rows = static_cast<int>(_holeLevels.size());
  // sizeLevel is the row of the next threshold and the row before it is the start of the step, so
  // both indices must lie inside the table.
  if (sizeLevel <= 0 || sizeLevel >= rows) {
    // Past the last threshold: the hole stays as it is and the ring stays full.
    if (imageMat) imageMat->SetFloat("_Angle", 360);
    return;
  }
  float next = static_cast<float>(_holeLevels[static_cast<size_t>(sizeLevel)]->score);
  float step = next - static_cast<float>(_holeLevels[static_cast<size_t>(sizeLevel - 1)]->score);
  // With thresholds 100 and 250 the step is 150, so a score of 75 turns the ring to 180 degrees.
  // Equal thresholds would divide by zero and show a full ring instead.
  if (imageMat) imageMat->SetFloat("_Angle", step > 0 ? score / step * 360 : 360);
  if (sizeUp || outScore < next) return;
  SoundMgr::Instance()->play_one_shot(SoundName::gameAddTunShiKou, false);
  sizeUp = true;
  ++sizeLevel;
  Common::Instance()._bodySize += 1;
  // Points beyond the threshold are dropped from the ring's sum but remain in outScore, so they
  // still count towards the next size.
  score = 0;
  RefreshScale();
}

void PlayerControler::RefreshScale() {
  float s = Common::Instance()._bodySize;
  camera_.ZoomTo(_CameraPosArr[static_cast<size_t>(SizeIndex(s))], s);
  // Width and depth follow the size (6 by 6 at size 2), while the height stays as it was.
  if (detector2) detector2->SetSize({s * 3, detector2->size().y, s * 3});
  for (const auto& rim : colliders) {
    if (!rim) continue;
    engine::Vector3 c = rim->center();
    // Only the direction of the old centre is used, so repeated calls do not pile up. At size 2
    // the distance is (1 + 50) * 1.02 = 52.02.
    rim->SetCenter(c.normalized() * (s * 0.5f + 50) * (s / 100 + 1));
  }
  if (imageMat) imageMat->SetFloat("_Angle", 0);
}

void PlayerControler::gameOver(const std::string& result) {
  // A run ends once: a late swallow of the last object must not start a second finishing stage.
  if (isRunOver) return;
  isRunOver = true;
  timeBar_.StopPulse();
  Common& common = Common::Instance();
  // Stops Update and FixedUpdate from working on the run; trigger callbacks still arrive and rely
  // on isRunOver.
  common._isGame = false;
  common._isMagnet = false;
  common._isaddSpeed = false;
  if (Effect_Magnet) Effect_Magnet->gameObject()->SetActive(false);
  if (Effect_AddSpeed) Effect_AddSpeed->gameObject()->SetActive(false);
  // Stored before the event goes out, so its listeners can read the final score.
  common._curGameScore = outScore;
  EventMgr::Instance()->Emit(EventName::gameOver, result);
}

MAW_COMPONENT(PlayerControler) {
  // The names given here identify the fields to the component registry, so renaming a member does
  // not require changing its string.
  c.Field("_Camera", &PlayerControler::_Camera)
      .Field("visuals", &PlayerControler::visuals)
      .Field("playerCanvas", &PlayerControler::playerCanvas)
      .Field("scoreIndicator", &PlayerControler::scoreIndicator)
      .Field("colliders", &PlayerControler::colliders)
      .Field("detector1", &PlayerControler::detector1)
      .Field("detector2", &PlayerControler::detector2)
      .Field("Effect_Magnet", &PlayerControler::Effect_Magnet)
      .Field("Effect_AddSpeed", &PlayerControler::Effect_AddSpeed)
      .Field("DirectionRing", &PlayerControler::DirectionRing)
      .Field("Text_MaxTime", &PlayerControler::Text_MaxTime)
      .Field("imageMat", &PlayerControler::imageMat)
      .Field("TimeBarMat", &PlayerControler::TimeBarMat)
      .Field("TimeBar", &PlayerControler::TimeBar)
      .Field("score", &PlayerControler::score)
      .Field("outScore", &PlayerControler::outScore)
      .Field("sizeLevel", &PlayerControler::sizeLevel)
      .Field("sizeUp", &PlayerControler::sizeUp)
      .Field("speed", &PlayerControler::speed)
      .Field("isStretchCamera", &PlayerControler::isStretchCamera)
      .Field("_CameraPosArr", &PlayerControler::_CameraPosArr)
      .Field("_Hole_SpeedArr", &PlayerControler::_Hole_SpeedArr)
      .Field("_TMPSizeArr", &PlayerControler::_TMPSizeArr)
      .Field("victims", &PlayerControler::victims)
      .Field("victimsRemove", &PlayerControler::victimsRemove)
      .Field("_GameTime", &PlayerControler::_GameTime)
      .Field("isRunOver", &PlayerControler::isRunOver);
}

}  // namespace classic
