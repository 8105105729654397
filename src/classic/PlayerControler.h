#pragma once
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Sequence.h"
#include "shell/ConfigRecords.h"

namespace engine {
class BoxCollider;
class Camera;
class Material;
class Rigidbody;
class SphereCollider;
class Template;
class Text;
class Transform;
}  // namespace engine

namespace classic {

// The player's hole on "PlayerRoot": its camera, body visuals, ring, time bar and triggers. This class holds the
// hole's state and puts it back for each run (Restart); moving, capturing, pulling, swallowing, growing and the
// camera moves are added on top of it.
class PlayerControler : public engine::Component {
 public:
  PlayerControler() { DisableFrameHooks(); }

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

  // Start of a run: timed sequences stopped, hole back at the centre, score and growth reset, camera, ring
  // and time bar back to their start.
  void Restart();

  // Index into the per-size tables: the hole size truncated, within 0-11.
  static int SizeIndex(float bodySize);

 protected:
  void Awake() override;

 private:
  void FindParts();
  void FillSizeTables();
};

}  // namespace classic
