#pragma once
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

// A view of the scene. Screen points are pixels from the bottom-left; their z is the distance in world units in
// front of the camera. The camera looks along its +Z.
class Camera : public Component {
 public:
  Camera();
  ~Camera() override;

  float fieldOfView = 60.0f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  bool orthographic = false;
  float orthographicSize = 5.0f;  // half height in world units
  float depth = 0.0f;             // draw order: lower first
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  int cullingMask = -1;
  Rect rect{0, 0, 1, 1};  // normalised viewport

  // The enabled camera tagged "MainCamera" (first found), or null.
  static Camera* main();
  // Enabled cameras, by depth.
  static std::vector<Camera*> allCameras();

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Matrix4x4 worldToCameraMatrix() const;  // right-handed view space looking down -Z (OpenGL style)
  Matrix4x4 projectionMatrix() const;
  Matrix4x4 viewProjectionMatrix() const;

  Vector3 WorldToScreenPoint(Vector3 world) const;
  // WorldToScreenPoint of each of `count` points, the camera's matrices worked out once.
  void WorldToScreenPoints(const Vector3* world, Vector3* screen, int count) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Ray ScreenPointToRay(Vector3 screen) const;
  Ray ViewportPointToRay(Vector3 viewport) const;

  // Frustum planes (left, right, bottom, top, near, far), normals pointing inwards.
  std::array<Plane, 6> CalculateFrustumPlanes() const;
  static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The matrices of the last pose and lens asked for, bit for bit: the UI asks for many points a frame through
  // the same camera, and a matrix inverse per point was most of that work.
  struct MatrixCache {
    std::array<float, 7> pose{};  // position, rotation
    std::array<float, 6> lens{};  // orthographic, size, field of view, aspect, near, far
    bool hasView = false, hasViewProjection = false;
    Matrix4x4 view, viewProjection;
  };
  mutable MatrixCache cache_;
};

}  // namespace engine
