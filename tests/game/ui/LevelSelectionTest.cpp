// The mode panel's pages and lock, the level buttons' numbering, state and
// stars, and the two-page level screen.

#include "game/ui/LevelSelection.h"

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "game/flow/SceneIndex.h"
#include "game/ui/LevelButton.h"
#include "game/ui/LevelScreen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/game/ui/MenuFixture.h"

using namespace game;
using engine::GameObject;
using engine::UiBuilder;

namespace {

// The fill colour handed to every button. The stars themselves start in kGrey, so a gold star was
// coloured by the button and a grey one was left alone.
constexpr engine::Color kGold{1, 0.8f, 0, 1};
constexpr engine::Color kGrey{0.3f, 0.3f, 0.3f, 1};

// Five modes of ten buttons priced 0, 15, 30, 45, 60 stars; every button
// starts closed (levelState false) unless `firstOpen`.
struct Modes : testing_support::MenuFixture {
  LevelSelection* ls = nullptr;
  bool firstOpen = false;

  void Open() {
    Visit([this](engine::Scene& s) {
      GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves");
      GameObject& panel = UiBuilder::CreateChild(canvas, "Mode Panel");
      ls = &panel.AddComponent<LevelSelection>();
      for (int m = 0; m < 5; ++m) {
        GameObject& page = UiBuilder::CreateChild(panel, "Mode " + std::to_string(m));
        for (int i = 0; i < 10; ++i) {
          // The name is deliberately no number. Button() finds buttons by number, so it relies on
          // LevelSelection having renamed them.
          engine::Button& b = UiBuilder::AddButton(page, "unnamed", {}, "");
          auto& lb = b.gameObject().AddComponent<LevelButton>();
          lb.levelButton = &b;
          lb.levelNumber = b.gameObject().FindChild("Label")->GetComponent<engine::Text>();
          // Only the first button of mode 0 can be opened by the scene; all the others depend on
          // what is stored.
          lb.levelState = firstOpen && m == 0 && i == 0;
          lb.starFillColor = kGold;
          for (int k = 0; k < 3; ++k) {
            engine::Image& star = UiBuilder::AddImage(b.gameObject(), "Star", {});
            star.setColor(kGrey);
            lb.levelStar.push_back(&star);
          }
        }
        page.SetActive(false);
        ls->gameMode.push_back(&page);
        // The price grows by 15 stars per mode, so mode 0 costs nothing and mode 3 costs 45.
        ls->unlockModeValue.push_back(15 * m);
        ls->modeName.push_back("Mode name " + std::to_string(m));
      }
      ls->gameModeName = &UiBuilder::AddText(panel, "Name", {}, "");
      GameObject& lock = UiBuilder::CreateChild(panel, "Lock");
      ls->lockPanel = &lock;
      ls->unlockStatement = &UiBuilder::AddText(lock, "Statement", {}, "");
      ls->unLockButton = &UiBuilder::AddButton(lock, "Unlock", {}, "");
    });
  }
  // Takes the number shown to the player, 1 to 10 within a mode, whereas stored levels count from
  // 0: button 6 of mode 0 is level 5.
  LevelButton* Button(int mode, int number) {
    return ls->gameMode[static_cast<size_t>(mode)]->FindChild(std::to_string(number))->GetComponent<LevelButton>();
  }
  bool Usable(int mode, int number) { return Button(mode, number)->levelButton->interactable(); }
  bool Lock() { return ls->lockPanel->activeSelf(); }
  bool PageShown(int mode) { return ls->gameMode[static_cast<size_t>(mode)]->activeSelf(); }
};

TEST(LevelSelection, FirstStartOpensModeZeroAndLevelZeroOnlyFromTheNextVisit) {
  Modes f;
  f.Open();
  EXPECT_EQ(f.prefs().GetInt(keys::GameModeGroup(0), 0), 1);
  EXPECT_FALSE(f.Lock());
  EXPECT_TRUE(f.PageShown(0));
  EXPECT_FALSE(f.PageShown(1));
  EXPECT_EQ(f.ls->gameModeName->text(), "Mode name 0");
  // The buttons were renamed in order and show their numbers.
  EXPECT_EQ(f.Button(0, 7)->levelNumber->text(), "7");
  // Level 0 is stored open only after button 1 decided its state.
  EXPECT_EQ(f.prefs().GetInt(keys::Level(0), -9), 0);
  // The stored 0 checked above came too late for this visit, so the button is still closed; the
  // second Open reads it and opens the button.
  EXPECT_FALSE(f.Usable(0, 1));
  f.Open();
  EXPECT_TRUE(f.Usable(0, 1));
  EXPECT_FALSE(f.Usable(0, 2));
  // A scene-set open state serves the very first visit.
  Modes g;
  g.firstOpen = true;
  g.Open();
  EXPECT_TRUE(g.Usable(0, 1));
}

TEST(LevelSelection, ButtonsNumberLevelsByModeAndClampToTheLastLevel) {
  struct Case {
    int carSelected, page, number, level;
  };
  const Case cases[] = {
      {0, 0, 1, 0}, {0, 0, 10, 9}, {1, 1, 1, 10}, {2, 2, 5, 24}, {3, 3, 10, 39},
      {4, 4, 1, 39}, {4, 4, 10, 39}, {7, 4, 1, 39},
  };
  // A fresh fixture for each row keeps what one visit stores from affecting the next.
  for (const Case& c : cases) {
    Modes f;
    f.prefs().SetInt(keys::CarSelected, c.carSelected);
    f.Open();
    EXPECT_TRUE(f.PageShown(c.page)) << "CarSelected " << c.carSelected;
    EXPECT_EQ(f.ls->currVehicle, c.page);
    // The level is ten times the mode plus the button's number less one, capped at 39. Mode 2,
    // button 5 gives 20 + 4 = 24; mode 4, button 1 would give 40 and becomes 39.
    EXPECT_EQ(f.Button(c.page, c.number)->loadedLevel, c.level) << "CarSelected " << c.carSelected;
  }
}

TEST(LevelSelection, UnlockingAModeWhosePriceEqualsTheStars) {
  Modes f;
  f.prefs().SetInt(keys::CarSelected, 1);
  // One star short of mode 1's price of 15.
  f.prefs().SetInt(keys::TotalStar, 14);
  f.Open();
  EXPECT_TRUE(f.Lock());
  EXPECT_EQ(f.ls->unlockStatement->text(), "USE 15 STARS TO");
  EXPECT_FALSE(f.ls->unLockButton->interactable());
  f.prefs().SetInt(keys::TotalStar, 15);
  f.Open();
  EXPECT_TRUE(f.ls->unLockButton->interactable());
  f.ls->UnLockMode();
  EXPECT_TRUE(f.engine.log().Contains("TotalStar 15 unlockModeValue 15"));
  EXPECT_EQ(f.prefs().GetInt(keys::TotalStar, -1), 0);
  EXPECT_EQ(f.prefs().GetInt(keys::GameModeGroup(1), 0), 1);
  EXPECT_FALSE(f.Lock());
  // The scene is built again, so the lock stays away only because the unlock was stored.
  f.Open();
  EXPECT_FALSE(f.Lock());
}

TEST(LevelSelection, UnlockChargesTheModeOnDisplay) {
  Modes f;
  f.prefs().SetInt(keys::TotalStar, 100);
  f.Open();
  // The page on display is now 3 while the selected car still belongs to mode 0, so the two can be
  // told apart when the stars are charged.
  f.ls->GameMode(3);  // as the showroom does while browsing
  EXPECT_TRUE(f.PageShown(3));
  EXPECT_FALSE(f.PageShown(0));
  EXPECT_EQ(f.ls->unlockStatement->text(), "USE 45 STARS TO");
  f.ls->UnLockMode();
  // Mode 3 costs 3 times 15, so 100 - 45 leaves 55. Charging for another mode would leave a
  // different balance.
  EXPECT_EQ(f.prefs().GetInt(keys::TotalStar, -1), 55);
  EXPECT_EQ(f.prefs().GetInt(keys::GameModeGroup(3), 0), 1);
  EXPECT_FALSE(f.prefs().HasKey(keys::GameModeGroup(1)));
  f.ls->GameMode(9);  // no such mode: nothing changes
  EXPECT_EQ(f.ls->currVehicle, 3);
  EXPECT_TRUE(f.PageShown(3));
}

TEST(LevelSelection, StarsAreColouredFromTheStoredRating) {
  Modes f;
  // Level 5 belongs to button 6. Its rating of 2 fills stars 0 and 1 and leaves star 2 grey.
  f.prefs().SetInt(keys::Level(5), 2);
  f.prefs().SetInt(keys::Level(6), 7);  // more than the button has stars
  f.Open();
  LevelButton* six = f.Button(0, 6);
  EXPECT_TRUE(six->levelButton->interactable());
  EXPECT_EQ(six->levelStar[0]->color(), kGold);
  EXPECT_EQ(six->levelStar[1]->color(), kGold);
  EXPECT_EQ(six->levelStar[2]->color(), kGrey);
  // A rating of 7 against three stars fills all three and must not reach past the end of the list.
  for (const auto& star : f.Button(0, 7)->levelStar) EXPECT_EQ(star->color(), kGold);
  // Level 0 holds 0 after the first visit, which opens the level without earning a star.
  for (const auto& star : f.Button(0, 1)->levelStar) EXPECT_EQ(star->color(), kGrey);
}

TEST(LevelSelection, LevelButtonStartsItsLevel) {
  Modes f;
  f.prefs().SetInt(keys::CarSelected, 1);
  f.Open();
  f.Button(1, 3)->LoadLevel();  // level 12, never stored: only LoadLevel is written
  EXPECT_EQ(f.prefs().GetInt(keys::LoadLevel, -1), 12);
  EXPECT_FALSE(f.prefs().HasKey(keys::Level(12)));
  f.Seconds(1);
  EXPECT_EQ(f.ActiveIndex(), scene::Driving);

  Modes g;
  // A stored -1 is treated differently from a missing key: starting the level raises it to 0,
  // where the unstored level 12 above was left without a key.
  g.prefs().SetInt(keys::Level(4), -1);
  g.Open();
  g.Button(0, 5)->LoadLevel();
  EXPECT_EQ(g.prefs().GetInt(keys::Level(4), -9), 0);
}

TEST(LevelSelection, AButtonNotNamedByANumberKeepsItsSceneState) {
  testing_support::MenuFixture f;
  LevelButton* lb = nullptr;
  f.Visit([&](engine::Scene& s) {
    engine::Button& b = UiBuilder::AddButton(UiBuilder::CreateCanvas(s, "Canves"), "Level Ten", {}, "");
    // Set against levelState on purpose: if the button applied its state despite the name, it
    // would become usable and the check below would fail.
    b.setInteractable(false);
    lb = &b.gameObject().AddComponent<LevelButton>();
    lb->levelButton = &b;
    lb->levelNumber = b.gameObject().FindChild("Label")->GetComponent<engine::Text>();
    lb->levelState = true;
  });
  EXPECT_EQ(lb->levelNumber->text(), "Level Ten");
  EXPECT_FALSE(lb->levelButton->interactable());
  // A name that cannot be read as a number must not pass for level 0 and store that key.
  EXPECT_FALSE(f.prefs().HasKey(keys::Level(0)));
}

TEST(LevelScreen, TwoPagesOfEightAndBackToTheMenu) {
  testing_support::MenuFixture f;
  f.prefs().SetInt(keys::Sound, 0);
  LevelScreen* screen = nullptr;
  f.Visit([&](engine::Scene& s) {
    GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves");
    screen = &canvas.AddComponent<LevelScreen>();
    GameObject& grid = UiBuilder::CreateChild(canvas, "Level Buttons");
    for (int i = 0; i < 16; ++i) UiBuilder::CreateChild(grid, std::to_string(i + 1)).SetActive(i < 8);
    screen->levelButtons = &grid;
  });
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 0);
  // The test gave the screen only the grid, so the screen collected this list itself. The check is
  // an ASSERT because the loops below index up to 15.
  ASSERT_EQ(screen->buttons.size(), 16u);
  screen->Next();
  EXPECT_EQ(screen->anim, LevelScreen::kSecondPage);
  // Both halves are checked, so the first page must go off as the second comes on.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(screen->buttons[static_cast<size_t>(i)]->activeSelf(), i >= 8) << i;
  screen->Previous();
  EXPECT_EQ(screen->anim, LevelScreen::kFirstPage);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(screen->buttons[static_cast<size_t>(i)]->activeSelf(), i < 8) << i;
  screen->BackToMenu();
  f.Seconds(1);
  EXPECT_EQ(f.ActiveIndex(), scene::MainMenu);
}

}  // namespace
