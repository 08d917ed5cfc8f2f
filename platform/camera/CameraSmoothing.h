#pragma once
// The smoothing both camera rigs share; rotations blend with Slerp from
// Math.h. Damping is a time constant in seconds: each frame the camera covers
// the share 1 - e^(-dt / damping) of what is left of its way, so after
// `damping` seconds about 37 % of a jump remains, 0 snaps, and the result
// does not depend on the frame rate.

#include "platform/core/Math.h"

namespace engine {

// Share of the remaining way to cover in `dt` seconds, 0..1.
float DampFactor(float dampingSeconds, float dt);
// Degrees, the shortest way round; the result is in -180..180.
float LerpAngle(float a, float b, float t);
// Heading of `dir` about world up, in degrees (0 along +z, 90 along +x), or
// `fallback` when `dir` points (nearly) straight up or down.
float HeadingOf(Vec3 dir, float fallback);

}  // namespace engine
