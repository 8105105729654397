// The float functions of the C library whose results differ between C libraries in the last bit (the desktop's
// glibc and the browser build's musl disagree on a few percent of inputs), computed through their double forms
// and rounded, so that every build of the game, and every library it links (the physics library's rotations
// among them), gets the same floats: a run must play alike in the window, headless and in the page. The double
// forms agree between the libraries, and one rounding to float leaves no trace of their last-bit differences.
// These definitions take the place of the C library's own (the program's symbols come before the library's).
#include <math.h>

#if defined(__GLIBC__)
#define MAW_LIBM_NOEXCEPT noexcept
#else
#define MAW_LIBM_NOEXCEPT
#endif

extern "C" {

float sinf(float x) MAW_LIBM_NOEXCEPT { return static_cast<float>(sin(static_cast<double>(x))); }
float cosf(float x) MAW_LIBM_NOEXCEPT { return static_cast<float>(cos(static_cast<double>(x))); }
float tanf(float x) MAW_LIBM_NOEXCEPT { return static_cast<float>(tan(static_cast<double>(x))); }
float asinf(float x) MAW_LIBM_NOEXCEPT { return static_cast<float>(asin(static_cast<double>(x))); }
float acosf(float x) MAW_LIBM_NOEXCEPT { return static_cast<float>(acos(static_cast<double>(x))); }
float atanf(float x) MAW_LIBM_NOEXCEPT { return static_cast<float>(atan(static_cast<double>(x))); }
float atan2f(float y, float x) MAW_LIBM_NOEXCEPT {
  return static_cast<float>(atan2(static_cast<double>(y), static_cast<double>(x)));
}
// Compilers join a sine and a cosine of one value into one call.
void sincosf(float x, float* s, float* c) MAW_LIBM_NOEXCEPT {
  *s = sinf(x);
  *c = cosf(x);
}

}  // extern "C"
