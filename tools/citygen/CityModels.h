#pragma once
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "CitySource.h"
#include "Content.h"

namespace tools::citygen {

using ojson = nlohmann::ordered_json;

// Paths of the generated resources (without extension), as the game and the levels refer to them.
std::string MaterialPath(const std::string& color);
// Props: one template; houses and walkers: one per variant (variant empty for props).
std::string VictimTemplatePath(const VictimKind& v, const std::string& variant);

using levelgen::Vec;

// A victim template: a kinematic body on "Obstacle", the box collider fitted around the parts and lifted onto
// the ground, "RigPos" at the box centre, the victim component of the kind with its table row.
ojson VictimTemplate(const VictimKind& v, int row, const Variant* variant);
// The radius of the circle around a victim's origin that holds its footprint.
double FootprintRadius(const VictimKind& v);
// A skin model: SkinCtrl (and SkinRotate when it spins), the pieces around the rim, a heading marker when it
// does not spin.
ojson SkinTemplate(const Skin& s, int index);
ojson MaterialFile(const std::string& hex);

}  // namespace tools::citygen
