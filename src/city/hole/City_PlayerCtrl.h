#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "city/hole/HoleGrowth.h"
#include "city/hole/PlayerBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class AudioSource;
class BoxCollider;
class Camera;
class Material;
class Rigidbody;
class SphereCollider;
class Template;
class Transform;
}  // namespace engine

namespace City {

class SkinCtrl;

// The player's hole in a City match, on "Player" under the player root. Steered by "CheckDir"; pulls in the
// victims its size level allows, grows through the size levels as it scores, swallows smaller AI holes and can
// be swallowed by bigger ones. It acts only while Common.isGame is true; its size level is Common.bodySize.
class City_PlayerCtrl : public PlayerBase {
 public:
  static constexpr int kLevels = HoleGrowth::kLevels;

  float score = 0;
  float subScore = 0;
  int kill = 0;
  std::string name = "玩家";
  bool sizeUp = false;
  float speed = 7;
  engine::Vector3 moveDir;
  engine::Vector3 lookDir{0, 0, 1};

  engine::Ref<engine::SphereCollider> bodyColl;
  engine::Ref<engine::BoxCollider> eatColl;
  engine::Ref<engine::SphereCollider> detector;
  engine::Ref<engine::SphereCollider> eatAIColl;
  std::shared_ptr<engine::Material> imageMat;
  // Set in the template: the ground pieces around the opening, the object that follows the hole, the score
  // pop-up, the world-space name canvas and the screen canvas of the off-screen arrows.
  std::vector<engine::Ref<engine::BoxCollider>> colliders;
  engine::Ref<engine::Transform> playerColl;
  std::shared_ptr<engine::Template> scoreIndicator;
  engine::Ref<engine::Transform> playerCanvas;
  engine::Ref<engine::Transform> arrowCanvas;

  engine::Ref<engine::Rigidbody> rigidbody;
  engine::Ref<engine::Transform> visuals;
  engine::Ref<engine::Transform> directionRing;
  engine::Ref<engine::Transform> skinTrans;
  engine::Ref<SkinCtrl> skinCtrl;
  engine::Ref<engine::Camera> playerCamera;
  engine::Ref<engine::Camera> dieCamera;
  std::array<engine::Vector3, kLevels> cameraPosArr{};
  std::array<float, kLevels> holeSpeedArr{};
  std::array<float, kLevels> tmpSizeArr{};
  engine::Ref<engine::Text> nameTxt;
  std::vector<engine::Ref<engine::Rigidbody>> victims;
  bool canPlaySound = true;
  float canPlayTime = 0.13f;
  float timer = 0;
  engine::Ref<engine::AudioSource> moveSource;

  int BodySize() const override;
  void SetBodySize(int v) override;
  float SubScore() const override { return subScore; }
  void SetSubScore(float v) override { subScore = v; }
  const std::string& Name() const override { return name; }
  void SetName(const std::string& v) override;
  engine::Text* NameTxt() const override { return nameTxt.get(); }
  void SetNameTxt(engine::Text* v) override;
  int Kill() const { return kill; }
  engine::Camera* PlayerCamera() const { return playerCamera.get(); }

  void EatVictim(VictimBase* victim) override;
  void RemoveVictim(engine::Collider* collider) override;
  void EatPlayer() override;
  void BePlayerEaten() override;
  void OnRevive() override;

  // Progress ring from the score; one level up when the score reaches the level's threshold.
  void CheckSize();
  // The growth effects of the current level: sound, zoom, collider sizes, ground pieces, name label.
  void RefreshScale();
  void ShowIndicator(const std::string& text);
  // Linear from targetMin to targetMax at curLev / maxLev (clamped to 0..1), truncated to an int.
  static int GetSizeByLev(int curLev, int maxLev, float targetMin, float targetMax);
  // The hole of a player root (its child "Player"), or null.
  static City_PlayerCtrl* OfRoot(engine::Transform* root);
  // The preview of the menus: the visuals at (2, 1, 2).
  void MainUIScale();
  // One level up without a score check (the size test panel).
  void TestUpLev();
  void OnUpdateSkin();
  void OnCheckDir(engine::Vector2 direction);
  void OnGameOver();
  // Stops the movement sound if it plays.
  void CutNoise();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void FindParts();
  void FillTables();
  void ResetState();
  void SetListening(bool on);
  void LevelUp();
  void PullInSearch();
  void MoveStep(float dt);
  void OnReviveEvent() { OnRevive(); }

  // The layers of the pull-in search, looked up once.
  int obstacleMask_ = 0;
  int victimLayer_ = -1;
};

}  // namespace City
