/*
 * Provides a four-float vector with componentwise arithmetic, used by Color and Matrix4x4 to pass
 * channels and matrix columns.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

struct Vector4 {
  float x = 0.0f, y = 0.0f, z = 0.0f, w = 0.0f;

  constexpr Vector4() = default;
  constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  // With w = 1 a matrix's translation acts on v; with w = 0 it cancels out.
  constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

  constexpr Vector3 xyz() const { return {x, y, z}; }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
  constexpr Vector4 operator+(Vector4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
  constexpr Vector4 operator-(Vector4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
  constexpr Vector4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
  static Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) { return a + (b - a) * t; }
  bool operator==(Vector4 o) const {
    Vector4 d = *this - o;
    // This limits the combined distance to 1e-5, where Color's equality tests each channel alone.
    return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
  }
};

}  // namespace engine
