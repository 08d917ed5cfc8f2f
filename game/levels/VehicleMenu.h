#pragma once
// The vehicle spawner and driving display of the driving scene, on the object
// tagged "Canves": creates the selected vehicle at the level's start on the
// first frame, then shows speed, needle, gear, engine and boost every frame,
// and switches the camera rigs.

#include <limits>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace engine {
class AudioSource;
class Image;
class OrbitFollowCamera;
class Slider;
class SmoothFollowCamera;
class Text;
class Toggle;
class VehicleController;
}  // namespace engine

namespace game {

class GameHandler;

class VehicleMenu : public engine::Behaviour {
 public:
  static constexpr float kMphPerMetrePerSecond = 2.23694f;
  static constexpr double kStuntTextSeconds = 2;
  static constexpr float kBoostRefillDivisor = 50;  // boost grows by frame time / 50 per frame
  static constexpr std::string_view kListener = "Listener";

  // Scene-set.
  engine::Ref<engine::AudioSource> audioSource_, audio_;
  engine::Ref<engine::OrbitFollowCamera> cam;
  engine::Ref<engine::SmoothFollowCamera> cam2;
  engine::Ref<engine::Text> camLabel;
  engine::Vec3 spawnPoint;
  engine::Vec3 spawnRot;  // Euler angles, degrees
  std::vector<const engine::Template*> vehicles;  // the showroom's order
  engine::Ref<engine::GameObject> newVehicle;
  bool autoShift = true, assist = false, stuntMode = false;
  engine::Ref<engine::Toggle> autoShiftToggle, assistToggle, stuntModeToggle;
  engine::Ref<engine::Text> speedText, gearText;
  engine::Ref<engine::Text> speedUnitText;  // shows the unit beside the speed
  // "mph" or "km/h" for the speed text; empty for the player's locale.
  std::string speedUnit;
  // The driver's selector (0 drive, 1 park, 2 reverse): the gear text
  // shows its letter, so "P" reads while it is on park.
  engine::Ref<engine::Slider> gearSelector;
  engine::Ref<engine::Image> rpmMeter, boostMeter;
  engine::Ref<engine::GameObject> needle;
  float needleRotation = 0;
  engine::Ref<engine::Text> propertySetterText, stuntText, scoreText;
  engine::Ref<engine::Image> waitTime;  // the taxi markers' wait bar

  // Run state.
  engine::Ref<engine::VehicleController> controller;  // on the spawned vehicle
  float stuntEndTime = 0;
  bool activateCar = false;
  float carSpeed = 0;  // miles per hour
  engine::Ref<GameHandler> gameHandler;

  std::string_view typeName() const override { return "VehicleMenu"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void SpawnVehicle(int vehicle);
  void SwitchCamera(int IsSwitch);
  // The spawned vehicle's gear slot (0 reverse, 1 neutral, 2+ forward), or -1.
  int currentGearSlot() const;

  // What the display shows for a speed in m/s: text and needle angle (degrees).
  static int DisplayedSpeed(float metresPerSecond);
  // The gear text for the selector's position (0 drive, 1 park, 2 reverse;
  // -1 for none), the gearbox's slot (0 reverse, 1 neutral, 2+ forward) and
  // the shifting mode: "Gear: P" on park, "R" on reverse or while the box is
  // in reverse, "N" in neutral, else "D" (automatic) or the forward gear's
  // number (manual shifting).
  static std::string GearLabel(int selector, int slot, bool automatic);

 private:
  void UpdateDisplay();
  void ApplyCamera(int option);
  double lastStuntChange_ = -1;
  // What the texts show now: they are rebuilt only when these change, so a
  // steady display formats nothing per frame.
  int shownSpeed_ = -1, shownGear_ = -1, shownRatio_ = -1, shownPreset_ = -1, shownScore_ = -1;
  // The needle's local rotation as last set, for the angle it was set to:
  // while both hold it is not turned again (two trigonometric round trips).
  engine::Quat needleSet_;
  float needleSetAngle_ = std::numeric_limits<float>::quiet_NaN();  // NaN: never set
};

}  // namespace game
