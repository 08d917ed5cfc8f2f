#pragma once
// GLSL 3.30 sources of the renderer's programs.

namespace engine::shaders {

extern const char* const kLitVertex;
extern const char* const kLitFragmentBody;  // see its definition for the #defines it takes
extern const char* const kDepthVertex;
extern const char* const kDepthFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;

}  // namespace engine::shaders
