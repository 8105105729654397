#pragma once
#include <memory>
#include <string>

#include "engine/core/Component.h"

namespace engine {

class Mesh;

// Which mesh an object's renderer draws. sharedMesh is the asset as assigned; mesh() gives this object's own
// copy (made on first access), so editing it leaves other users of the asset alone.
class MeshFilter final : public Component {
 public:
  MeshFilter();

  const std::shared_ptr<Mesh>& sharedMesh() const { return mesh_; }
  void SetSharedMesh(std::shared_ptr<Mesh> mesh);
  std::shared_ptr<Mesh> mesh();
  void SetMesh(std::shared_ptr<Mesh> mesh);

  // Built-in shape by name ("Cube", "Sphere", "Capsule", "Cylinder", "Plane", "Quad"); empty when the mesh is
  // not a built-in. Setting an unknown name clears the mesh.
  std::string primitive() const;
  void SetPrimitive(const std::string& name);

 private:
  std::shared_ptr<Mesh> mesh_;
  bool owned_ = false;
};

}  // namespace engine
