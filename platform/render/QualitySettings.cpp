/*
 * Maps quality levels to fixed presets. SetLevel stores a level only after PresetFor finds a
 * preset for it, which is why preset() can dereference that lookup without a null check.
 */
#include "platform/render/QualitySettings.h"

#include "platform/core/Engine.h"

namespace engine {

namespace {
constexpr QualitySettings::Preset kLowPreset{1024, 35, 0, 0, false};
constexpr QualitySettings::Preset kHighPreset{2048, 50, 1, 4, true};
}  // namespace

const QualitySettings::Preset* QualitySettings::PresetFor(int level) {
  if (level == kLow) return &kLowPreset;
  if (level == kHigh) return &kHighPreset;
  return nullptr;
}

bool QualitySettings::SetLevel(int level) {
  if (!PresetFor(level)) return false;
  level_ = level;
  return true;
}

QualitySettings* QualitySettings::Of(Engine& engine) {
  return engine.services().Get<QualitySettings>();
}

}  // namespace engine
