/*
 * Loads a scene asynchronously and mirrors the progress in a fill bar. Show creates the template
 * and sends it the load message; the operation table lists that name for LoadLevel, which starts
 * the coroutine that polls the load once a frame.
 */
#include "game/flow/LoadingScreen.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::OperationTable* LoadingScreen::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<LoadingScreen>()
                                              .Add("LoadLevel", &LoadingScreen::LoadLevel)
                                              .Add("LoadAsyncrounus", &LoadingScreen::LoadAsyncrounus)
                                              .Build();
  return &t;
}

// Stretches the part of the load before activation over the whole bar: 0.45 gives 0.5, 0.9 gives
// 1, and higher progress is clamped to 1.
float LoadingScreen::FillFor(float progress) { return std::clamp(progress / kLoadedProgress, 0.f, 1.f); }

void LoadingScreen::LoadLevel(int index) { StartCoroutine(LoadAsyncrounus(index)); }

engine::Coroutine LoadingScreen::LoadAsyncrounus(int index) {
  auto op = engine().scenes().LoadAsync(index);
  if (!op) co_return;  // not in the scene list: the engine has logged it
  while (!op->isDone()) {
    // Tested on every pass, so a screen without a bar still waits for the load to finish.
    if (slider) slider->setFillAmount(FillFor(op->progress()));
    co_await engine::NextFrame();
  }
}

void LoadingScreen::Show(engine::Engine& e, int sceneIndex) {
  engine::GameObject* screen = e.Instantiate(kTemplate);
  if (screen) screen->SendMessage(kLoadOperation, sceneIndex);
}

const engine::FieldTable* LoadingScreen::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<LoadingScreen>()
                                              .Add("slider", &LoadingScreen::slider)
                                              .Required()
                                              .Add("sceneindex", &LoadingScreen::sceneindex)
                                              .Add("loading", &LoadingScreen::loading)
                                              .Build();
  return &table;
}

}  // namespace game
