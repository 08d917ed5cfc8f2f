/*
 * Builds the ring level menu: a canvas with a title, a screen object that owns the click sound and
 * the paging component, a grid of numbered buttons, and the Previous, Next and Back buttons.
 * Buttons for levels that have scenes get a component holding their scene index; the rest read
 * SOON and cannot be pressed. The grid is filled before it is handed to the paging component,
 * which the three navigation buttons call.
 */
#include "content/LevelSelectionScene.h"

#include <string>

#include "content/MenuWidgets.h"
#include "content/SceneCommon.h"
#include "content/UiStyle.h"
#include "game/ui/LevelScreen.h"
#include "game/ui/RingLevelButton.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::GameObject;
using engine::RectLayout;
using engine::UiBuilder;

namespace {

constexpr int kButtons = 16;         // two pages of eight
constexpr int kRingLevels = 3;       // the ring levels that have scenes
constexpr int kFirstRingScene = 5;   // scene of ring level 1; the next ones follow

}  // namespace

void BuildLevelSelection(engine::Scene& s) {
  AddMainCamera(s);
  GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves", 0);
  canvas.setTag("Canves");
  menu::Backdrop(canvas);
  UiBuilder::AddText(canvas, "Title", RectLayout::Pinned({0.5f, 0}, {1600, 160}, {0, 60}), "RING LEVELS", 96)
      .setColor(style::kAccent);

  GameObject& screen = UiBuilder::CreateChild(canvas, "Level Screen", RectLayout::Stretch());
  auto& click = screen.AddComponent<engine::AudioSource>(s.engine().resources().Load<engine::AudioClip>("ClickSound"));
  click.SetPlayOnAwake(false);
  auto& ls = screen.AddComponent<game::LevelScreen>();

  GameObject& grid = UiBuilder::CreateChild(screen, "Level Buttons", RectLayout::Stretch(160, 260, 160, 180));
  for (int i = 0; i < kButtons; ++i) {
    int onPage = i % 8;
    // Each page is two rows of four, and both pages use the same positions. For i = 6, onPage is
    // 6, so the column is 2, x is 200 and y is 160, in the second row.
    float x = -600.f + 400.f * static_cast<float>(onPage % 4);
    float y = onPage < 4 ? -140.f : 160.f;
    bool open = i < kRingLevels;
    engine::Button& b = UiBuilder::AddButton(grid, std::to_string(i + 1), RectLayout::Centered({300, 240}, {x, y}),
                                             open ? std::to_string(i + 1) : "SOON");
    if (open) {
      auto& ring = b.gameObject().AddComponent<game::RingLevelButton>();
      // Ring levels 1, 2 and 3 load scenes 5, 6 and 7, so those scenes must stay consecutive and
      // in this order.
      ring.sceneIndex = kFirstRingScene + i;
      // The method is bound by its name as a string, so renaming it means changing this text too.
      b.onClick.Bind(&ring, "LoadRingLevel");
    } else {
      b.setInteractable(false);
    }
    if (i >= 8) b.gameObject().SetActive(false);  // the second page starts hidden
  }
  ls.levelButtons = &grid;

  menu::BoundButton(screen, "Previous", RectLayout::Pinned({0, 0.5f}, {140, 180}, {30, 0}), "<", &ls, "Previous");
  menu::BoundButton(screen, "Next", RectLayout::Pinned({1, 0.5f}, {140, 180}, {-30, 0}), ">", &ls, "Next");
  menu::BoundButton(screen, "Back", RectLayout::Pinned({0, 1}, {300, 100}, {40, -40}), "BACK", &ls, "BackToMenu");
}

}  // namespace content
