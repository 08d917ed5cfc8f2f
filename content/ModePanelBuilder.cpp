// The mode panel of the main menu: five modes of ten level buttons. Modes 0
// to 3 are the forty career levels; the fifth page exists because the
// showroom selects at most mode 4, and all its buttons start the last level.

#include <string>
#include <vector>

#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/UiStyle.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelSelection.h"
#include "game/ui/MainMenu.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::GameObject;
using engine::RectLayout;
using engine::UiBuilder;

namespace {

struct ModeSpec {
  const char* name;
  int unlockStars;  // stars to unlock; mode 0 opens by itself
};
constexpr ModeSpec kModes[] = {
    {"CITY BLOCK", 0}, {"HARBOUR", 15}, {"MALL ROOFTOP", 40}, {"AIRPORT", 70}, {"NIGHT SHIFT", 100},
};
constexpr int kButtonsPerPage = 10;
constexpr engine::Color kStarEmpty{0.35f, 0.37f, 0.42f, 1};

// Two rows of five; each button shows its number and three stars.
void BuildPage(GameObject& panel, int mode, std::vector<engine::Ref<GameObject>>& pages) {
  GameObject& page = UiBuilder::CreateChild(panel, "Mode " + std::to_string(mode), RectLayout::Stretch(160, 300, 160, 140));
  for (int i = 0; i < kButtonsPerPage; ++i) {
    float x = -640.f + 320.f * static_cast<float>(i % 5);
    float y = i < 5 ? -150.f : 170.f;
    // Renamed "1".."10" by the mode panel as it wakes; the name is the number.
    engine::Button& b = UiBuilder::AddButton(page, "Button " + std::to_string(i + 1),
                                             RectLayout::Centered({240, 240}, {x, y}), "");
    auto& lb = b.gameObject().AddComponent<game::LevelButton>();
    lb.levelButton = &b;
    lb.levelNumber = b.gameObject().FindChild("Label")->GetComponent<engine::Text>();
    lb.levelNumber->setFontSize(80);
    // The very first level is open on the first visit, before "Level0" exists.
    lb.levelState = mode == 0 && i == 0;
    lb.starFillColor = style::kAccent;
    for (int k = 0; k < 3; ++k) {
      engine::Image& star = UiBuilder::AddImage(b.gameObject(), "Star " + std::to_string(k + 1),
                                                RectLayout::Pinned({0.5f, 1}, {56, 56}, {-66.f + 66.f * static_cast<float>(k), -14}),
                                                "star");
      star.setColor(kStarEmpty);
      star.setRaycastTarget(false);
      lb.levelStar.push_back(&star);
    }
    b.onClick.Bind(&lb, "LoadLevel");
  }
  page.SetActive(false);
  pages.push_back(&page);
}

}  // namespace

game::LevelSelection& BuildModePanel(GameObject& mainMenu, game::MainMenu& menu) {
  GameObject& panel = UiBuilder::CreateChild(mainMenu, "Mode Panel", RectLayout::Stretch());
  menu::Backdrop(panel);
  auto& ls = panel.AddComponent<game::LevelSelection>();
  ls.gameModeName = &UiBuilder::AddText(panel, "Mode Name", RectLayout::Pinned({0.5f, 0}, {1400, 140}, {0, 60}), "", 90);
  ls.gameModeName->setColor(style::kAccent);
  menu::BoundButton(panel, "Back", RectLayout::Pinned({0, 0}, {300, 100}, {40, 40}), "BACK", &menu, "Back");
  int mode = 0;
  for (const ModeSpec& m : kModes) {
    BuildPage(panel, mode++, ls.gameMode);
    ls.unlockModeValue.push_back(m.unlockStars);
    ls.modeName.push_back(m.name);
  }

  // Over the page of a locked mode; the statement states the price.
  engine::Image& lock = UiBuilder::AddImage(panel, "Lock Panel", RectLayout::Stretch(160, 300, 160, 140));
  lock.setColor(style::kDim);
  GameObject& lockObj = lock.gameObject();
  ls.unlockStatement = &UiBuilder::AddText(lockObj, "Statement", RectLayout::Centered({1400, 110}, {0, -120}), "", 64);
  ls.unlockStatement->setColor(style::kAccent);
  UiBuilder::AddText(lockObj, "Rest", RectLayout::Centered({1400, 90}, {0, -20}), "UNLOCK THIS MODE", 56);
  ls.unLockButton = &menu::BoundButton(lockObj, "Unlock", RectLayout::Centered({420, 110}, {0, 130}), "UNLOCK", &ls,
                                       "UnLockMode");
  ls.lockPanel = &lockObj;
  lockObj.SetActive(false);
  panel.SetActive(false);
  return ls;
}

}  // namespace content
