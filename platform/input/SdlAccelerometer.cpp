/*
 * Opens the first accelerometer SDL can open and passes its finite readings, converted to g, to
 * the shared Accelerometer.
 */
#include "platform/input/SdlAccelerometer.h"

#include <SDL.h>

#include <cmath>

namespace engine {

SdlAccelerometer::SdlAccelerometer(Accelerometer& state) : state_(state) {
  subsystem_ = SDL_InitSubSystem(SDL_INIT_SENSOR) == 0;
  if (!subsystem_) return;
  for (int i = 0; i < SDL_NumSensors(); ++i) {
    if (SDL_SensorGetDeviceType(i) != SDL_SENSOR_ACCEL) continue;
    // If this one fails to open, the loop goes on to the next accelerometer.
    sensor_ = SDL_SensorOpen(i);
    if (sensor_) {
      sensorId_ = SDL_SensorGetInstanceID(sensor_);
      break;
    }
  }
}

SdlAccelerometer::~SdlAccelerometer() {
  if (sensor_) SDL_SensorClose(sensor_);
  state_.Reset();
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

void SdlAccelerometer::OnSdlEvent(const SDL_Event& e) {
  // Other sensors send the same event type, so the instance id decides; a negative id means there
  // is nothing to listen to.
  if (e.type != SDL_SENSORUPDATE || sensorId_ < 0 || e.sensor.which != sensorId_) return;
  const float* d = e.sensor.data;
  // A reading that is not a number would spread through the car's steering.
  if (!std::isfinite(d[0]) || !std::isfinite(d[1]) || !std::isfinite(d[2])) return;
  // A reading of 4.903325 m/s² on an axis becomes 0.5 g.
  state_.Set({d[0] / kStandardGravity, d[1] / kStandardGravity, d[2] / kStandardGravity});
}

}  // namespace engine
