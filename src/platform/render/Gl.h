#pragma once

// The OpenGL ES 3.0 API: the one the renderer speaks, natively through EGL and in the browser
// through WebGL2. Nothing outside the ES 3.0 core is called.
#include <GLES3/gl3.h>
