/*
 * Draws the meshes one camera sees with GL, under lights and fog gathered beforehand. Render fills
 * a list of visible sub-meshes, splits it into opaque and blended pointers, sorts each by its own
 * rule and submits the opaque ones first, so blended surfaces test against finished depth. Draw
 * walks a sorted list and changes most GL state only where neighbouring items differ, so the
 * opaque order decides how many switches a pass costs. The lists are members reused from camera to
 * camera, and the stats add up until they are reset.
 */
#include "render/SceneRenderer.h"

#include "render/Gl.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/Camera.h"
#include "engine/rendering/Light.h"
#include "engine/rendering/Material.h"
#include "engine/rendering/Mesh.h"
#include "engine/rendering/MeshRenderer.h"
#include "engine/rendering/RenderRegistry.h"
#include "engine/rendering/RenderSettings.h"
#include "render/GlProgram.h"
#include "render/GpuResources.h"
#include "render/ProgramLibrary.h"

namespace render {

using engine::Matrix4x4;
using engine::Vector3;

namespace {
void Put3(float* out, Vector3 v) {
  out[0] = v.x, out[1] = v.y, out[2] = v.z;
}
void PutColor(float* out, engine::Color c, float intensity) {
  out[0] = c.r * intensity, out[1] = c.g * intensity, out[2] = c.b * intensity;
}

// Inverse transpose of the upper 3x3 (normals under non-uniform scale); its determinant sign tells mirroring.
void NormalMatrix(const Matrix4x4& m, float out[9], float& det) {
  float a = m(0, 0), b = m(0, 1), c = m(0, 2), d = m(1, 0), e = m(1, 1), f = m(1, 2), g = m(2, 0), h = m(2, 1),
        i = m(2, 2);
  det = a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
  // A flattened transform, say scale (1, 1, 0), has determinant 0. The zero factor then gives an
  // all-zero matrix instead of infinities, and the lit shader replaces the zero-length normal with
  // straight up.
  float inv = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
  // Cofactor matrix / det = inverse transpose; stored column-major.
  float cof[9] = {(e * i - f * h), -(d * i - f * g), (d * h - e * g), -(b * i - c * h), (a * i - c * g),
                  -(a * h - b * g), (b * f - c * e), -(a * f - c * d), (a * e - b * d)};
  // cof is row-major cofactors C[r][c]; the inverse transpose is C / det, column-major means out[col*3+row].
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) out[col * 3 + r] = cof[r * 3 + col] * inv;
}
}  // namespace

FrameLighting FrameLighting::Collect() {
  FrameLighting L;
  engine::Color amb = engine::RenderSettings::ambientLight();
  L.ambient[0] = amb.r, L.ambient[1] = amb.g, L.ambient[2] = amb.b;
  if (auto* reg = engine::RenderRegistry::Find()) {
    for (engine::Light* light : reg->lights()) {
      // The limit of four per kind matches the array sizes here and in the lit shader; further
      // lights are left out in registry order. Every type other than directional is lit as a point
      // light.
      if (light->type == engine::LightType::Directional && L.directionalCount < 4) {
        // Negated because the shader takes the dot product of the normal with the direction
        // towards the light, not the way the light travels.
        Put3(L.dirToLight[L.directionalCount], -light->transform()->forward());
        PutColor(L.dirColor[L.directionalCount], light->color, light->intensity);
        ++L.directionalCount;
      } else if (light->type != engine::LightType::Directional && L.pointCount < 4) {
        Put3(L.pointPos[L.pointCount], light->transform()->position());
        PutColor(L.pointColor[L.pointCount], light->color, light->intensity);
        L.pointRange[L.pointCount] = light->range;
        ++L.pointCount;
      }
    }
  }
  // Also reached when there is no registry at all, so the default sun covers that case too.
  if (L.directionalCount == 0 && L.pointCount == 0) {
    Put3(L.dirToLight[0], -(engine::Quaternion::Euler(50, -30, 0) * Vector3::forward()));
    PutColor(L.dirColor[0], engine::Color::white(), 1.0f);
    L.directionalCount = 1;
  }
  // With fog off the mode stays 0 and the shader returns colours unchanged. The cast hands the
  // engine's enum value straight to the shader, so the enum must keep the numbering 1 linear, 2
  // exp, 3 exp2.
  if (engine::RenderSettings::fog()) {
    L.fogMode = static_cast<int>(engine::RenderSettings::fogMode());
    engine::Color fc = engine::RenderSettings::fogColor();
    L.fogColor[0] = fc.r, L.fogColor[1] = fc.g, L.fogColor[2] = fc.b, L.fogColor[3] = fc.a;
    L.fogParams[0] = engine::RenderSettings::fogStartDistance();
    L.fogParams[1] = engine::RenderSettings::fogEndDistance();
    L.fogParams[2] = engine::RenderSettings::fogDensity();
  }
  return L;
}

void BindFrameUniforms(const GlProgram& p, const Matrix4x4& view, const Matrix4x4& proj, const FrameLighting& L) {
  const auto& f = p.fixed();
  // A negative location means the program has no such uniform, so one function serves lit and
  // unlit programs alike. The light arrays go up with all four slots; the counts tell the shader
  // how many to read.
  if (f.view >= 0) glUniformMatrix4fv(f.view, 1, GL_FALSE, view.m);
  if (f.proj >= 0) glUniformMatrix4fv(f.proj, 1, GL_FALSE, proj.m);
  if (f.ambient >= 0) glUniform3fv(f.ambient, 1, L.ambient);
  if (f.lightCount >= 0) glUniform1i(f.lightCount, L.directionalCount);
  if (f.lightDir >= 0) glUniform3fv(f.lightDir, 4, &L.dirToLight[0][0]);
  if (f.lightColor >= 0) glUniform3fv(f.lightColor, 4, &L.dirColor[0][0]);
  if (f.pointCount >= 0) glUniform1i(f.pointCount, L.pointCount);
  if (f.pointPos >= 0) glUniform3fv(f.pointPos, 4, &L.pointPos[0][0]);
  if (f.pointColor >= 0) glUniform3fv(f.pointColor, 4, &L.pointColor[0][0]);
  if (f.pointRange >= 0) glUniform1fv(f.pointRange, 4, L.pointRange);
  if (f.fogMode >= 0) glUniform1i(f.fogMode, L.fogMode);
  if (f.fogColor >= 0) glUniform4fv(f.fogColor, 1, L.fogColor);
  if (f.fogParams >= 0) glUniform3fv(f.fogParams, 1, L.fogParams);
  // Meshes carry real normals, so effects must read the texture coordinates here and not the
  // normal's xy.
  if (f.localUV >= 0) glUniform1i(f.localUV, 0);
}

void SceneRenderer::Collect(const engine::Camera& camera) {
  // Cleared before the registry check, so a missing registry draws nothing rather than the
  // previous camera's items.
  items_.clear();
  auto* reg = engine::RenderRegistry::Find();
  if (!reg) return;
  auto planes = camera.CalculateFrustumPlanes();
  Vector3 camPos = camera.transform()->position();
  Vector3 camFwd = camera.transform()->forward();
  for (engine::Renderer* r : reg->renderers()) {
    auto* mr = dynamic_cast<engine::MeshRenderer*>(r);
    if (!mr) continue;
    engine::GameObject* go = mr->gameObject();
    // Masking with 31 keeps the shift inside the integer: layer 5 tests bit value 32, and layer 33
    // would test the same bit as layer 1.
    if ((camera.cullingMask & (1 << (go->layer() & 31))) == 0) continue;
    engine::Mesh* mesh = mr->drawnMesh();
    if (!mesh || mesh->vertexCount() == 0) continue;
    engine::Bounds b = mr->bounds();
    if (!engine::Camera::TestPlanesAABB(planes, b)) {
      ++stats_.culled;
      continue;
    }
    const GpuMesh* gpu = gpu_.Mesh(*mesh);
    const auto& mats = mr->sharedMaterials();
    const Matrix4x4& model = mr->transform()->localToWorldMatrix();
    // Distance along the view direction, not straight-line distance, measured at the centre of the
    // bounds; it orders the blended items.
    float depth = Vector3::Dot(b.center - camPos, camFwd);
    size_t subs = gpu->subMeshes.size();
    // One item per material slot that has a sub-mesh: three materials on two sub-meshes give two
    // items. Without materials the first sub-mesh is still drawn with the default one, as is a
    // slot holding null.
    for (size_t i = 0; i < std::max<size_t>(mats.size(), 1) && i < subs; ++i) {
      const engine::Material* m = i < mats.size() && mats[i] ? mats[i].get() : engine::Material::Default().get();
      GlProgram* prog = programs_.For(*m->shader());
      if (!prog) continue;
      bool blended = m->IsTransparent();
      int queue = m->renderQueue();
      // A blended material left on an opaque queue number is lifted to the transparent queue, so
      // it sorts by order and depth among the other transparent items and not ahead of them.
      if (blended && queue <= engine::RenderQueue::AlphaTest + 50) queue = engine::RenderQueue::Transparent;
      items_.push_back(Item{prog, m, gpu, static_cast<int>(i), queue, blended, m->shader()->twoSided(), mr->sortingOrder,
                            depth, model});
    }
  }
}

void SceneRenderer::Render(const engine::Camera& camera, const FrameLighting& lighting) {
  auto t0 = std::chrono::steady_clock::now();
  Collect(camera);
  opaque_.clear();
  blended_.clear();
  // The pointers refer into items_, so they may be taken only now that Collect has stopped growing
  // it, and they hold until the next Collect.
  for (Item& it : items_) (it.blended ? blended_ : opaque_).push_back(&it);
  // Comparing addresses gives no meaningful order, only neighbours that share program, material
  // and mesh, which saves switches in Draw.
  std::sort(opaque_.begin(), opaque_.end(), [](const Item* a, const Item* b) {
    if (a->queue != b->queue) return a->queue < b->queue;
    if (a->program != b->program) return a->program < b->program;
    if (a->material != b->material) return a->material < b->material;
    return a->mesh < b->mesh;
  });
  // Sorting order wins over depth: order 0 at depth 5 is drawn before order 1 at depth 50. The
  // stable sort keeps ties in collection order, so equal items do not swap from frame to frame.
  std::stable_sort(blended_.begin(), blended_.end(), [](const Item* a, const Item* b) {
    if (a->queue != b->queue) return a->queue < b->queue;
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->depth > b->depth;
  });
  stats_.prepareSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  Matrix4x4 view = camera.worldToCameraMatrix();
  Matrix4x4 proj = camera.projectionMatrix();
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  Draw(opaque_, view, proj, lighting, false);
  Draw(blended_, view, proj, lighting, true);
  // Depth writes go back on because clearing the depth buffer obeys this mask too.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void SceneRenderer::Draw(const std::vector<Item*>& items, const Matrix4x4& view, const Matrix4x4& proj,
                         const FrameLighting& lighting, bool blended) {
  if (items.empty()) return;
  if (blended) {
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Blended surfaces are hidden by nearer opaque ones but write no depth themselves, so they
    // cannot cut out other blended surfaces.
    glDepthMask(GL_FALSE);
  } else {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
  }
  const GlProgram* current = nullptr;
  const engine::Material* currentMat = nullptr;
  uint32_t currentVersion = 0;
  const GpuMesh* currentMesh = nullptr;
  int cullState = -1;  // 0 none, 1 back with CW front, 2 back with CCW front
  for (const Item* it : items) {
    if (it->program != current) {
      current = it->program;
      glUseProgram(current->id());
      BindFrameUniforms(*current, view, proj, lighting);
      // Uniform values belong to a program, so after a switch the material must be bound again
      // even if it is the same one.
      currentMat = nullptr;
    }
    if (it->material != currentMat || it->material->version() != currentVersion) {
      currentMat = it->material;
      currentVersion = currentMat->version();
      programs_.BindMaterial(*current, *currentMat);
    }
    const auto& f = current->fixed();
    float normal[9], det = 1;
    // The determinant also picks the winding below: scale (-1, 1, 1) gives -1, which flips the
    // front face to counter-clockwise.
    NormalMatrix(it->model, normal, det);
    if (f.model >= 0) glUniformMatrix4fv(f.model, 1, GL_FALSE, it->model.m);
    if (f.normalMat >= 0) glUniformMatrix3fv(f.normalMat, 1, GL_FALSE, normal);
    // Meshes wind clockwise seen from the front; a mirroring transform turns that around.
    int wantCull = it->twoSided ? 0 : (det < 0 ? 2 : 1);
    if (wantCull != cullState) {
      cullState = wantCull;
      if (wantCull == 0) {
        glDisable(GL_CULL_FACE);
      } else {
        glEnable(GL_CULL_FACE);
        glCullFace(GL_BACK);
        glFrontFace(wantCull == 1 ? GL_CW : GL_CCW);
      }
    }
    if (it->mesh != currentMesh) {
      currentMesh = it->mesh;
      glBindVertexArray(currentMesh->vao);
    }
    const auto& range = it->mesh->subMeshes[static_cast<size_t>(it->subMesh)];
    if (range.count <= 0) continue;
    // The last argument is a byte offset into the index buffer bound with the vertex array: a
    // start of 6 becomes 24.
    glDrawElements(GL_TRIANGLES, range.count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<uintptr_t>(range.start) * sizeof(uint32_t)));
    ++stats_.drawCalls;
  }
  glBindVertexArray(0);
  glDisable(GL_CULL_FACE);
}

}  // namespace render
