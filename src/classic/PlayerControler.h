#pragma once
#include <any>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "classic/HoleCamera.h"
#include "classic/HoleTimeBar.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "foundation/ConfigRecords.h"

namespace engine {
class BoxCollider;
class Camera;
class Collider;
class Material;
class Rigidbody;
class SphereCollider;
class Template;
class Text;
class Transform;
}  // namespace engine

namespace classic {

// The player's hole on "PlayerRoot". While a run is on it moves by the joystick, counts the time down, captures
// the obstacles within reach that fit, pulls them in and scores what drops through; it grows a step whenever the
// run's score passes the next HoleLevel threshold, and ends the run once ("gameOver") when the time is up or the
// layout is cleared. Its camera (zoomed out as the hole grows, widened on request, swung down at the end of the
// run before the finishing stage starts) and its time bar are helpers it owns; it keeps their fields.
class PlayerControler : public engine::Component {
 public:
  // Physics layers: captured obstacles are moved to kCapturedLayer, released ones back to kReleasedLayer.
  static constexpr int kReleasedLayer = 9;
  static constexpr int kCapturedLayer = 10;

  // Set up in the template.
  engine::Ref<engine::Camera> _Camera;
  engine::Ref<engine::Transform> visuals;
  engine::Ref<engine::Transform> playerCanvas;
  std::shared_ptr<engine::Template> scoreIndicator;
  std::vector<engine::Ref<engine::BoxCollider>> colliders;
  engine::Ref<engine::SphereCollider> detector1;
  engine::Ref<engine::BoxCollider> detector2;

  // Found at creation by their names.
  engine::Ref<engine::Transform> Effect_Magnet;
  engine::Ref<engine::Transform> Effect_AddSpeed;
  engine::Ref<engine::Transform> DirectionRing;
  engine::Ref<engine::Text> Text_MaxTime;
  std::shared_ptr<engine::Material> imageMat;
  std::shared_ptr<engine::Material> TimeBarMat;
  engine::Ref<engine::Transform> TimeBar;

  // Run state.
  float score = 0;
  float outScore = 0;
  int sizeLevel = 1;
  bool sizeUp = false;
  float speed = 0;
  bool isStretchCamera = false;
  std::array<engine::Vector3, 12> _CameraPosArr{};
  std::array<float, 12> _Hole_SpeedArr{};
  std::array<float, 12> _TMPSizeArr{};
  std::vector<engine::Ref<engine::Rigidbody>> victims;
  std::vector<engine::Ref<engine::Rigidbody>> victimsRemove;
  std::vector<std::shared_ptr<const HoleLevel>> _holeLevels;
  std::vector<std::shared_ptr<const Obstacles>> _obstacleses;
  engine::Sequence _sequence;
  float _GameTime = 0;
  // The run has ended (gameOver ran); Restart clears it. A run ends once, and what drops in afterwards is taken
  // off the field without counting.
  bool isRunOver = false;

  // Start of a run: timed sequences stopped, hole back at the centre, score and growth reset, camera, ring
  // and time bar back to their start.
  void Restart();

  // Index into the per-size tables: the hole size truncated, within 0-11.
  static int SizeIndex(float bodySize);
  // How far the hole captures: its size, or with the magnet 2 up to size 1 and size squared above.
  static float CaptureRadius(float bodySize, bool magnet);
  // Points of a swallow worth amount at a power level: 10 % more per level.
  static float ScoreGain(float amount, int powerLevel);

  void AddScore(float amount);
  void CheckSize();
  void RefreshScale();
  void subtractTimer();
  void updateGameTimer();
  void stretchCamera();
  void runCamera();
  void gameOver(const std::string& result);
  void updateHoleSkin(int index);
  // Builds the time-bar pulse, paused.
  void setTween();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider* other) override;
  void OnTriggerExit(engine::Collider* other) override;

 private:
  void FindParts();
  void FillSizeTables();
  void SetListening(bool on);
  void Move();
  void Capture();
  void Swallow(engine::Collider* other);
  void ShowScorePopup(float gain);
  void ReleaseMarked();
  bool IsVictim(const engine::Rigidbody* body) const;
  void RemoveVictim(const engine::Rigidbody* body);

  void OnUpdateGameBody(const std::string& event_name, const std::any& udata);
  void OnStretchCamera(const std::string& event_name, const std::any& udata);
  void OnRunCamera(const std::string& event_name, const std::any& udata);
  void OnUpdateHoleSkin(const std::string& event_name, const std::any& udata);

  // Objects already swallowed this run: an object passing both triggers counts once.
  std::vector<uint64_t> swallowed_;
  int obstacleMask_ = 0;
  // They move the fields above.
  HoleCamera camera_{*this, {_Camera, visuals, Effect_Magnet, Effect_AddSpeed, isStretchCamera}};
  HoleTimeBar timeBar_{*this, {TimeBar, Text_MaxTime, TimeBarMat, _sequence}};
};

}  // namespace classic
