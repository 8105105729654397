/*
 * Holds an RGBA colour as four floats and does arithmetic on it channel by channel. Nothing here
 * clamps the channels, so products and unclamped blends may leave 0..1. Lerp limits t and hands
 * over to LerpUnclamped, so the blend formula exists once.
 */
#pragma once
#include <cstdint>

#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"

namespace engine {

// Linear floats 0..1, straight (not premultiplied) alpha.
struct Color {
  float r = 0.0f, g = 0.0f, b = 0.0f, a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color red() { return {1, 0, 0, 1}; }
  static constexpr Color green() { return {0, 1, 0, 1}; }
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
  static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1}; }

  // From 8-bit channels, as colour pickers give them.
  static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Dividing by 255 rather than 256 lets byte 255 reach exactly 1.
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
  }
  // Parses "#RRGGBB" or "#RRGGBBAA" (the leading # is optional); false when malformed.
  static bool TryParseHtml(const char* text, Color& out);

  static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
  static Color LerpUnclamped(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Vector4 ToVector4() const { return {r, g, b, a}; }
  // Alpha is multiplied too, so tinting with an alpha of 0.5 halves the opacity.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  bool operator==(Color o) const {
    // Each channel may differ by just under 1e-5, which absorbs rounding; such equality isn't
    // transitive and doesn't suit hashing.
    return Mathf::Abs(r - o.r) < 1e-5f && Mathf::Abs(g - o.g) < 1e-5f && Mathf::Abs(b - o.b) < 1e-5f &&
           Mathf::Abs(a - o.a) < 1e-5f;
  }
  bool operator!=(Color o) const { return !(*this == o); }
};

}  // namespace engine
