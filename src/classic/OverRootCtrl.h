#pragma once
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace classic {

// The over stage on "OverRoot": the bonus track that follows a Track run. The track's 153 units stand for the
// level's target; the run's score rolls the hole from the point banked by earlier runs to the new total while it
// shoots the swallowed items ahead, smashes what stands on the track and lights the numbered panels it passes
// (the highest is the reward multiplier step). Reaching the target rolls it on to the chest and passes the level.
class OverRootCtrl : public engine::Component {
 public:
  static constexpr float kTrackLength = 153;
  static constexpr float kFullRunSeconds = 10;
  static constexpr float kPlayerHeight = 0.51f;
  static constexpr float kSteerLimit = 5;
  static constexpr float kRayLength = 11;
  static constexpr int kPanels = 15;
  static constexpr float kChestZ = 170;

  engine::Ref<engine::Transform> _groundRoot;
  engine::Ref<engine::Transform> _player;
  engine::Ref<engine::Transform> _bulletRoot;
  engine::Ref<engine::Transform> _nextRoot;
  engine::Ref<engine::Transform> _obj_Diamond;
  engine::Ref<engine::Transform> _obj_NextObj;
  engine::Ref<engine::Camera> _camera;
  bool isInit = false;
  bool isDown = false;
  float runTimer = 0;
  float lastPosX = 0;
  engine::Vector3 runPos;
  engine::Vector3 addPos;
  std::array<engine::Color, kPanels> colorArr{};
  int curIndex = 0;
  float curTimer = 0;
  float outTimer = 0;
  int EatArrIndex = 0;

  // Panels back to white, the track's objects back, the camera at its place (when the level is passed).
  void ResetPanel();
  // Called by the level root on "overGameStart", after it has shown the over root.
  void init();
  // One shot of the current kind (or the move to the next kind when it has none left).
  void Fire();

  // Where a banked score stands on the track: the fraction of the target, at most 1 (1 without a target).
  static float TrackFraction(float banked, float target);
  // The multiplier panel under a track position: the position in tens to the nearest whole.
  static int PanelAt(float z);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void FindParts();
  void UpdatePointer();
  engine::Coroutine MoveTo(engine::Vector3 to, float duration);
  void SmashAhead();
  void updateCurPanel();
  void SetPanelColor(int segment, engine::Color color);
  void FollowWithCamera();
  void Finish();
  engine::Coroutine Reached();
  engine::Coroutine Missed();
  engine::Vector2 HoleOnCanvas() const;

  bool reached_ = false;
  int breakableMask_ = 0;
};

}  // namespace classic
