#pragma once
// One running game: the engine with its services (store, link opener, screen,
// random numbers) and the game's content registered, started at the boot
// scene. Used by the executable, the automation runner and the tests.

#include <cstdint>
#include <memory>

#include "app/curbster/DataFolder.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/physics/Physics.h"
#include "platform/services/LinkOpener.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiScreen.h"

namespace curbster {

struct AppOptions {
  bool headless = true;
  DataFolder data = DataFolder::Default();
  uint64_t seed = 1;
  bool echoLog = false;  // print engine log lines to stderr as they are written
};

class GameApp {
 public:
  static constexpr float kFrameSeconds = 1.f / 60.f;  // the headless frame time

  explicit GameApp(const AppOptions& options);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  engine::Engine& engine() { return *engine_; }
  engine::KeyValueStore& store() { return *store_; }
  engine::LinkOpener& links() { return *links_; }
  engine::Keyboard& keyboard() { return keyboard_; }
  engine::AudioMixer& mixer() { return *mixer_; }
  const AppOptions& options() const { return options_; }

  // Starts the boot scene.
  void Start();
  void Frame() { engine_->Tick(kFrameSeconds); }

 private:
  AppOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  // The store reports through the engine log while the engine lives.
  std::shared_ptr<engine::Log*> storeLog_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::LinkOpener> links_;
  engine::UiScreen screen_;
  engine::Keyboard keyboard_;
  // Systems the engine steps; they outlive its scenes (see ~GameApp).
  engine::Physics physics_;
  std::unique_ptr<engine::AudioMixer> mixer_;
};

}  // namespace curbster
