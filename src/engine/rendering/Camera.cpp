/*
 * Keeps the list of enabled cameras and converts points between world, viewport and screen space
 * for each. The conversions go through viewProjectionMatrix(), which asks worldToCameraMatrix()
 * for the view first; both recompute only when the pose or lens has changed and keep their results
 * in cache_. Screen points are viewport points stretched over pixelRect(), and rays and frustum
 * planes are derived from the same matrices. Field changes need no notification, since the inputs
 * are compared on each call.
 */
#include "engine/rendering/Camera.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

namespace {
// Cameras in enable order, per engine run; cleared as cameras are disabled.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cams;
  return cams;
}
}  // namespace

Camera::Camera() { DisableFrameHooks(); }
// Takes the camera out of the list, which holds plain pointers and would otherwise dangle.
// Harmless when it was already removed.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable() {
  auto& v = Enabled();
  // One entry per camera, even if enabled twice.
  if (std::find(v.begin(), v.end(), this) == v.end()) v.push_back(this);
}

void Camera::OnDisable() {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
  for (Camera* c : Enabled())
    if (c->CompareTag("MainCamera")) return c;
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out = Enabled();
  // Sorts a copy, because main() depends on the list staying in enable order. Cameras of equal
  // depth keep that order too.
  std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return out;
}

Rect Camera::pixelRect() const {
  float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  // On a 1920 x 1080 screen, a rect of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
  return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  Rect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

namespace {
// Stores `now` in `kept` and tells whether it differed, comparing bits (a -0 is not a 0 here).
template <size_t N>
bool Changed(std::array<float, N>& kept, const std::array<float, N>& now) {
  // Comparing bits also lets a NaN match itself, so it does not force a recompute on every call.
  if (std::memcmp(kept.data(), now.data(), sizeof(float) * N) == 0) return false;
  kept = now;
  return true;
}
}  // namespace

Matrix4x4 Camera::worldToCameraMatrix() const {
  const Transform* t = transform();
  Vector3 p = t->position();
  Quaternion q = t->rotation();
  // Changed() stands first so that it always stores the pose; hasView covers the first call, when
  // the kept pose is only zeros.
  if (Changed(cache_.pose, {p.x, p.y, p.z, q.x, q.y, q.z, q.w}) || !cache_.hasView) {
    // Unit scale, so the object's own scale does not distort the view.
    Matrix4x4 view = Matrix4x4::TRS(p, q, Vector3::one()).inverse();
    // Flips Z: a point 5 units ahead ends up at view z -5.
    cache_.view = Matrix4x4::Scale({1, 1, -1}) * view;
    cache_.hasView = true;
    cache_.hasViewProjection = false;
  }
  return cache_.view;
}

Matrix4x4 Camera::viewProjectionMatrix() const {
  // Must come before the test below: it refreshes cache_.view and clears hasViewProjection when
  // the pose moved.
  Matrix4x4 view = worldToCameraMatrix();
  // The aspect is included so that a resized screen or an edited rect also counts as a change.
  std::array<float, 6> lens = {orthographic ? 1.0f : 0.0f, orthographicSize, fieldOfView, aspect(), nearClipPlane,
                               farClipPlane};
  if (Changed(cache_.lens, lens) || !cache_.hasViewProjection) {
    cache_.viewProjection = projectionMatrix() * view;
    cache_.hasViewProjection = true;
  }
  return cache_.viewProjection;
}

Matrix4x4 Camera::projectionMatrix() const {
  if (orthographic) {
    float h = orthographicSize, w = h * aspect();
    return Matrix4x4::Ortho(-w, w, -h, h, nearClipPlane, farClipPlane);
  }
  return Matrix4x4::Perspective(fieldOfView, aspect(), nearClipPlane, farClipPlane);
}

namespace {
// A world point through the camera's matrices: viewport x and y, and the distance in front.
Vector3 ViewportPoint(const Matrix4x4& view, const Matrix4x4& viewProjection, Vector3 world) {
  Vector4 clip = viewProjection * Vector4{world, 1.0f};
  // Keeps the division finite for points in the camera's own plane.
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  Vector3 viewPos = view.MultiplyPoint3x4(world);
  // Maps -1..1 to 0..1: clip x 1 with w 2 gives 0.75. Points behind the camera also get an x and
  // y; their negative z tells them apart.
  return {(clip.x / w) * 0.5f + 0.5f, (clip.y / w) * 0.5f + 0.5f, -viewPos.z};
}

Vector3 ScreenPoint(const Rect& r, Vector3 viewport) {
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}
}  // namespace

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  // Called before cache_.view is read, as this call brings it up to date.
  Matrix4x4 viewProjection = viewProjectionMatrix();
  return ViewportPoint(cache_.view, viewProjection, world);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return ScreenPoint(pixelRect(), WorldToViewportPoint(world)); }

void Camera::WorldToScreenPoints(const Vector3* world, Vector3* screen, int count) const {
  Matrix4x4 viewProjection = viewProjectionMatrix();
  Rect r = pixelRect();
  for (int i = 0; i < count; ++i) screen[i] = ScreenPoint(r, ViewportPoint(cache_.view, viewProjection, world[i]));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  // Unproject a point on the near plane and walk along the view ray to the requested distance.
  Matrix4x4 inv = viewProjectionMatrix().inverse();
  float nx = viewport.x * 2.0f - 1.0f, ny = viewport.y * 2.0f - 1.0f;
  if (orthographic) {
    Vector3 p = inv.MultiplyPoint({nx, ny, -1.0f});
    // The point already lies on the near plane, so with near 0.3 and z 10 it moves 9.7 further.
    return p + transform()->forward() * (viewport.z - nearClipPlane);
  }
  Vector3 nearPoint = inv.MultiplyPoint({nx, ny, -1.0f});
  Vector3 camPos = transform()->position();
  Vector3 dir = (nearPoint - camPos).normalized();
  float along = Vector3::Dot(dir, transform()->forward());
  // z is depth along forward, not length along the ray: with along 0.8 and z 8 the point lies 10
  // units down the ray.
  return camPos + dir * (along > 1e-6f ? viewport.z / along : viewport.z);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Rect r = pixelRect();
  return ViewportToWorldPoint({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, screen.z});
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
  // Rays start on the near plane; the z passed in is ignored.
  Vector3 nearP = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  if (orthographic) return Ray(nearP, transform()->forward());
  return Ray(nearP, nearP - transform()->position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
  Rect r = pixelRect();
  return ViewportPointToRay({(screen.x - r.x) / r.width, (screen.y - r.y) / r.height, 0.0f});
}

std::array<Plane, 6> Camera::CalculateFrustumPlanes() const {
  Matrix4x4 m = viewProjectionMatrix();
  auto row = [&](int r) { return Vector4{m(r, 0), m(r, 1), m(r, 2), m(r, 3)}; };
  Vector4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
  // A point is inside when -w <= x <= w, and likewise for y and z; each sum or difference of rows
  // is one of those inequalities as a plane.
  Vector4 raw[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
  std::array<Plane, 6> planes;
  for (int i = 0; i < 6; ++i) {
    Vector3 n = raw[i].xyz();
    float len = n.magnitude();
    // Dividing both parts by the normal's length makes plane distances world units, which
    // TestPlanesAABB compares with box sizes.
    planes[static_cast<size_t>(i)] = Plane(n / len, raw[i].w / len);
  }
  return planes;
}

bool Camera::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& b) {
  for (const Plane& p : planes) {
    Vector3 e = b.extents;
    // The box's reach along the normal: extents {1, 1, 1} and normal {0.6, 0, 0.8} give 1.4, so a
    // centre 1.5 behind the plane rejects the box.
    float r = e.x * std::fabs(p.normal.x) + e.y * std::fabs(p.normal.y) + e.z * std::fabs(p.normal.z);
    if (p.GetDistanceToPoint(b.center) + r < 0.0f) return false;
  }
  // Not proof of visibility: a box outside near a frustum corner can pass all six planes.
  return true;
}

MAW_COMPONENT(Camera) {
  c.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("orthographic", &Camera::orthographic)
      .Field("orthographicSize", &Camera::orthographicSize)
      .Field("depth", &Camera::depth)
      .Field("clearFlags", &Camera::clearFlags)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("rect", &Camera::rect);
}

}  // namespace engine
