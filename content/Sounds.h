#pragma once
// The game's clips, read from the WAV files in content/sounds (written by
// tools/soundgen): "ClickSound", "carstart", "cash", "engine", "tyres",
// "crash", "boost", "glass" and "alarm". A file that is missing or does not
// decode is reported and its clip computed from its recipe instead, so the
// game always has every sound.

#include <string>

namespace engine {
class Log;
class Resources;
}  // namespace engine

namespace content {

// The folder the files are read from.
std::string SoundsFolder();

// Problems go to `log`.
void RegisterSounds(engine::Resources& r, engine::Log& log);

}  // namespace content
