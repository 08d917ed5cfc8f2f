#pragma once
// One-shot sounds of the menus: a clip loaded by name from the game's
// resources and played once at an object's position, normally the main
// camera's, so it is heard at full strength wherever the camera stands.

#include <string_view>

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace game {

inline constexpr std::string_view kClickClip = "ClickSound";
inline constexpr std::string_view kMainCameraName = "Main Camera";
inline constexpr std::string_view kMainCameraTag = "MainCamera";

// Nothing when the clip, the object or the mixer is missing (a bare test
// engine has no mixer); a missing clip is a log line.
void PlayClipAt(engine::Engine& e, std::string_view clip, const engine::GameObject* at);
// The click at the camera a behaviour remembered at creation.
inline void PlayClickAt(engine::Engine& e, const engine::GameObject* camera) { PlayClipAt(e, kClickClip, camera); }
// The click at the scene object named "Main Camera", looked up now.
void PlayClick(engine::Engine& e);
// The global listener volume, 0..1; nothing without a mixer.
void SetGlobalVolume(engine::Engine& e, float volume);

}  // namespace game
