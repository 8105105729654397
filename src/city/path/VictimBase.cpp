#include "city/path/VictimBase.h"

#include "city_foundation/Common.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"

namespace City {

void VictimBase::Awake() {
  rigidbody = GetComponent<engine::Rigidbody>();
  rigPos = transform()->Find("RigPos");
  // Id() is virtual, so the subclass's id must be set before Awake runs. Without a row, bodySize
  // keeps its earlier value.
  if (const Data::Victim* row = Common::Inst().VictimRow(Id())) {
    bodySize = row->size;
  } else {
    engine::Debug::LogWarning("VictimBase: " + gameObject()->path() + " has no victim table row " + std::to_string(Id()));
  }
  if (rigPos && rigidbody) rigidbody->SetCenterOfMass(rigPos->localPosition());
}

MAW_COMPONENT_NAMED(VictimBase, "City.VictimBase") {
  // The class has pure virtual methods, so it cannot be created by itself.
  c.NoFactory()
      .Field("IsSignEat", &VictimBase::isSignEat)
      .Field("rigidbody", &VictimBase::rigidbody)
      .Field("rigPos", &VictimBase::rigPos)
      .Field("bodySize", &VictimBase::bodySize);
}
MAW_COMPONENT_NAMED(Victim, "City.Victim") { c.Base<VictimBase>().Field("id", &Victim::id); }

}  // namespace City
