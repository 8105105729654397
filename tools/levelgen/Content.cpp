#include "Content.h"

#include <cmath>

#include "JsonText.h"

namespace tools::levelgen {

ojson Vec(const Vec3& v, int decimals) {
  return ojson::array({Num(v.x, decimals), Num(v.y, decimals), Num(v.z, decimals)});
}

std::string MaterialPath(const std::string& owner, const std::string& color) { return "Materials/" + owner + "_" + color; }

ojson MaterialFile(const std::string& color, const char* shader) {
  ojson m;
  m["shader"] = shader;
  m["colors"] = {{"_Color", color}};
  return m;
}

ojson FlatQuad(const std::string& name, const std::string& material, Vec3 position, double sx, double sz) {
  ojson q;
  q["name"] = name;
  q["transform"] = {{"position", Vec(position)}, {"rotation", Vec({90, 0, 0})}, {"scale", Vec({sx, sz, 1})}};
  q["components"] = ojson::array({{{"type", "MeshFilter"}, {"primitive", "Quad"}},
                                  {{"type", "MeshRenderer"}, {"materials", ojson::array({{{"asset", material}}})}}});
  return q;
}

// The visual's parts as children; materials are "<owner>_<colour name>".
ojson Parts(const Visual& v, const std::string& owner) {
  ojson children = ojson::array();
  for (const Part& p : v.parts) {
    ojson t;
    t["position"] = Vec(p.position);
    // A zero rotation is left out to keep the files short.
    if (p.rotation.x != 0 || p.rotation.y != 0 || p.rotation.z != 0) t["rotation"] = Vec(p.rotation);
    t["scale"] = Vec(p.scale);
    ojson part;
    part["name"] = p.name;
    part["transform"] = t;
    part["components"] = ojson::array(
        {{{"type", "MeshFilter"}, {"primitive", p.shape}},
         {{"type", "MeshRenderer"}, {"materials", ojson::array({{{"asset", MaterialPath(owner, p.color)}}})}}});
    children.push_back(part);
  }
  return children;
}

Placement3D Fit(const Visual& v, double scale) {
  Box b = VisualBox(v);
  Placement3D p;
  p.scale = scale;
  // Raises the scaled box until its bottom is at y 0. A box from -0.5 to 0.5 at scale 2 gets lift
  // 1, centre y 1 and height 2.
  p.lift = -b.minY() * scale;
  p.center = {b.center.x * scale, b.center.y * scale + p.lift, b.center.z * scale};
  p.size = {b.half.x * 2 * scale, b.half.y * 2 * scale, b.half.z * 2 * scale};
  return p;
}

// Radius of the circle about the object's origin that holds its footprint at any turn.
double FootprintRadius(const Placement3D& p) {
  // Distance of the box centre from the origin plus half the footprint's diagonal: a centred 3 by
  // 4 footprint gives 5 / 2 = 2.5.
  return std::hypot(p.center.x, p.center.z) + std::hypot(p.size.x, p.size.z) / 2;
}

ojson VisualChild(const Visual& v, const std::string& owner, const Placement3D& p) {
  ojson visual;
  visual["name"] = "Visual";
  visual["transform"] = {{"position", Vec({0, p.lift, 0})}, {"scale", Vec({p.scale, p.scale, p.scale}, 4)}};
  visual["children"] = Parts(v, owner);
  return visual;
}

}  // namespace tools::levelgen
