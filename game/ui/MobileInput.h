#pragma once
// The on-screen driving controls: three steering modes (wheel, left/right
// buttons, tilt), the gear selector and throttle slider, brake, handbrake,
// boost, repair and pause. Holds the driver's inputs as plain values; the
// car's mobile input reader copies them into the vehicle every physics step.
//
// Every way of driving (touch, keys, game controller, tilt) ends in these
// values, so they are also the one gate to the car: it hears nothing before
// the engine is started and nothing once the run is over (either popup).

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Color.h"
#include "platform/vehicle/MobileControlSource.h"

namespace engine {
class Button;
class Slider;
}  // namespace engine

namespace game {

class GameHandler;
class VehicleMenu;
class VehicleStart;

class MobileInput : public engine::Behaviour, public engine::MobileControlSource {
 public:
  static constexpr engine::Color kActiveMode{230 / 255.f, 171 / 255.f, 15 / 255.f, 1};
  static constexpr engine::Color kOtherMode{1, 1, 1, 1};
  static constexpr std::string_view kDefaultMode = "Wheel";

  // Scene-set.
  engine::Ref<engine::GameObject> pausePanel;
  engine::Ref<engine::GameObject> car;  // found by the tag "Car" when repairing
  engine::Ref<VehicleMenu> vehicleMenu;
  engine::Ref<engine::GameObject> tiltControl;
  engine::Ref<engine::GameObject> touchButton;
  engine::Ref<engine::GameObject> steerWheelControl;
  engine::Ref<engine::Button> tiltCtrl, buttonCtrl, wheelCtrl;
  engine::Ref<engine::Slider> gearBox;     // 0 drive, 1 park, 2 reverse
  engine::Ref<engine::Slider> accelSlider;  // throttle 0..1

  bool check = false;
  float accel = 0;   // 0..1
  float brake = 0;   // 0..1; the reverse throttle while the selector is in reverse
  float steer = 0;   // -1..1, negative to the left
  float ebrake = 0;  // 0..1
  bool boost = false;
  bool accelerometer = false;

  std::string_view typeName() const override { return "MobileInput"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void Start() override;

  void SetAccel(float f);
  void SetBrake(float f);
  void SetBrakeOnly(float f);
  void SetEbrake(float f);
  void SetSteer(float f);
  void SetSteerWheel(float setSteeer_);
  void SetBoost(bool b);
  void GearBox();
  void GearBox(float value);
  void NeutralGear();
  void SetControl(const std::string& mode);
  void ControlsSetter(const std::string& type, bool state);
  void DisableAllControl();
  void SetCotrolUI(engine::Button* selectedControlButton);
  // The same for bindings, which name the button's object.
  void SetCotrolUIOf(engine::GameObject* buttonObject);
  void InputResetter();
  void Pause();
  void RepairCar();
  void AnalyticsSend() {}

  // Whether the car hears the controls now: the engine has been started
  // (when the scene has a start button) and the run is not over (when the
  // scene has a level controller).
  bool Driving() const;

  // What the car's input reader reads: the inputs while driving, else rest.
  float throttleInput() const override { return Driving() ? accel : 0; }
  float brakeInput() const override { return Driving() ? brake : 0; }
  float steerInput() const override { return Driving() ? steer : 0; }
  float handbrakeInput() const override { return Driving() ? ebrake : 0; }
  bool boostInput() const override { return Driving() && boost; }
  bool tiltSteering() const override { return Driving() && accelerometer; }

 private:
  void ApplyGear(float throttle, bool clearOther);

  // Found once the scene is built; absent in scenes without them.
  engine::Ref<VehicleStart> starter_;
  engine::Ref<GameHandler> gameHandler_;
};

}  // namespace game
