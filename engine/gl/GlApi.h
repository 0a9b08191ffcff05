// The OpenGL 3.3 core API as this module calls it. Linux's GL library exports every core entry
// point, so no loader is needed; a platform without that would resolve them here.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
