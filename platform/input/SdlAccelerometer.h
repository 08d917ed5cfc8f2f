#pragma once
// The device's accelerometer through SDL's sensor API into the engine's
// Accelerometer, for tilt steering. Phones and tablets report one; a desktop
// usually does not, and then the reading stays neutral. SDL reports m/s² on
// the axes AccelerationSource uses; they are turned into g here.

#include "platform/input/Accelerometer.h"
#include "platform/input/SdlEventListener.h"

struct _SDL_Sensor;

namespace engine {

class SdlAccelerometer final : public SdlEventListener {
 public:
  // Starts SDL's sensor subsystem and opens the first accelerometer, if any.
  // `state` must outlive this listener; it is put back to neutral when the
  // sensor closes.
  explicit SdlAccelerometer(Accelerometer& state);
  // Reads the updates of sensor `sensorId` without opening one: a sensor
  // opened elsewhere, or events made up by tests.
  SdlAccelerometer(Accelerometer& state, int sensorId) : state_(state), sensorId_(sensorId) {}
  ~SdlAccelerometer() override;
  SdlAccelerometer(const SdlAccelerometer&) = delete;
  SdlAccelerometer& operator=(const SdlAccelerometer&) = delete;

  bool present() const { return sensor_ != nullptr; }
  // The sensor SDL_SENSORUPDATE events must name; -1 without one.
  int sensorId() const { return sensorId_; }
  void OnSdlEvent(const SDL_Event& event) override;

  static constexpr float kStandardGravity = 9.80665f;  // m/s² per g

 private:
  Accelerometer& state_;
  bool subsystem_ = false;
  _SDL_Sensor* sensor_ = nullptr;
  int sensorId_ = -1;
};

}  // namespace engine
