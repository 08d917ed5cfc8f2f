#pragma once
// A headless engine set up like the menus see the game: a scene list of the
// first five scenes and the taxi city (only counted when loaded), an audio mixer with the
// click clip, a link opener that logs, and the loading-screen template.

#include <memory>
#include <string>
#include <vector>

#include "game/flow/LoadingScreen.h"
#include "game/flow/Prefs.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/HeadlessAudioBackend.h"
#include "platform/services/LinkOpener.h"
#include "tests/support/SceneFixture.h"

namespace testing_support {

struct MenuFixture : SceneFixture {
  engine::AudioMixer mixer{engine, std::make_unique<engine::HeadlessAudioBackend>()};
  engine::LinkOpener links{engine.log(), engine::LinkOpener::Mode::LogOnly};
  std::vector<int> builds = std::vector<int>(6, 0);  // times each scene was built
  int menuScene = -1;

  MenuFixture() {
    engine.services().Provide<engine::AudioMixer>(&mixer);
    engine.AddSystem(&mixer);
    engine.services().Provide<engine::LinkOpener>(&links);
    auto clip = engine::AudioClip::FromFloat("ClickSound", 22050, 1, std::vector<float>(220, 0.5f));
    engine.resources().Add<engine::AudioClip>("ClickSound", clip.clip);
    engine.resources().AddTemplate(std::string(game::LoadingScreen::kTemplate),
                                   [](engine::GameObject& root) { root.AddComponent<game::LoadingScreen>(); });
    const char* names[] = {"Boot", "Main Menu", "Driving", "Tutorial", "Level Selection", "City"};
    for (int i = 0; i < 6; ++i)
      engine.scenes().Add({names[i], {[this, i](engine::Scene& s) {
                             ++builds[static_cast<size_t>(i)];
                             s.CreateObject("Empty");
                           }}});
  }
  ~MenuFixture() { engine.RemoveSystem(&mixer); }

  engine::KeyValueStore& prefs() { return game::Prefs(engine); }
  int ActiveIndex() { return engine.scenes().active().buildIndex(); }
  // Starts (or restarts) the test scene built by `build`, like a new visit.
  void Visit(std::function<void(engine::Scene&)> build) {
    if (menuScene < 0) {
      menuScene = engine.scenes().Add({"Menu Under Test", {std::move(build)}});
      engine.scenes().Start(menuScene);
      Frames(1);
      return;
    }
    engine.scenes().Load(menuScene);  // replaces the scene at the end of the frame
    Frames(2);
  }
};

}  // namespace testing_support
