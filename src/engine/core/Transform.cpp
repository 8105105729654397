/*
 * Keeps local position, rotation and scale as the source of truth and derives world values lazily.
 * Pose setters write the local fields and call MarkDirty; world getters call Refresh, which
 * rebuilds the cached matrix and rotation from the topmost dirty ancestor down. World-space
 * setters first convert their input into the parent's space. Hierarchy edits go through SetParent
 * and SetSiblingIndex, which change child lists here and hand root objects to the current engine's
 * World.
 */
#include "engine/core/Transform.h"

#include <stdexcept>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
Transform::RectFactory& RectFactorySlot() {
  static Transform::RectFactory make = nullptr;
  return make;
}
}  // namespace

void Transform::SetRectFactory(RectFactory make) { RectFactorySlot() = make; }

Transform* Transform::MakeRect() {
  // The factory starts out null, so SetRectFactory has to run before the first call here.
  if (!RectFactorySlot()) throw std::logic_error("No rectangle transform: the UI toolkit is not linked in");
  return RectFactorySlot()();
}

Transform::Transform() { DisableFrameHooks(); }
Transform::~Transform() = default;

void Transform::Touch() {
  dirty_ = true;
  // The version rises on each call, even when the transform was dirty already.
  ++version_;
  if (watcher_) watcher_->PoseMayHaveChanged(watchNote_);
}

void Transform::MarkDirty() {
  Touch();
  if (children_.empty()) return;
  // A dirty transform has dirty descendants already (they are cleaned only after it), so the walk stops there.
  thread_local std::vector<Transform*> stack;
  // The stack is shared by all walks on a thread, so each one pops only down to its own base. If a
  // watcher moves another transform from inside Touch, the nested walk leaves the outer entries
  // alone.
  size_t base = stack.size();
  for (Transform* c : children_) stack.push_back(c);
  while (stack.size() > base) {
    Transform* t = stack.back();
    stack.pop_back();
    if (t->dirty_) continue;
    t->Touch();
    for (Transform* c : t->children_) stack.push_back(c);
  }
}

void Transform::Refresh() const {
  if (!dirty_) return;
  Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
  if (parent_) {
    // Cleaning the parent first keeps the rule MarkDirty relies on: a clean transform has no dirty
    // ancestor.
    parent_->Refresh();
    localToWorld_ = parent_->localToWorld_ * local;
    worldRotation_ = parent_->worldRotation_ * localRotation_;
  } else {
    localToWorld_ = local;
    worldRotation_ = localRotation_;
  }
  dirty_ = false;
  inverseStale_ = true;
}

void Transform::SetLocalPosition(Vector3 p) {
  localPosition_ = p;
  MarkDirty();
}

void Transform::SetLocalRotation(Quaternion q) {
  localRotation_ = q.normalized();
  MarkDirty();
}

void Transform::SetLocalScale(Vector3 s) {
  localScale_ = s;
  MarkDirty();
}

void Transform::SetLocalPose(Vector3 position, Quaternion rotation, Vector3 scale) {
  localPosition_ = position;
  localRotation_ = rotation.normalized();
  localScale_ = scale;
  MarkDirty();
}

const Matrix4x4& Transform::localToWorldMatrix() const {
  Refresh();
  return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
  // Refresh must come first, since it marks the inverse stale; the inversion then runs at most
  // once per rebuilt matrix.
  Refresh();
  if (inverseStale_) {
    worldToLocal_ = localToWorld_.inverse();
    inverseStale_ = false;
  }
  return worldToLocal_;
}

Vector3 Transform::position() const {
  Refresh();
  return localToWorld_.GetPosition();
}

void Transform::SetPosition(Vector3 p) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  MarkDirty();
}

Quaternion Transform::rotation() const {
  Refresh();
  return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
  // Undoes the parent's rotation: under a parent turned 90 degrees about Y, asking for 120 about Y
  // stores 30.
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
  localRotation_ = (parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q).normalized();
  MarkDirty();
}

Vector3 Transform::lossyScale() const {
  // Multiplies axis by axis up the chain and ignores rotation: parent (2, 2, 2) and local (1, 3,
  // 1) give (2, 6, 2).
  return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint3x4(p); }

void Transform::Translate(Vector3 delta, Space relativeTo) {
  SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(Vector3 eulers, Space relativeTo) {
  Quaternion q = Quaternion::Euler(eulers);
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * q);
  else
    SetRotation(q * rotation());
}

void Transform::Rotate(Vector3 axis, float angle, Space relativeTo) {
  if (relativeTo == Space::Self)
    SetLocalRotation(localRotation_ * Quaternion::AngleAxis(angle, axis));
  else
    SetRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float angle) {
  Quaternion q = Quaternion::AngleAxis(angle, axis);
  // Both arguments are computed from the old pose before either is stored. With point (1, 0, 0),
  // position (3, 0, 0) and 180 degrees about Y, the new position is (-1, 0, 0).
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void Transform::LookAt(Vector3 worldPosition, Vector3 worldUp) {
  Vector3 dir = worldPosition - position();
  // Within about 1e-6 units there is no usable direction, so the rotation stays as it is.
  if (dir.sqrMagnitude() < 1e-12f) return;
  SetRotation(Quaternion::LookRotation(dir, worldUp));
}

void Transform::LookAt(const Transform* target, Vector3 worldUp) {
  if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A cycle would make the parent walks in Refresh, root and IsChildOf endless.
  if (parent == this || (parent && parent->IsChildOf(this))) {
    Debug::LogError("Cannot make '" + gameObject()->path() + "' a child of its own descendant");
    return;
  }
  GameObject* go = gameObject();
  Vector3 wp, ws;
  Quaternion wr;
  // The world pose must be read before the links change, while the old parent still defines it.
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  World& world = Engine::current().world();
  Scene* fromScene = go->scene();
  if (parent_) {
    auto& kids = parent_->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
  } else {
    world.DetachRoot(go);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    // An object that loses its parent stays in the survivor scene if it was there; from any other
    // scene it goes to the active one.
    Scene* target = fromScene == &world.survivorScene() ? fromScene : &world.activeScene();
    world.AttachRoot(go, target);
  }
  if (worldPositionStays) {
    if (parent) {
      Vector3 ps = parent->lossyScale();
      localPosition_ = parent->InverseTransformPoint(wp);
      localRotation_ = (Quaternion::Inverse(parent->rotation()) * wr).normalized();
      // Divides out the new parent's scale per axis: world 6 under parent 2 stores 3. Where the
      // parent's scale is 0, the world value is stored undivided.
      localScale_ = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      localPosition_ = wp;
      localRotation_ = wr;
      localScale_ = ws;
    }
  }
  // Needed even when the local values were kept, because they give a different world pose under a
  // new parent.
  MarkDirty();
  OnTransformParentChanged(worldPositionStays);
  world.RefreshActive(go);
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->parent_) t = t->parent_;
  return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    throw std::out_of_range("Transform child index " + std::to_string(index) + " out of bounds on '" +
                            gameObject()->path() + "'");
  }
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  Scene* s = gameObject()->scene();
  if (!s) return 0;
  auto roots = s->GetRootGameObjects();
  auto it = std::find(roots.begin(), roots.end(), gameObject());
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  GameObject* go = gameObject();
  if (parent_) {
    auto& kids = parent_->children_;
    kids.erase(std::remove(kids.begin(), kids.end(), this), kids.end());
    // The range is taken after removal, so index counts the other siblings: moving A to 2 in {A,
    // B, C} gives {B, C, A}.
    index = std::clamp(index, 0, static_cast<int>(kids.size()));
    kids.insert(kids.begin() + index, this);
  } else if (Scene* s = go->scene()) {
    World& world = Engine::current().world();
    world.DetachRoot(go);
    world.AttachRoot(go, s, std::max(0, index));
  }
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
  // SetParent erases from children_, so the loop runs over a copy.
  for (Transform* c : std::vector<Transform*>(children_)) c->SetParent(nullptr, true);
}

Transform* Transform::Find(const std::string& path) const {
  const Transform* cur = this;
  bool any = false;
  size_t start = 0;
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string::npos ? path.size() : slash;
    // Empty segments are skipped, so "a//b" works like "a/b", while "" and "/" return null.
    if (end > start) {
      std::string_view seg(path.data() + start, end - start);
      const Transform* next = nullptr;
      for (Transform* c : cur->children_) {
        // The first match is final, with no backtracking: if two children are named A and only the
        // second holds B, "A/B" returns null.
        if (c->gameObject()->name() == seg) {
          next = c;
          break;
        }
      }
      if (!next) return nullptr;
      cur = next;
      any = true;
    }
    start = end + 1;
  }
  return any ? const_cast<Transform*>(cur) : nullptr;
}

}  // namespace engine
