#pragma once
// The game's clips, synthesised at start-up so the game needs no sound files:
// "ClickSound", "carstart", "cash", "engine", "tyres", "crash", "boost",
// "glass" and "alarm".

namespace engine {
class Resources;
}

namespace content {

void RegisterSounds(engine::Resources& r);

}  // namespace content
