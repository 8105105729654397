/*
 * Finds the mesh to draw by asking the object's MeshFilter on each call, so a mesh swapped there
 * shows up here without any notification.
 */
#include "engine/rendering/MeshRenderer.h"

#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Mesh* MeshRenderer::drawnMesh() const {
  MeshFilter* f = GetComponent<MeshFilter>();
  return f ? f->sharedMesh().get() : nullptr;
}

Bounds MeshRenderer::localBounds() const {
  Mesh* m = drawnMesh();
  return m ? m->bounds() : Bounds{};
}

MAW_COMPONENT(MeshRenderer) { c.Base<Renderer>(); }

}  // namespace engine
