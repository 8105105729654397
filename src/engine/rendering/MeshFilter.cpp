/*
 * Holds the mesh an object shows and tracks whether that mesh is shared or the object's own.
 * Assigning a shared mesh clears the owned flag, and the first mesh() call after that swaps in a
 * copy and sets it. Built-in shapes are recognised by the prefix of the mesh's path, which is how
 * primitive() gets back the name that SetPrimitive() took.
 */
#include "engine/rendering/MeshFilter.h"

#include "engine/core/Log.h"
#include "engine/rendering/Mesh.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
constexpr const char* kBuiltinPrefix = "builtin:";

bool ParsePrimitive(const std::string& name, PrimitiveType& out) {
  static const std::pair<const char*, PrimitiveType> names[] = {
      {"Sphere", PrimitiveType::Sphere}, {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
      {"Cube", PrimitiveType::Cube},     {"Plane", PrimitiveType::Plane},     {"Quad", PrimitiveType::Quad}};
  // The match is exact and case-sensitive: "cube" returns false and leaves out untouched.
  for (auto& [n, t] : names)
    if (name == n) {
      out = t;
      return true;
    }
  return false;
}
}  // namespace

MeshFilter::MeshFilter() { DisableFrameHooks(); }

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
  if (mesh_ && !owned_) {
    auto copy = std::make_shared<Mesh>(*mesh_);
    copy->SetName(mesh_->name() + " Instance");
    // primitive() goes by the path, so an edited copy must not keep a built-in's.
    copy->SetPath("");
    mesh_ = std::move(copy);
    owned_ = true;
  }
  return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
  mesh_ = std::move(mesh);
  owned_ = mesh_ != nullptr;
}

std::string MeshFilter::primitive() const {
  // rfind from position 0 is a starts-with test: "builtin:Cube" gives "Cube".
  if (!mesh_ || mesh_->path().rfind(kBuiltinPrefix, 0) != 0) return "";
  return mesh_->path().substr(std::char_traits<char>::length(kBuiltinPrefix));
}

void MeshFilter::SetPrimitive(const std::string& name) {
  PrimitiveType t;
  if (name.empty()) {
    SetSharedMesh(nullptr);
  } else if (ParsePrimitive(name, t)) {
    SetSharedMesh(Mesh::Primitive(t));
  } else {
    Debug::LogWarning("MeshFilter: no built-in mesh named '" + name + "'");
    SetSharedMesh(nullptr);
  }
}

MAW_COMPONENT(MeshFilter) {
  c.Property("primitive", &MeshFilter::primitive, &MeshFilter::SetPrimitive)
      .Property("mesh", &MeshFilter::sharedMesh, &MeshFilter::SetSharedMesh);
}

}  // namespace engine
