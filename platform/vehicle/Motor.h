#pragma once
// The car's engine as the drivetrain and the sound see it: speed from the
// wheels through the gearbox, torque from a flat-then-constant-power curve,
// and a 0..1 pitch for the engine sound. Rev/min, newton-metres, watts.

namespace engine {

struct MotorSettings {
  float idleRpm = 900;
  float maxRpm = 6500;
  float peakTorque = 170;  // N·m
  float maxPower = 70000;  // W
  // Torque fades to none over this many rev/min below maxRpm: a soft limiter
  // does not make the car buck at the top of a gear.
  float limiterBand = 300;
  float freeRevRate = 5000;  // rev/min per second when nothing holds the engine back
  float pitchRate = 2.5f;    // how fast the heard pitch follows its target, per second
};

class Motor {
 public:
  explicit Motor(MotorSettings s = {});

  // One physics step. wheelRpm: signed wheel rev/min; ratio: the gearbox's
  // signed ratio; coupled: a gear is in and the driven wheels touch the
  // ground, so the wheels set the engine speed. Otherwise the engine revs
  // freely toward what the pedal asks for.
  void Update(float wheelRpm, float ratio, float throttle, bool coupled, float seconds);

  // Engine speed, idle..max.
  float rpm() const { return rpm_; }
  // Crank torque at the current speed for this pedal, N·m.
  float Torque(float throttle) const;
  // Where the pitch is heading (from rpm) and where it is now, both 0..1.
  float targetPitch() const { return PitchOf(rpm_); }
  float pitch() const { return pitch_; }
  float PitchOf(float rpm) const;
  const MotorSettings& settings() const { return s_; }

 private:
  MotorSettings s_;
  float rpm_;
  float drivenRpm_ = 0;  // what the wheels would spin the engine at, before clamping
  bool coupled_ = false;
  float pitch_ = 0;
};

}  // namespace engine
