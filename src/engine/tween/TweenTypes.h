#pragma once
#include <cstdint>

namespace engine {

// How a tween with several loops goes on after each pass.
enum class LoopType {
  Restart,  // back to the start, then forwards again
  Yoyo,     // forwards, then backwards, and so on
};

// How rotation tweens reach their Euler angles.
enum class RotateMode {
  Fast,           // the shortest way; a target equal to the start does nothing
  FastBeyond360,  // the Euler angles are interpolated as numbers: z 0 -> 360 is one full turn
};

enum class PathType {
  Linear,  // straight segments between the waypoints
};

// What facing the direction of travel means on a path.
enum class PathMode {
  Full3D,    // look along the path in 3D
  TopDown2D, // turn about the world up axis only (height changes are ignored)
};

// Axes held fixed by a path tween (position at its start value, Euler rotation about the axis at its start value).
enum class AxisConstraint : uint8_t { None = 0, X = 1, Y = 2, Z = 4 };

constexpr AxisConstraint operator|(AxisConstraint a, AxisConstraint b) {
  return static_cast<AxisConstraint>(static_cast<uint8_t>(a) | static_cast<uint8_t>(b));
}
constexpr bool HasAxis(AxisConstraint set, AxisConstraint axis) {
  return (static_cast<uint8_t>(set) & static_cast<uint8_t>(axis)) != 0;
}

}  // namespace engine
