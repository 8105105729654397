#pragma once
#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's seeded random source (xoshiro128**). The global stream is reset from --seed, so two runs with the
// same seed and input are equal.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Float in [min, max] (both ends included).
  static float Range(float min, float max);
  // Integer in [min, max) (max excluded); min when max <= min.
  static int Range(int min, int max);
  static float value();  // [0, 1]
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();

  // An independent stream for code that must not disturb the global one.
  class Stream {
   public:
    explicit Stream(uint64_t seed = 1);
    uint32_t NextU32();
    float Range(float min, float max);
    int Range(int min, int max);
    float value();

   private:
    uint32_t s_[4];
  };
  static Stream& global();
};

}  // namespace engine
