/*
 * Plays the over stage, where the hole runs down a track as far as the banked score plus this
 * run's score carries it. init works out start, end, duration and firing interval, and the first
 * press starts MoveTo. Each frame of the run then smashes obstacles ahead, fires the swallowed
 * items and lights the panel reached. Finish continues with Reached or Missed, which save through
 * LevelResult and show the results. The swallowed items are taken out of Common's lists as they
 * are fired.
 */
#include "classic/OverRootCtrl.h"

#include <algorithm>
#include <cmath>

#include "classic/BossPlayerCtrl.h"
#include "classic/Common.h"
#include "classic/FindPart.h"
#include "classic/LevelResult.h"
#include "classic/PathData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/RenderSettings.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Template.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "foundation/EventMgr.h"
#include "foundation/EventName.h"
#include "foundation/GameLocalMgr.h"
#include "foundation/SoundMgr.h"
#include "foundation/SoundName.h"
#include "resources/ABPageMgr.h"

namespace classic {

namespace {

// Entry k - 1 is the colour of panel k; Awake copies the table to colorArr.
constexpr std::array<engine::Color, OverRootCtrl::kPanels> kPanelColors{{
    {0.25f, 1, 1, 1}, {0.37f, 1, 1, 1}, {0.44f, 1, 1, 1}, {0.56f, 1, 1, 1}, {0.7f, 0.84f, 1, 1},
    {0.8f, 0.8f, 1, 1}, {0.87f, 0.8f, 1, 1}, {1, 0.75f, 1, 1}, {1, 0.67f, 1, 1}, {1, 0.65f, 1, 1},
    {1, 0.64f, 1, 1}, {1, 0.7f, 1, 1}, {0.73f, 0.87f, 1, 1}, {0.78f, 0.78f, 1, 1}, {0.87f, 0.68f, 1, 1},
}};

// Panel k lies on track segment k + 2.
constexpr int kFirstPanelSegment = 2;
// Segments before this one carry nothing to smash.
constexpr int kFirstObstacleSegment = 3;

}  // namespace

// Share of the track that a score covers: 30 of 120 gives 0.25, and 150 of 120 is capped at 1. A
// target of zero or less, or one that is not a number, counts as reached and avoids the division.
float OverRootCtrl::TrackFraction(float banked, float target) {
  if (!(target > 0)) return 1;
  return std::min(banked / target, 1.0f);
}

// Ten units of track make one panel: z 34 gives 3.
int OverRootCtrl::PanelAt(float z) { return Common::Round(z / 10, 0); }

void OverRootCtrl::Awake() {
  breakableMask_ = engine::LayerMask::GetMask({"Breakable"});
  FindParts();
  colorArr = kPanelColors;
  ResetPanel();
}

void OverRootCtrl::FindParts() {
  engine::Transform* self = transform();
  _groundRoot = FindPart(self, "GroundRoot", "OverRootCtrl");
  _player = FindPart(self, "Player", "OverRootCtrl");
  _bulletRoot = FindPart(self, "BulletRoot", "OverRootCtrl");
  _nextRoot = self->Find("NextRoot");  // its two parts below say it when it is missing
  _obj_Diamond = FindPart(self, "NextRoot/Obj_Diamond", "OverRootCtrl");
  _obj_NextObj = FindPart(self, "NextRoot/Obj_NextObj", "OverRootCtrl");
  if (engine::Transform* cam = FindPart(self, "Camera", "OverRootCtrl"))
    _camera = cam->gameObject()->GetComponent<engine::Camera>();
}

// A segment out of range, without a "Panel" child or without a material is passed over, so callers
// need not check.
void OverRootCtrl::SetPanelColor(int segment, engine::Color color) {
  if (!_groundRoot || segment < 0 || segment >= _groundRoot->childCount()) return;
  engine::Transform* panel = _groundRoot->GetChild(segment)->Find("Panel");
  auto* renderer = panel ? panel->gameObject()->GetComponent<engine::Renderer>() : nullptr;
  if (renderer && renderer->sharedMaterial()) renderer->material()->SetColor(color);
}

// Puts the track back to its unplayed look. Awake and Reached call it; Missed does not, so the lit
// panels and curIndex carry over to the next try, which starts from the banked distance.
void OverRootCtrl::ResetPanel() {
  curIndex = 0;
  if (_camera) {
    _camera->transform()->SetLocalPosition({0, 15, -20});
    _camera->transform()->SetLocalRotation(engine::Quaternion::Euler(30, 0, 0));
  }
  if (!_groundRoot) return;
  // The last child is left out: it is neither shaded nor searched for obstacles.
  for (int i = 0; i + 1 < _groundRoot->childCount(); ++i) {
    // Odd segments a shade darker; the shade leaves the panel opaque.
    float shade = i % 2 == 1 ? 0.9f : 1.0f;
    SetPanelColor(i, {shade, shade, shade, 1});
    if (i < kFirstObstacleSegment) continue;
    if (engine::Transform* things = _groundRoot->GetChild(i)->Find("ObstacleRoot"))
      for (engine::Transform* t : things->children()) t->gameObject()->SetActive(true);
  }
}

// Prepares a run without starting it. With a target of 200, 50 banked and 100 scored, the hole
// starts at 0.25 of the track, ends at 0.75 and takes half of kFullRunSeconds.
void OverRootCtrl::init() {
  isInit = false;
  isDown = false;
  EatArrIndex = 0;
  // The steering offset of an earlier stage would make the hole jump sideways on its first frame.
  addPos = {0, 0, 0};
  engine::RenderSettings::SetFog(true);

  if (_obj_Diamond) _obj_Diamond->SetLocalPosition({0, 2, 0});
  const GameLocalMgr& save = GameLocalMgr::Instance();
  const Common& common = Common::Instance();
  if (_obj_NextObj) {
    for (engine::Transform* t : _obj_NextObj->children()) t->gameObject()->SetActive(false);
    // The child's index is the number of the coming level; past the last level or the last child
    // nothing is shown.
    int next = save.OutLevel() + 1;
    if (save.OutLevel() < common._levelMaxNum - 1 && next < _obj_NextObj->childCount())
      _obj_NextObj->GetChild(next)->gameObject()->SetActive(true);
  }
  if (_player) BossPlayerCtrl::PlaySkin(_player->gameObject());

  float target = static_cast<float>(common.LevelExperience(save.OutLevel()));
  const float banked = TrackFraction(save.GameOverScore(), target);
  float p = TrackFraction(save.GameOverScore() + common._curGameScore, target);
  // The outcome is settled here, before the run; Finish only reads it.
  reached_ = p >= 1;
  if (_player) _player->SetLocalPosition({0, kPlayerHeight, banked * kTrackLength});
  FollowWithCamera();
  runPos = {0, kPlayerHeight, p * kTrackLength};
  // Only the new stretch is timed, so the speed is the same however much was banked.
  runTimer = (p - banked) * kFullRunSeconds;
  // The items are spread evenly over the run: 30 items in 3 seconds make one shot every 0.1
  // seconds.
  float items = 0;
  for (const auto& list : common._obstacleArr) items += static_cast<float>(list.size());
  // No items: no interval is ever reached (infinite, or not a number with no run either).
  outTimer = runTimer / items;
}

// Stays 20 behind the hole but keeps x at 0, so steering moves the hole across the view.
void OverRootCtrl::FollowWithCamera() {
  if (_camera && _player) _camera->transform()->SetLocalPosition({0, 15, _player->localPosition().z - 20});
}

void OverRootCtrl::Update() { UpdatePointer(); }

// The first press after init starts the run, and isInit keeps later presses from starting a second
// one. Those only steer.
void OverRootCtrl::UpdatePointer() {
  float x = engine::Input::mousePosition().x;
  if (engine::Input::GetMouseButtonDown(0)) {
    if (!isInit) {
      isInit = true;
      StartCoroutine(MoveTo(runPos, runTimer));
      EventMgr::Instance()->Emit(EventName::overInputDown);
    }
    isDown = true;
    // Taken at the press, so a drag counts from where the finger went down and not from where the
    // last one ended.
    lastPosX = x;
  } else if (isInit && isDown && engine::Input::GetMouseButton(0)) {
    // The pointer's way in pixels is scaled by the frame time: 30 pixels in a frame of 1/60 second
    // shift the hole by 0.5, within the steering limit.
    addPos.x = std::clamp(addPos.x + (x - lastPosX) * engine::Time::deltaTime(), -kSteerLimit, kSteerLimit);
    lastPosX = x;
  }
  if (engine::Input::GetMouseButtonUp(0)) isDown = false;
}

engine::Coroutine OverRootCtrl::MoveTo(engine::Vector3 to, float duration) {
  if (!_player) co_return;
  // The start is read once and addPos is added to each new point on the line, so the steering
  // offset does not pile up from frame to frame.
  engine::Vector3 from = _player->localPosition();
  for (float t = 0;;) {
    t += engine::Time::deltaTime();
    float f = t / duration;  // a run of no length finishes on its first frame
    _player->SetLocalPosition(engine::Vector3::Lerp(from, to, f) + addPos);
    FollowWithCamera();
    // The final frame places the hole and hands over; it no longer smashes, fires or lights a
    // panel.
    if (f >= 1) {
      Finish();
      co_return;
    }
    SmashAhead();
    updateCurPanel();
    co_await engine::NextFrame();
  }
}

// Casts a ray along the stage's forward from one unit above the hole, against the "Breakable"
// layer, trigger colliders included. The object hit is hidden, not destroyed, because ResetPanel
// shows it again for the next run.
void OverRootCtrl::SmashAhead() {
  engine::RaycastHit hit;
  engine::Vector3 from = _player->position() + engine::Vector3{0, 1, 0};
  if (engine::Physics::Raycast(from, transform()->forward(), hit, kRayLength, breakableMask_,
                               engine::QueryTriggerInteraction::Collide))
    hit.collider->gameObject()->SetActive(false);
}

void OverRootCtrl::updateCurPanel() {
  curTimer += engine::Time::deltaTime();
  if (curTimer >= outTimer) {
    // Starts from zero again, so a long frame fires once and does not catch up on missed shots.
    curTimer = 0;
    Fire();
  }
  if (curIndex >= kPanels) return;
  int k = std::min(PanelAt(_player->localPosition().z), kPanels);
  // Panels light only going forward; standing on the same one neither repeats the sound nor the
  // colour.
  if (k <= 0 || k <= curIndex) return;
  curIndex = k;
  Common::Instance().curIndex = k;
  SoundMgr::Instance()->play_one_shot(SoundName::Add_Multiple, false);
  // Panel 3, for example, is segment 5 and takes colorArr[2].
  SetPanelColor(k + kFirstPanelSegment, colorArr[static_cast<size_t>(k - 1)]);
}

// Fires one item, working through the kinds in index order. Once the last panel is reached nothing
// more is fired.
void OverRootCtrl::Fire() {
  if (curIndex >= kPanels || EatArrIndex < 0 || EatArrIndex >= kObstacleKindCount) return;
  auto& items = Common::Instance()._obstacleArr[static_cast<size_t>(EatArrIndex)];
  if (items.empty()) {
    // An empty kind uses up this shot and the next one tries the following kind. The index stops
    // at the last kind, so it stays valid for _obstacleArr.
    if (EatArrIndex < kObstacleKindCount - 1) ++EatArrIndex;
    return;
  }
  auto shot = ABPageMgr::Instance()->LoadABPageRes<engine::Template>(
      "prefabs", PathData::GetObstacleResNameByEatArrIndex(EatArrIndex));
  if (shot && _player) {
    engine::GameObject* go = engine::Object::Instantiate(*shot, _bulletRoot.get());
    go->transform()->SetPosition(_player->position() + engine::Vector3{0, 1, 0});
    if (auto* body = go->GetComponent<engine::Rigidbody>()) {
      // The random part is scaled as well: up to 550 sideways against 5000 forward and 2000 up.
      engine::Vector3 push = (go->transform()->forward() + engine::Vector3{engine::Random::Range(-0.11f, 0.11f), 0, 0}) * 5000 +
                             go->transform()->up() * 2000;
      body->AddForce(push);
    }
    engine::Object::Destroy(go, 1.0f);
  }
  // The item is spent even if its template did not load, so the firing cannot stall on it. It goes
  // before the event, so listeners find the lowered count.
  items.pop_back();
  EventMgr::Instance()->Emit(EventName::updateEatShow);
}

// The ending runs as its own coroutine because MoveTo, which calls this, returns right after.
void OverRootCtrl::Finish() {
  EventMgr::Instance()->Emit(EventName::overPanelOver);
  StartCoroutine(reached_ ? Reached() : Missed());
}

engine::Vector2 OverRootCtrl::HoleOnCanvas() const {
  // As the stage always did: the hole's local position read as a world point, seen by the stage camera.
  engine::Vector3 screen = _camera ? _camera->WorldToScreenPoint(_player->localPosition()) : engine::Vector3{};
  engine::Canvas* canvas = Common::Instance()._canvas.get();
  auto* rect = canvas ? engine::RectTransform::Of(canvas->transform()) : nullptr;
  // Starts as the screen point, which is also the result when there is no canvas to convert for.
  engine::Vector2 local{screen.x, screen.y};
  if (rect) engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, local, canvas->worldCamera(), local);
  return local;
}

// The waits follow the tweens they stand beside: 1.5 seconds for the roll, 0.5 for the chest, 2
// for the spin, so 4 seconds pass before the level is saved as passed.
engine::Coroutine OverRootCtrl::Reached() {
  // The camera's move and the roll run together; the chest sinks once the hole is under it.
  if (_camera) {
    engine::DOLocalMoveY(_camera->transform(), 10, 1.0f);
    engine::DOLocalRotate(_camera->transform(), engine::Vector3{15, 0, 0}, 1.0f);
  }
  engine::Vector3 end{0, _player->localPosition().y, kChestZ};
  engine::DOLocalMove(_player.get(), end, 1.5f);
  co_await engine::WaitSeconds(1.5f);
  if (_obj_Diamond) engine::DOLocalMoveY(_obj_Diamond.get(), -1, 0.5f);
  co_await engine::WaitSeconds(0.5f);
  EventMgr::Instance()->Emit(EventName::eatDiamond, HoleOnCanvas());
  // 1080 degrees are three full turns, so the object ends up facing as it began.
  if (_obj_NextObj)
    engine::DOLocalRotate(_obj_NextObj.get(), engine::Vector3{0, 1080, 0}, 2.0f, engine::RotateMode::FastBeyond360);
  co_await engine::WaitSeconds(2.0f);
  // The save comes before the result screen, so the new level number is in place when that opens.
  LevelResult::PassLevel(LevelModel::Boss);
  ResetPanel();
  LevelResult::ShowResults();
}

engine::Coroutine OverRootCtrl::Missed() {
  co_await engine::WaitSeconds(1.0f);
  // Banking moves the next start forward: 50 banked and 100 scored against a target of 200 let the
  // next run begin at 0.75 of the track.
  LevelResult::BankRun(Common::Instance()._curGameScore);
  LevelResult::ShowResults();
}

// reached_ and breakableMask_ are not registered; init and Awake work them out.
MAW_COMPONENT(OverRootCtrl) {
  c.Field("_groundRoot", &OverRootCtrl::_groundRoot)
      .Field("_player", &OverRootCtrl::_player)
      .Field("_bulletRoot", &OverRootCtrl::_bulletRoot)
      .Field("_nextRoot", &OverRootCtrl::_nextRoot)
      .Field("_obj_Diamond", &OverRootCtrl::_obj_Diamond)
      .Field("_obj_NextObj", &OverRootCtrl::_obj_NextObj)
      .Field("_camera", &OverRootCtrl::_camera)
      .Field("isInit", &OverRootCtrl::isInit)
      .Field("isDown", &OverRootCtrl::isDown)
      .Field("runTimer", &OverRootCtrl::runTimer)
      .Field("lastPosX", &OverRootCtrl::lastPosX)
      .Field("runPos", &OverRootCtrl::runPos)
      .Field("addPos", &OverRootCtrl::addPos)
      .Field("colorArr", &OverRootCtrl::colorArr)
      .Field("curIndex", &OverRootCtrl::curIndex)
      .Field("curTimer", &OverRootCtrl::curTimer)
      .Field("outTimer", &OverRootCtrl::outTimer)
      .Field("EatArrIndex", &OverRootCtrl::EatArrIndex);
}

}  // namespace classic
