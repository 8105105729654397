#pragma once
// The one place that chooses how the renderer reaches GL: GLEW's loader on the desktop (GL 3.3 core), the
// GLES 3.0 header under emscripten (WebGL 2). Everything else in the renderer includes this and uses only calls
// both have.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <GL/glew.h>
#endif
