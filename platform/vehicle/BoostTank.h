#pragma once
// The boost reserve. Using boost drains it; the game refills it (pickups,
// rewards) by setting the amount. Amounts are in seconds of boost when the
// drain rate is 1 per second.

namespace engine {

class BoostTank {
 public:
  BoostTank(float maximum = 5, float drainPerSecond = 1);

  float amount() const { return amount_; }
  float maximum() const { return maximum_; }
  // Clamped to 0..maximum; anything not a number empties the tank rather
  // than poisoning every later step.
  void SetAmount(float a);
  void SetMaximum(float m);
  // One physics step: true when boost is wanted and there is some left, in
  // which case this step's share is drained.
  bool Use(bool wanted, float seconds);
  bool active() const { return active_; }

 private:
  float maximum_;
  float drain_;
  float amount_;
  bool active_ = false;
};

}  // namespace engine
