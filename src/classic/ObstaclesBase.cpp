/*
 * Prepares an obstacle in Awake: it fetches the body, moves the centre of mass to the marker child
 * and copies the needed hole size from the config row. _index must be set before Awake, since the
 * size is not read again here.
 */
#include "classic/ObstaclesBase.h"

#include "classic/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace classic {

void ObstaclesBase::Awake() {
  _rigidbody = GetComponent<engine::Rigidbody>();
  // Without the marker the body's centre of mass is left alone; without a body the marker is only
  // stored.
  RigPos = transform()->Find("RigPos");
  if (!RigPos)
    engine::Debug::LogWarning("Obstacle '" + gameObject()->path() + "' has no child \"RigPos\"");
  else if (_rigidbody)
    _rigidbody->SetCenterOfMass(RigPos->localPosition());
  if (auto row = Common::Instance().GetObstaclesRow(_index)) {
    _bodySize = row->size;
  } else {
    // Content fault: keep the obstacle on the field but out of every hole's reach.
    _bodySize = kUncapturable;
    engine::Debug::LogError("Obstacle '" + gameObject()->path() + "': kind " + std::to_string(_index) +
                            " has no Obstacles row");
  }
}

MAW_COMPONENT(ObstaclesBase) {
  c.Field("_index", &ObstaclesBase::_index)
      .Field("_rigidbody", &ObstaclesBase::_rigidbody)
      .Field("RigPos", &ObstaclesBase::RigPos)
      .Field("_bodySize", &ObstaclesBase::_bodySize);
}

}  // namespace classic
