#pragma once
// The part of an image's rect that its fill amount shows, as a triangle fan
// (the first point is the hub, the rest run around it). Horizontal fills grow
// from the left edge, vertical ones from the bottom edge, radial ones sweep
// clockwise from the top around the rect's centre, the rect itself the
// boundary (a square sweeps a square, not a circle). No GL here.

#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/Rect.h"

namespace engine {

// Empty when nothing shows (fill 0 or an empty rect). Pixels, y down.
// `out` is reused so a frame's images cost no allocation once warm.
void FillFan(const Rect& rect, FillMethod method, float amount, std::vector<Vec2>& out);

}  // namespace engine
