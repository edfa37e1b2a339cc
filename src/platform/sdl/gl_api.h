#pragma once

// The GL entry points of the backend: the 3.3 core / GLES 3.0 subset, linked directly on Linux.
#include <GL/gl.h>
#include <GL/glext.h>
