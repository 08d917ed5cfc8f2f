#pragma once
// OpenGL 3.3 core entry points, declared by the system headers and resolved
// through glvnd: no loader library, so the same binary runs on a GLX window
// and on SDL's off-screen EGL driver. Window back-end files only.

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>
