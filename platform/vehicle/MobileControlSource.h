#pragma once
// The on-screen driving controls of the phone layout, as one of the canvas's
// components implements them. Pedals 0..1, steer -1..1.

namespace engine {

// Method names differ from the fields a control set usually keeps (accel,
// brake, ...) so one class can hold both.
class MobileControlSource {
 public:
  virtual ~MobileControlSource() = default;
  virtual float throttleInput() const = 0;
  virtual float brakeInput() const = 0;
  virtual float steerInput() const = 0;
  virtual float handbrakeInput() const = 0;
  virtual bool boostInput() const = 0;
  // True when the player chose to steer by tilting the device.
  virtual bool tiltSteering() const = 0;
};

}  // namespace engine
