/*
 * Maps driving actions to keyboard keys, two slots each, and pad actions to one button each. Load
 * starts from the defaults and replaces an action's binding only when its stored text can be read;
 * Save writes the whole set back in the same form. Names link the enums to that text, so the name
 * tables must follow the enum order. The query methods take the keyboard as an argument and keep
 * no input state of their own.
 */
#include "game/ui/DrivingBindings.h"

#include <sstream>

#include "platform/core/Log.h"
#include "platform/store/KeyValueStore.h"

namespace game {

using engine::GamepadButton;
using engine::Key;

namespace {

// Indexed by the enum value. The assert checks only the count, so two swapped names would still
// compile and mislabel both actions. The names are also part of the store keys, so renaming one
// cuts it off from bindings already saved.
constexpr std::string_view kActionNames[] = {"Throttle", "Brake", "SteerLeft", "SteerRight", "Handbrake", "Boost",
                                             "Drive",    "Park",  "Reverse",   "Repair",     "Camera",    "Pause"};
static_assert(std::size(kActionNames) == DrivingBindings::kActions);
constexpr std::string_view kPadActionNames[] = {"Handbrake", "Boost", "GearTowardDrive", "GearTowardReverse", "Pause"};
static_assert(std::size(kPadActionNames) == DrivingBindings::kPadActions);
constexpr std::string_view kButtonNames[] = {"a",           "b",        "x",        "y",         "back",
                                             "start",       "leftshoulder", "rightshoulder", "dpadup",
                                             "dpaddown",    "dpadleft", "dpadright"};
static_assert(std::size(kButtonNames) == static_cast<size_t>(GamepadButton::Count));

constexpr std::string_view kNone = "-";  // an empty slot, stored so it stays empty

// The prefixes keep the two sets apart, since Handbrake, Boost and Pause occur in both:
// "Key.Boost" and "Pad.Boost" are separate entries.
std::string KeyKey(DriveAction a) { return "Key." + std::string(DrivingBindings::Name(a)); }
std::string PadKey(PadAction a) { return "Pad." + std::string(DrivingBindings::Name(a)); }

// Matches the exact spelling, case included, and returns -1 when nothing fits.
template <size_t N>
int IndexOf(const std::string_view (&names)[N], std::string_view name) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return -1;
}

}  // namespace

DrivingBindings DrivingBindings::Defaults() {
  DrivingBindings b;
  // Leaving out the second key leaves slot 1 empty.
  auto set = [&](DriveAction a, std::optional<Key> k0, std::optional<Key> k1 = std::nullopt) {
    b.keys_[static_cast<size_t>(a)] = {k0, k1};
  };
  set(DriveAction::Throttle, Key::Up, Key::W);
  set(DriveAction::Brake, Key::Down, Key::S);
  set(DriveAction::SteerLeft, Key::Left, Key::A);
  set(DriveAction::SteerRight, Key::Right, Key::D);
  set(DriveAction::Handbrake, Key::Space);
  set(DriveAction::Boost, Key::Shift);
  set(DriveAction::Drive, Key::Num1);
  set(DriveAction::Park, Key::Num2);
  set(DriveAction::Reverse, Key::Num3);
  set(DriveAction::Repair, Key::R);
  set(DriveAction::Camera, Key::C);
  set(DriveAction::Pause, Key::Escape);
  // Filled by position in PadAction order, so Y is GearTowardDrive and X is GearTowardReverse.
  b.pad_ = {GamepadButton::A, GamepadButton::B, GamepadButton::Y, GamepadButton::X, GamepadButton::Start};
  return b;
}

DrivingBindings DrivingBindings::Load(const engine::KeyValueStore& store, engine::Log* log) {
  DrivingBindings b = Defaults();
  auto complain = [&](const std::string& key, const std::string& value) {
    if (log) log->Error("Ignoring the stored binding " + key + " = \"" + value + "\": it names no key or button");
  };
  for (int i = 0; i < kActions; ++i) {
    auto a = static_cast<DriveAction>(i);
    std::string stored = store.GetString(KeyKey(a));
    // Empty text keeps the default. An action the player left without keys is stored as "- -" and
    // so doesn't end up here.
    if (stored.empty()) continue;
    std::istringstream words(stored);
    std::string w0, w1;
    // Splitting at whitespace works only while key names contain no spaces. Words after the second
    // are ignored.
    words >> w0 >> w1;
    auto parse = [](const std::string& w, std::optional<Key>& out) {
      // The comma expression empties the slot and then returns true, since "-" is a valid entry.
      if (w == kNone) return out = std::nullopt, true;
      auto k = engine::KeyFromName(w);
      if (!k || *k == Key::F5) return false;  // F5 is the designer's reload
      out = *k;
      return true;
    };
    // Both words are read into a temporary pair, so one bad word rejects the entire entry and the
    // default pair stays whole. A single word is accepted and leaves slot 1 empty.
    KeyPair pair;
    if (!parse(w0, pair[0]) || !parse(w1.empty() ? std::string(kNone) : w1, pair[1])) {
      complain(KeyKey(a), stored);
      continue;
    }
    b.keys_[static_cast<size_t>(a)] = pair;
  }
  for (int i = 0; i < kPadActions; ++i) {
    auto a = static_cast<PadAction>(i);
    std::string stored = store.GetString(PadKey(a));
    if (stored.empty()) continue;
    if (auto btn = ButtonFromName(stored)) b.pad_[static_cast<size_t>(a)] = *btn;
    else complain(PadKey(a), stored);
  }
  return b;
}

// Writes every action, changed or not. An action with one key is stored as that key's name
// followed by " -", which keeps the slot positions for Load.
void DrivingBindings::Save(engine::KeyValueStore& store) const {
  for (int i = 0; i < kActions; ++i) {
    const KeyPair& p = keys_[static_cast<size_t>(i)];
    auto name = [](const std::optional<Key>& k) { return k ? std::string(engine::KeyName(*k)) : std::string(kNone); };
    store.SetString(KeyKey(static_cast<DriveAction>(i)), name(p[0]) + " " + name(p[1]));
  }
  for (int i = 0; i < kPadActions; ++i)
    store.SetString(PadKey(static_cast<PadAction>(i)), ButtonName(pad_[static_cast<size_t>(i)]));
}

// The store has no single-key delete; the defaults written out read back
// as the defaults.
void DrivingBindings::Forget(engine::KeyValueStore& store) { Defaults().Save(store); }

// The key is first cleared everywhere, this action's other slot included, so it never serves two
// actions; clearing afterwards would erase the new binding. From the defaults, putting W in slot 1
// of Brake gives Down and W, and leaves Throttle with Up. Any slot other than 1 means slot 0.
void DrivingBindings::BindKey(DriveAction a, Key k, int slot) {
  for (auto& pair : keys_)
    for (auto& key : pair)
      if (key == k) key.reset();
  keys_[static_cast<size_t>(a)][slot == 1 ? 1 : 0] = k;
}

// The button another action had goes to this action's old button, so every
// action keeps a button.
void DrivingBindings::BindPad(PadAction a, GamepadButton b) {
  // Read before the loop because it is what the other action receives. From the defaults, giving
  // Boost the A button moves Handbrake to B. Choosing the button it already has changes nothing.
  GamepadButton old = pad_[static_cast<size_t>(a)];
  for (auto& p : pad_)
    if (p == b) p = old;
  pad_[static_cast<size_t>(a)] = b;
}

bool DrivingBindings::held(const engine::Keyboard& k, DriveAction a) const {
  for (const auto& key : keys(a))
    if (key && k.held(*key)) return true;
  return false;
}

bool DrivingBindings::wentDown(const engine::Keyboard& k, DriveAction a) const {
  for (const auto& key : keys(a))
    if (key && k.wentDown(*key)) return true;
  return false;
}

// Reports the release of either key even if the other is still down, so held() is needed to tell
// whether the action has really ended.
bool DrivingBindings::wentUp(const engine::Keyboard& k, DriveAction a) const {
  for (const auto& key : keys(a))
    if (key && k.wentUp(*key)) return true;
  return false;
}

// These lookups don't check the range, so the enums' count values must not be passed in.
std::string_view DrivingBindings::Name(DriveAction a) { return kActionNames[static_cast<size_t>(a)]; }
std::string_view DrivingBindings::Name(PadAction a) { return kPadActionNames[static_cast<size_t>(a)]; }
std::string_view DrivingBindings::ButtonName(GamepadButton b) { return kButtonNames[static_cast<size_t>(b)]; }

std::optional<GamepadButton> DrivingBindings::ButtonFromName(std::string_view name) {
  int i = IndexOf(kButtonNames, name);
  return i < 0 ? std::nullopt : std::optional(static_cast<GamepadButton>(i));
}
std::optional<DriveAction> DrivingBindings::ActionFromName(std::string_view name) {
  int i = IndexOf(kActionNames, name);
  return i < 0 ? std::nullopt : std::optional(static_cast<DriveAction>(i));
}
std::optional<PadAction> DrivingBindings::PadActionFromName(std::string_view name) {
  int i = IndexOf(kPadActionNames, name);
  return i < 0 ? std::nullopt : std::optional(static_cast<PadAction>(i));
}

// Empty slots are skipped before the separator is added, so a key in slot 1 alone appears without
// a leading slash. An action with no keys shows "-".
std::string DrivingBindings::Label(DriveAction a) const {
  std::string out;
  for (const auto& key : keys(a)) {
    if (!key) continue;
    if (!out.empty()) out += " / ";
    out += engine::KeyName(*key);
  }
  return out.empty() ? std::string(kNone) : out;
}

}  // namespace game
