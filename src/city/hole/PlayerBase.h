#pragma once
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Collider;
class Text;
}  // namespace engine

namespace City {

class VictimBase;

// What the player's hole and the AI holes share: a size level, a match score for the ranking, a name and its
// label (whose colour is the hole's colour in the ranking displays), and the swallow hooks.
class PlayerBase : public engine::Component {
 public:
  virtual int BodySize() const = 0;
  virtual void SetBodySize(int v) = 0;
  virtual float SubScore() const = 0;
  virtual void SetSubScore(float v) = 0;
  virtual const std::string& Name() const = 0;
  virtual void SetName(const std::string& v) = 0;
  virtual engine::Text* NameTxt() const = 0;
  virtual void SetNameTxt(engine::Text* v) = 0;

  // The hole swallowed a victim.
  virtual void EatVictim(VictimBase* victim) = 0;
  // A swallowed victim's collider left the hole below the ground.
  virtual void RemoveVictim(engine::Collider* /*collider*/) {}
  // The hole swallowed another hole.
  virtual void EatPlayer() {}
  // The hole was swallowed.
  virtual void BePlayerEaten() {}
  // The hole is brought back (the player's only).
  virtual void OnRevive() {}
};

}  // namespace City
