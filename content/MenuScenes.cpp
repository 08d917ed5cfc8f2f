#include "content/MenuScenes.h"

#include "content/SceneCommon.h"
#include "content/UiStyle.h"
#include "game/flow/NewGame.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::RectLayout;
using engine::UiBuilder;

namespace {

// A canvas with a backdrop and a title: what each scene shows until its
// own behaviours arrive.
engine::GameObject& TitledCanvas(engine::Scene& s, const char* title) {
  engine::GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves", 0);
  canvas.setTag("Canves");
  UiBuilder::AddImage(canvas, "Backdrop", RectLayout::Stretch()).setColor(style::kBackdrop);
  UiBuilder::AddText(canvas, "Title", RectLayout::Pinned({0.5f, 0}, {1600, 160}, {0, 60}), title, 96)
      .setColor(style::kAccent);
  return canvas;
}

}  // namespace

void BuildMainMenu(engine::Scene& s) {
  AddMainCamera(s);
  engine::GameObject& canvas = TitledCanvas(s, "CURBSTER");
  engine::GameObject& root = s.CreateObject("Main Menu");
  engine::GameObject& panel = UiBuilder::CreateChild(canvas, "Menu Panel", RectLayout::Stretch());
  engine::GameObject& holder = UiBuilder::CreateChild(canvas, "New Game Holder", RectLayout::Stretch());
  engine::Button& newGame =
      UiBuilder::AddButton(holder, "New Game", RectLayout::Pinned({1, 1}, {360, 120}, {-40, -40}), "New Game");
  auto& ng = root.AddComponent<game::NewGame>();
  ng.menuPanel = &panel;
  ng.keyHolder = &holder;
  newGame.onClick.Bind(&ng, "NewGameButton_");
}

void BuildTutorial(engine::Scene& s) {
  AddMainCamera(s);
  TitledCanvas(s, "Tutorial");
}

void BuildLevelSelection(engine::Scene& s) {
  AddMainCamera(s);
  TitledCanvas(s, "Level Selection");
}

}  // namespace content
