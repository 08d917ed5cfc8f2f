#pragma once
// Which keys and controller buttons drive the car. Each keyboard action has
// two keys (a main one and an alternative, arrows and WASD by default); each
// controller action one button. The player's choices are stored in the
// key-value store under "Key." and "Pad." plus the action's name, as key and
// button names ("up w", "a"), and read when a driving scene starts.
// A key or button belongs to one action only: binding it to another takes it
// from the first, as desktop games do.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/Gamepad.h"
#include "platform/input/Keyboard.h"

namespace engine {
class KeyValueStore;
class Log;
}  // namespace engine

namespace game {

enum class DriveAction {
  Throttle, Brake, SteerLeft, SteerRight, Handbrake, Boost,
  Drive, Park, Reverse, Repair, Camera, Pause,
  Count
};
enum class PadAction { Handbrake, Boost, GearTowardDrive, GearTowardReverse, Pause, Count };

class DrivingBindings {
 public:
  static constexpr int kActions = static_cast<int>(DriveAction::Count);
  static constexpr int kPadActions = static_cast<int>(PadAction::Count);
  using KeyPair = std::array<std::optional<engine::Key>, 2>;

  static DrivingBindings Defaults();
  // The stored bindings over the defaults. A stored entry that names no key
  // or button is reported on `log` (when given) and the default is kept.
  static DrivingBindings Load(const engine::KeyValueStore& store, engine::Log* log = nullptr);
  void Save(engine::KeyValueStore& store) const;
  // Puts the defaults back: the next Load gives them.
  static void Forget(engine::KeyValueStore& store);

  // The key becomes the action's main key (slot 0) or alternative (slot 1).
  void BindKey(DriveAction a, engine::Key k, int slot = 0);
  void BindPad(PadAction a, engine::GamepadButton b);

  const KeyPair& keys(DriveAction a) const { return keys_[static_cast<size_t>(a)]; }
  engine::GamepadButton pad(PadAction a) const { return pad_[static_cast<size_t>(a)]; }

  bool held(const engine::Keyboard& k, DriveAction a) const;
  bool wentDown(const engine::Keyboard& k, DriveAction a) const;
  bool wentUp(const engine::Keyboard& k, DriveAction a) const;

  static std::string_view Name(DriveAction a);
  static std::string_view Name(PadAction a);
  static std::string_view ButtonName(engine::GamepadButton b);
  static std::optional<engine::GamepadButton> ButtonFromName(std::string_view name);
  static std::optional<DriveAction> ActionFromName(std::string_view name);
  static std::optional<PadAction> PadActionFromName(std::string_view name);
  // "up / w": what the panel shows for an action.
  std::string Label(DriveAction a) const;

 private:
  std::array<KeyPair, kActions> keys_{};
  std::array<engine::GamepadButton, kPadActions> pad_{};
};

}  // namespace game
