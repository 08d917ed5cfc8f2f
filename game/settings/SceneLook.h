#pragma once
// What the settings change in the running scene, shared by the settings
// panel and the scene-start step: the sun's shadows, where reflections come
// from, the engine's quality preset, and the volumes of music and sound.

#include <string_view>

namespace engine {
class Engine;
class Light;
}  // namespace engine

namespace game::look {

inline constexpr std::string_view kReflectionCubeMap = "Bridge cubemap";
inline constexpr std::string_view kSunName = "Directional light";
inline constexpr std::string_view kSunNameAlt = "Directional Light";

// The light on the object named "Directional light", else "Directional
// Light"; null when neither exists or carries a light.
engine::Light* FindSun(engine::Engine& e, bool logWhenFirstNameMissing = false);
void SetSunShadows(engine::Engine& e, bool soft, bool logWhenFirstNameMissing = false);

// Reflections from the sky gradient.
void ReflectFromSky(engine::Engine& e);
// Reflections from the cube map "Bridge cubemap", or, with `none`, from a
// cube map that is not there: no environment reflection at all.
void ReflectFromCubeMap(engine::Engine& e, bool none = false);

// The engine's preset 0 or 2; false for another level or without presets.
bool SetQualityPreset(engine::Engine& e, int level);
int QualityPreset(engine::Engine& e);  // -1 without presets

}  // namespace game::look
