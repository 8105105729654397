#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "Source.h"

namespace tools::levelgen {

using ojson = nlohmann::ordered_json;

// [x, y, z] rounded to decimals.
ojson Vec(const Vec3& v, int decimals = 3);
// "Materials/<owner>_<colour name>".
std::string MaterialPath(const std::string& owner, const std::string& color);
ojson MaterialFile(const std::string& color, const char* shader = "Maw/Lit");
// A flat quad on the ground drawn with material (a quad faces -Z; turned 90 degrees about X it faces up), sx by
// sz across.
ojson FlatQuad(const std::string& name, const std::string& material, Vec3 position, double sx, double sz);
// The visual's parts as children; materials are "<owner>_<colour name>".
ojson Parts(const Visual& v, const std::string& owner);

// What a visual scaled by s and lifted onto the floor looks like from outside: its box and the lift.
struct Placement3D {
  Vec3 center;  // collider centre in the object's space
  Vec3 size;
  double lift = 0;
  double scale = 1;
};
Placement3D Fit(const Visual& v, double scale);
// Radius of the circle about the object's origin that holds its footprint at any turn.
double FootprintRadius(const Placement3D& p);
// A child "Visual" holding the parts, lifted and scaled as placed.
ojson VisualChild(const Visual& v, const std::string& owner, const Placement3D& p);

}  // namespace tools::levelgen
