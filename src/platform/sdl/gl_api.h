#pragma once

// The GL entry points of the backend: the 3.3 core / GLES 3.0 subset, linked directly on Linux;
// in a browser the same subset is WebGL 2.
#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <GL/gl.h>
#include <GL/glext.h>
#endif
