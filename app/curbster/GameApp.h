#pragma once
// One running game: the engine with its services (store, link opener, screen,
// random numbers) and the game's content registered, started at the boot
// scene. Used by the executable, the automation runner and the tests.

#include <cstdint>
#include <memory>

#include "app/curbster/DataFolder.h"
#include "app/curbster/FrameHost.h"
#include "app/curbster/PointerAxes.h"
#include "platform/audio/AudioMixer.h"
#include "platform/core/Engine.h"
#include "platform/input/Keyboard.h"
#include "platform/input/PrimaryPointer.h"
#include "platform/physics/Physics.h"
#include "platform/render/QualitySettings.h"
#include "platform/services/AppFolders.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/ShareSheet.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/UiScreen.h"
// The ads network and the overlay it shows ads in.
#include "platform/services/AdNetwork.h"
#include "platform/services/AdOverlay.h"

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
  engine::AdNetwork& ads() { return *ads_; }
  engine::Keyboard& keyboard() { return keyboard_; }
  engine::PrimaryPointer& primaryPointer() { return primaryPointer_; }
  engine::AudioMixer& mixer() { return *mixer_; }
  engine::UiScreen& screen() { return screen_; }
  engine::QualitySettings& quality() { return quality_; }
  const AppOptions& options() const { return options_; }

  // Starts the boot scene.
  void Start();
  // One frame at the fixed frame time (scripts, the headless demo), or at
  // the real time since the last one (the windowed game loop). With a host
  // (the window) its events come first and the drawn frame is shown after.
  void Frame() { Frame(kFrameSeconds); }
  void Frame(float seconds) {
    if (host_) host_->BeforeFrame();
    ReloadSceneOnKey();
    engine_->Tick(seconds);
    ads_->Advance(seconds);
    if (host_) host_->AfterFrame();
  }
  // Not owned; null for none. Set while the host is alive.
  void SetFrameHost(FrameHost* host) { host_ = host; }

 private:
  // F5: the designer's hot reload. The active scene is built again from its
  // files at the end of this frame, so an edited scene file shows at once.
  void ReloadSceneOnKey();

  AppOptions options_;
  std::unique_ptr<engine::Engine> engine_;
  // The store reports through the engine log while the engine lives.
  std::shared_ptr<engine::Log*> storeLog_;
  std::unique_ptr<engine::KeyValueStore> store_;
  std::unique_ptr<engine::LinkOpener> links_;
  engine::AppFolders folders_;
  std::unique_ptr<engine::ShareSheet> share_;
  engine::UiScreen screen_;
  engine::QualitySettings quality_;
  FrameHost* host_ = nullptr;
  engine::Keyboard keyboard_;
  engine::PrimaryPointer primaryPointer_;
  PointerAxes pointerAxes_{primaryPointer_};
  // Systems the engine steps; they outlive its scenes (see ~GameApp).
  engine::Physics physics_;
  std::unique_ptr<engine::AudioMixer> mixer_;
  // The ads network's thread delivers into the scenes' handlers until their
  // ads are destroyed with the engine (see ~GameApp), so it outlives them.
  std::unique_ptr<engine::AdNetwork> ads_;
  std::unique_ptr<engine::AdOverlay> adOverlay_;
};

}  // namespace curbster
