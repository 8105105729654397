#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World, Self };

// Position, rotation and scale of an object, local to its parent, with the world pose derived on demand.
// Angles are degrees; Euler angles apply Z, then X, then Y and read back in [0, 360).
class Transform : public Component {
 public:
  Transform();
  ~Transform() override;

  // The UI toolkit's rectangle transform (RectTransform) is made here without the core knowing the class: the UI
  // folder, above, hands down its factory when the program starts.
  using RectFactory = Transform* (*)();
  static void SetRectFactory(RectFactory make);
  static Transform* MakeRect();
  virtual bool isRect() const { return false; }

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(Quaternion q);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quaternion::Euler(e)); }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(Vector3 s);
  // Sets all three at once (one change of the world pose).
  void SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale);

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  // World scale, ignoring the skew of rotated, non-uniformly scaled parents.
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  void SetForward(Vector3 v) { SetRotation(Quaternion::LookRotation(v)); }
  void SetUp(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::up(), v)); }
  void SetRight(Vector3 v) { SetRotation(Quaternion::FromToRotation(Vector3::right(), v)); }

  const Matrix4x4& localToWorldMatrix() const;
  // Kept until the pose changes: moving a child under a still parent inverts the parent's matrix once.
  const Matrix4x4& worldToLocalMatrix() const;
  Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
  Vector3 InverseTransformPoint(Vector3 p) const;
  // Directions: rotation only. Vectors: rotation and scale.
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
  Vector3 InverseTransformVector(Vector3 v) const { return worldToLocalMatrix().MultiplyVector(v); }

  void Translate(Vector3 delta, Space relativeTo = Space::Self);
  void Rotate(Vector3 eulers, Space relativeTo = Space::Self);
  void Rotate(Vector3 axis, float angle, Space relativeTo = Space::Self);
  void RotateAround(Vector3 point, Vector3 axis, float angle);
  // Turns so forward points at the target and up is as close to worldUp as possible.
  void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
  void LookAt(const Transform* target, Vector3 worldUp = Vector3::up());

  Transform* parent() const { return parent_; }
  // With worldPositionStays the world pose is kept; otherwise the local values are kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  bool IsChildOf(const Transform* ancestor) const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  const std::vector<Transform*>& children() const { return children_; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  void DetachChildren();
  // Slash-separated path of descendant names ("a/b/c"), inactive ones included; first match at each level.
  Transform* Find(const std::string& path) const;

  // Bumped whenever the world pose of this transform changes (own change or an ancestor's).
  uint32_t changeVersion() const { return version_; }

  // Told whenever this transform's world pose may have changed (with the change version bump): the physics
  // world mirrors the transforms of its bodies and colliders and so finds the moved ones without looking at
  // every one. One watcher per transform; `note` is handed back with every call.
  class PoseWatcher {
   public:
    virtual void PoseMayHaveChanged(void* note) = 0;

   protected:
    ~PoseWatcher() = default;
  };
  // A null watcher removes it. Registering is not a change of the transform.
  void SetPoseWatcher(PoseWatcher* watcher, void* note) const {
    watcher_ = watcher;
    watchNote_ = note;
  }

 protected:
  // After SetParent has moved this transform under its new parent (subclasses re-derive what depends on it).
  virtual void OnTransformParentChanged(bool /*worldPositionStays*/) {}

 private:
  friend class World;
  friend class GameObject;
  void MarkDirty();
  // This transform's part of MarkDirty: dirty, a new change version, and its watcher told.
  void Touch();
  void Refresh() const;
  std::vector<Transform*>& SiblingList() const;

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  mutable Matrix4x4 localToWorld_;
  mutable Quaternion worldRotation_;
  mutable Matrix4x4 worldToLocal_;
  mutable bool dirty_ = true;
  mutable bool inverseStale_ = true;
  uint32_t version_ = 0;
  mutable PoseWatcher* watcher_ = nullptr;
  mutable void* watchNote_ = nullptr;
};

}  // namespace engine
