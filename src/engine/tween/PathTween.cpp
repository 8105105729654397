#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/PathTweener.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/ValueTween.h"

namespace engine {

namespace tweening {
namespace {

// Serves positions and Euler angles alike: each constrained axis takes its value from start.
Vector3 Lock(Vector3 p, Vector3 start, AxisConstraint axes) {
  if (HasAxis(axes, AxisConstraint::X)) p.x = start.x;
  if (HasAxis(axes, AxisConstraint::Y)) p.y = start.y;
  if (HasAxis(axes, AxisConstraint::Z)) p.z = start.z;
  return p;
}

// A polyline measured by length, so that a position on it can be found by distance.
class Polyline {
 public:
  void Build(std::vector<Vector3> points) {
    points_ = std::move(points);
    // Entry i is the distance from the first point to point i along the line, so the values never
    // decrease, which the binary search in Segment relies on.
    cumulative_.assign(points_.size(), 0.0);
    for (size_t i = 1; i < points_.size(); ++i)
      cumulative_[i] = cumulative_[i - 1] + Vector3::Distance(points_[i - 1], points_[i]);
  }
  double length() const { return cumulative_.empty() ? 0.0 : cumulative_.back(); }

  // `hint`: the segment found last time for this caller, tried first (a walker stays on one for many frames).
  Vector3 PointAt(double d, size_t& hint) const {
    if (points_.empty()) return Vector3::zero();
    if (d >= length()) return points_.back();
    if (d <= 0.0) return points_.front();
    size_t i = Segment(d, hint);
    double seg = cumulative_[i + 1] - cumulative_[i];
    float f = seg > 0.0 ? static_cast<float>((d - cumulative_[i]) / seg) : 0.0f;
    return Vector3::LerpUnclamped(points_[i], points_[i + 1], f);
  }

  // Direction of the segment at distance d (the nearest segment with a length, looking back first).
  Vector3 DirectionAt(double d) const {
    if (points_.size() < 2) return Vector3::zero();
    size_t none = 0;
    size_t i = Segment(std::clamp(d, 0.0, length()), none);
    for (size_t k = i + 1; k-- > 0;) {
      Vector3 v = points_[k + 1] - points_[k];
      if (v.sqrMagnitude() > 1e-12f) return v.normalized();
    }
    for (size_t k = i + 1; k + 1 < points_.size(); ++k) {
      Vector3 v = points_[k + 1] - points_[k];
      if (v.sqrMagnitude() > 1e-12f) return v.normalized();
    }
    return Vector3::zero();
  }

 private:
  // Index of the segment [i, i+1] holding distance d: the last point at or before d (past the end, the last
  // segment). The hint is that index when it still holds, else found again.
  size_t Segment(double d, size_t& hint) const {
    size_t i;
    if (hint + 1 < cumulative_.size() && cumulative_[hint] <= d && d < cumulative_[hint + 1]) {
      i = hint;
    } else {
      auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), d);
      i = it == cumulative_.begin() ? 0 : static_cast<size_t>(it - cumulative_.begin()) - 1;
      hint = i;
    }
    return std::min(i, points_.size() - 2);
  }

  std::vector<Vector3> points_;
  std::vector<double> cumulative_;
};

}  // namespace

class PathCore final : public TweenCore {
 public:
  PathCore(Transform* t, std::vector<Vector3> waypoints, double seconds, PathMode mode, bool local)
      : t_(t), waypoints_(std::move(waypoints)), mode_(mode), local_(local) {
    duration = seconds;
  }

  bool closed = false;
  AxisConstraint lockPosition = AxisConstraint::None;
  AxisConstraint lockRotation = AxisConstraint::None;
  bool lookAt = false;
  // A share of the whole path's length, not a distance: 0.01 looks 1 % ahead.
  float lookAhead = 0.01f;
  Vector3 up = Vector3::up();

  double length() const { return started ? path_.length() : 0.0; }
  // The facing options changed: the next frame works the facing out afresh.
  void ForgetFacing() { faced_ = false; }

 protected:
  void Startup() override {
    if (!TargetsAlive()) {
      Kill(true);
      return;
    }
    start_ = local_ ? t_->localPosition() : t_->position();
    startEuler_ = (local_ ? t_->localRotation() : t_->rotation()).eulerAngles();
    faced_ = false;
    // Locked axes are taken out before measuring, so the speed is constant in the free axes.
    std::vector<Vector3> pts;
    pts.reserve(waypoints_.size() + 2);
    pts.push_back(start_);
    for (Vector3 w : waypoints_) pts.push_back(Lock(relative ? start_ + w : w, start_, lockPosition));
    if (closed) pts.push_back(start_);
    path_.Build(std::move(pts));
    if (speedBased && !parent) duration = SpeedToDuration(path_.length(), duration);
  }

  void Render(double, double to) override {
    if (!TargetsAlive()) {
      Kill(true);
      return;
    }
    float e = duration > 0.0 ? Easing::Evaluate(ease, static_cast<float>(to / duration)) : 1.0f;
    const double len = path_.length();
    const double d = std::clamp(static_cast<double>(e), 0.0, 1.0) * len;
    Vector3 p = path_.PointAt(d, atHint_);
    Quaternion q;
    bool turn = lookAt && Face(p, d, len, q);
    if (local_) {
      t_->SetLocalPosition(p);
      if (turn) t_->SetLocalRotation(q);
    } else if (turn) {
      Place(p, q);
    } else {
      t_->SetPosition(p);
    }
  }

 private:
  // The facing at p, looking a little ahead along the path; false where the way ahead has no direction.
  bool Face(Vector3 p, double d, double len, Quaternion& q) {
    double ahead = d + std::max(0.0f, lookAhead) * len;
    ahead = closed && len > 0.0 ? std::fmod(ahead, len) : std::min(ahead, len);
    Vector3 dir = path_.PointAt(ahead, aheadHint_) - p;
    if (dir.sqrMagnitude() < 1e-10f) dir = path_.DirectionAt(d);
    if (mode_ == PathMode::TopDown2D) dir.y = 0.0f;
    if (dir.sqrMagnitude() < 1e-10f) return false;
    // The rotation depends on the direction only through its unit vector, which stays the same, to the bit,
    // all along a straight stretch: a walker turns only at corners.
    Vector3 f = dir.normalized();
    if (!faced_ || !Same(f, facedDir_)) {
      facedRotation_ = Quaternion::LookRotation(dir, up);
      if (lockRotation != AxisConstraint::None)
        facedRotation_ = Quaternion::Euler(Lock(facedRotation_.eulerAngles(), startEuler_, lockRotation));
      facedDir_ = f;
      faced_ = true;
    }
    q = facedRotation_;
    return true;
  }

  // Moves and turns the transform in one change. Where the facing, the parent's rotation and the transform's own
  // rotation are what they were when it last turned, the rotation it would work out is the one it has: only the
  // position is set.
  void Place(Vector3 p, Quaternion q) {
    const Transform* parent = t_->parent();
    Quaternion parentRotation = parent ? parent->rotation() : Quaternion::identity();
    if (placed_ && parent == placedParent_ && Same(q, placedRotation_) && Same(parentRotation, placedParentRotation_) &&
        Same(t_->localRotation(), placedLocal_)) {
      t_->SetPosition(p);
      return;
    }
    t_->SetPositionAndRotation(p, q);
    placed_ = true;
    placedParent_ = parent;
    placedRotation_ = q;
    placedParentRotation_ = parentRotation;
    placedLocal_ = t_->localRotation();
  }
  // The same bits (signed zeros told apart).
  template <class V>
  static bool Same(const V& a, const V& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
  }

  Transform* t_;
  std::vector<Vector3> waypoints_;
  PathMode mode_;
  bool local_;
  Vector3 start_;
  Vector3 startEuler_;
  Polyline path_;
  bool faced_ = false;
  Vector3 facedDir_;
  Quaternion facedRotation_;
  bool placed_ = false;
  const Transform* placedParent_ = nullptr;
  Quaternion placedRotation_, placedParentRotation_, placedLocal_;
  size_t atHint_ = 0, aheadHint_ = 0;
};

namespace {

PathTweener Path(Transform* t, std::vector<Vector3> waypoints, float duration, PathMode mode, bool local) {
  if (!t || !t->alive()) {
    Debug::LogWarning(std::string(local ? "DOLocalPath" : "DOPath") + ": the transform is null or destroyed");
    return {};
  }
  auto core = std::make_shared<PathCore>(t, std::move(waypoints), duration, mode, local);
  return Launch<PathTweener>(std::move(core), t);
}

// Gives null for an empty handle, a killed tween or another kind of core. The setters then do
// nothing and PathLength returns 0.
PathCore* AsPath(const std::shared_ptr<TweenCore>& core) {
  return core && !core->killed ? dynamic_cast<PathCore*>(core.get()) : nullptr;
}

}  // namespace
}  // namespace tweening

PathTweener DOPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType, PathMode mode) {
  return tweening::Path(t, std::move(waypoints), duration, mode, false);
}

PathTweener DOLocalPath(Transform* t, std::vector<Vector3> waypoints, float duration, PathType, PathMode mode) {
  return tweening::Path(t, std::move(waypoints), duration, mode, true);
}

PathTweener& PathTweener::SetOptions(bool closePath, AxisConstraint lockPosition, AxisConstraint lockRotation) {
  if (auto* p = tweening::AsPath(core_)) {
    if (p->started) Debug::LogWarning("PathTweener.SetOptions: the path has already started; the options have no effect");
    p->closed = closePath;
    p->lockPosition = lockPosition;
    p->lockRotation = lockRotation;
    p->ForgetFacing();
  }
  return *this;
}

PathTweener& PathTweener::SetLookAt(float lookAhead, Vector3 up) {
  if (auto* p = tweening::AsPath(core_)) {
    p->lookAt = true;
    p->lookAhead = lookAhead;
    p->up = up;
    p->ForgetFacing();
  }
  return *this;
}

float PathTweener::PathLength() const {
  auto* p = tweening::AsPath(core_);
  return p ? static_cast<float>(p->length()) : 0.0f;
}

}  // namespace engine
