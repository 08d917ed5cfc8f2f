#pragma once
// The engine's graphics quality presets. The game chooses between level 0
// (low: small shadow map, no anti-aliasing, no environment reflections) and
// level 2 (high). Provided by the application as a service, headless runs
// included, so settings code can set it without a window; the renderer reads
// it every frame.

namespace engine {

class Engine;

class QualitySettings {
 public:
  struct Preset {
    int shadowMapSize;     // texels along each side of the shadow map
    float shadowDistance;  // metres around the view that receive shadows
    int pcfRadius;         // soft-shadow footprint: (2r+1)^2 texels; 0 a single filtered comparison
    int msaaSamples;       // 0 for none
    bool reflections;      // environment reflections on shiny materials
  };
  static constexpr int kLow = 0;
  static constexpr int kHigh = 2;

  // The preset for a level, or null for a level that has none (only 0 and 2 exist).
  static const Preset* PresetFor(int level);

  int level() const { return level_; }
  const Preset& preset() const { return *PresetFor(level_); }
  // False, and nothing changes, for a level without a preset.
  bool SetLevel(int level);

  // The provided settings, or null when the application provides none.
  static QualitySettings* Of(Engine& engine);

 private:
  int level_ = kHigh;
};

}  // namespace engine
