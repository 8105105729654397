#pragma once
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

// A tween along a path of waypoints (DOPath / DOLocalPath). The path starts at the position the object has when
// the tween starts, then runs through the waypoints in order; the object moves at constant speed over the whole
// length (the time on each segment is proportional to its length; the ease shapes progress along the path).
// With SetRelative the waypoints are offsets from the start position. With SetSpeedBased the duration is read
// as units per second.
class PathTweener : public TweenSettings<PathTweener> {
 public:
  PathTweener() = default;
  explicit PathTweener(std::shared_ptr<tweening::TweenCore> core) : TweenSettings(std::move(core)) {}

  // closePath: after the last waypoint the path returns to its start. lockPosition: these axes keep their start
  // value (e.g. Y for walkers on the ground). lockRotation: while facing the path, the Euler angle about these
  // axes keeps its start value (e.g. X: no pitching).
  PathTweener& SetOptions(bool closePath, AxisConstraint lockPosition = AxisConstraint::None,
                          AxisConstraint lockRotation = AxisConstraint::None);
  // Faces the direction of travel: forward points at the path position lookAhead (a fraction of the whole path,
  // 0..1) further on, with up as the up direction.
  PathTweener& SetLookAt(float lookAhead = 0.01f, Vector3 up = Vector3::up());
  // Total length of the path, known once the tween has started (0 before).
  float PathLength() const;
};

}  // namespace engine
