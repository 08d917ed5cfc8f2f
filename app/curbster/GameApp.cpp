#include "app/curbster/GameApp.h"

#include <string>

#include <cstdio>

#include "content/ContentFolder.h"
#include "content/GameContent.h"
#include "game/flow/SaveNotice.h"

namespace curbster {

GameApp::GameApp(const AppOptions& options) : options_(options), engine_(std::make_unique<engine::Engine>()) {
  engine::Engine& e = *engine_;
  if (options_.echoLog) e.log().SetEcho(stderr);
  e.random().Seed(options_.seed);

  storeLog_ = std::make_shared<engine::Log*>(&e.log());
  std::weak_ptr<engine::Log*> sink = storeLog_;
  store_ = engine::KeyValueStore::Open(options_.data.store(), [sink](bool isError, const std::string& line) {
    auto log = sink.lock();
    if (log && *log) {
      if (isError) (*log)->Error(line);
      else (*log)->Info(line);
    } else {
      std::fprintf(stderr, "%s\n", line.c_str());
    }
  });
  links_ = std::make_unique<engine::LinkOpener>(
      e.log(), options_.headless ? engine::LinkOpener::Mode::LogOnly : engine::LinkOpener::Mode::System);

  e.services().Provide<engine::KeyValueStore>(store_.get());
  e.services().Provide<engine::LinkOpener>(links_.get());
  folders_ = {options_.data.root, options_.data.cache()};
  e.services().Provide<engine::AppFolders>(&folders_);
  share_ = std::make_unique<engine::ShareSheet>(e.log(), options_.data.root / "outbox");
  e.services().Provide<engine::ShareSheet>(share_.get());
  e.services().Provide<engine::UiScreen>(&screen_);
  e.services().Provide<engine::QualitySettings>(&quality_);
  e.services().Provide<engine::Keyboard>(&keyboard_);
  e.AddSystem(&keyboard_);
  e.services().Provide<engine::PrimaryPointer>(&primaryPointer_);
  e.services().Provide<game::PointerInput>(&pointerAxes_);
  e.AddSystem(&primaryPointer_);
  physics_.Install(e);
  mixer_ = std::make_unique<engine::AudioMixer>(e);  // headless: records what plays
  e.services().Provide<engine::AudioMixer>(mixer_.get());
  e.AddSystem(mixer_.get());
  // Fill, latency and failures of the ads come from ads.json in the data folder.
  ads_ = std::make_unique<engine::AdNetwork>(
      engine::AdsConfig::Load(options_.data.root / engine::AdsConfig::kFileName, e.log()), options_.seed,
      engine::AdNetwork::Timing::Driven);
  adOverlay_ = std::make_unique<engine::AdOverlay>(e, options_.headless);
  ads_->SetPresenter(adOverlay_.get());
  e.services().Provide<engine::AdNetwork>(ads_.get());
  e.log().Info("Content from " + content::ContentFolder().string());
  content::RegisterGame(e);
}

GameApp::~GameApp() {
  // Scenes go first: their behaviours may still use the store while they
  // shut down. The store then writes its last lines to stderr.
  engine_.reset();
  *storeLog_ = nullptr;
  store_.reset();
}

void GameApp::Start() {
  engine_->scenes().Start(0);
  // Over every scene for the whole session: tells the player when progress
  // is not being kept.
  if (engine::GameObject* notice = engine_->Instantiate(game::SaveNotice::kTemplate)) engine_->DontDestroyOnLoad(*notice);
}

void GameApp::ReloadSceneOnKey() {
  if (!keyboard_.wentDown(engine::Key::F5) || engine_->scenes().loading()) return;
  int index = engine_->scenes().active().buildIndex();
  engine_->log().Info("Reloading scene " + std::to_string(index) + " from its files (F5)");
  engine_->scenes().Load(index);
}

}  // namespace curbster
