#pragma once
// The one place that picks the OpenGL ES 2 header, so desktop (Mesa) and web (Emscripten's
// WebGL 1) compile the same renderer.
#include <GLES2/gl2.h>
