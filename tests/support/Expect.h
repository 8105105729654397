#pragma once
#include <gtest/gtest.h>

#include "engine/math/Vector3.h"

namespace maw::test {

// Each component of a within tol of b's.
inline void ExpectNear(const engine::Vector3& a, const engine::Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

}  // namespace maw::test
