#pragma once
// The game's UI pictures, drawn by the project itself: "star", "coin",
// "gem" and "lock", each made the first time it is shown. Star and lock are
// white shapes on transparency, shaded in greys, so an image's colour tints
// them (a gold star, a grey empty one); the coin is gold and the gem blue on
// their own.

namespace engine {
class Resources;
}

namespace content {

inline constexpr int kSpriteSize = 96;  // pixels a side

void RegisterSprites(engine::Resources& r);

}  // namespace content
