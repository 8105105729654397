/*
 * Produces repeatable pseudo-random numbers: a seed is spread over four state words, and each draw
 * advances them. The static functions share one global stream, so their results depend on the
 * draws made before them. Floats, integers and points are all derived from NextU32.
 */
#include "engine/math/Random.h"

#include <cmath>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
}  // namespace

Random::Stream::Stream(uint64_t seed) {
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would yield zeros forever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Random::Stream::NextU32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  // t is taken before s_[1] changes; reordering these steps would change the sequence.
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

// 24 bits fit a float exactly, and dividing by 2^24 - 1 lets the top value reach 1.
float Random::Stream::value() { return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1); }

float Random::Stream::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Stream::Range(int min, int max) {
  // An empty range returns without consuming a draw.
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  return min + static_cast<int>(NextU32() % span);
}

Random::Stream& Random::global() {
  static Stream stream{0x5EEDull};
  return stream;
}

void Random::InitState(uint64_t seed) { global() = Stream{seed}; }
float Random::Range(float min, float max) { return global().Range(min, max); }
int Random::Range(int min, int max) { return global().Range(min, max); }
float Random::value() { return global().value(); }

Vector2 Random::insideUnitCircle() {
  // The square root makes points uniform by area: a draw of 0.25 gives radius 0.5, whose circle
  // holds a quarter of the area.
  float a = value() * 2.0f * Mathf::PI, r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
  // Uniform z gives uniform area on a sphere.
  float z = Range(-1.0f, 1.0f), a = value() * 2.0f * Mathf::PI;
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {r * std::cos(a), r * std::sin(a), z};
}

Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace engine
