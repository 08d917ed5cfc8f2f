#pragma once
// The main menu's music: a slow two-chord pad, four seconds, looped. It is
// computed, so the game ships no music file, and only on first use, so a
// run that never opens the menu never pays for it.

#include <string_view>

namespace engine {
class Resources;
}

namespace content {

// The clip's resource name, the one content/scenes/main_menu.json names.
inline constexpr std::string_view kMenuMusicClip = "MenuMusic";

void RegisterMenuMusic(engine::Resources& r);

}  // namespace content
