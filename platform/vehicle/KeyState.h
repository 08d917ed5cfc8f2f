#pragma once
// The keys the keyboard driving controls read. The window layer provides a
// KeyState as an engine service; tests provide their own.

namespace engine {

enum class VehicleKey { Up, Down, Left, Right, Space, Shift };

class KeyState {
 public:
  virtual ~KeyState() = default;
  virtual bool IsDown(VehicleKey key) const = 0;
};

}  // namespace engine
