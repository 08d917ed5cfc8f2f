// The main menu hub and its rate-us panel: first start, panels, mode
// buttons, sound switching, the tutorial buttons and the star reward.

#include "game/ui/MainMenu.h"

#include <gtest/gtest.h>

#include "game/flow/Keys.h"
#include "game/flow/SceneIndex.h"
#include "game/ui/RateUsManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/game/ui/MenuFixture.h"

using namespace game;
using engine::GameObject;
using engine::UiBuilder;

namespace {

struct Menu : testing_support::MenuFixture {
  MainMenu* m = nullptr;
  RateUsManager* rate = nullptr;
  engine::AudioListener* listener = nullptr;
  GameObject* root = nullptr;

  // A second call stands for the next start of the game: objects are rebuilt and the pointers
  // replaced, while preferences remain.
  void Open() {
    Visit([this](engine::Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.setTag("MainCamera");
      listener = &cam.AddComponent<engine::AudioListener>();
      GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves");
      GameObject& menu = UiBuilder::CreateChild(canvas, "Main Menu");
      m = &menu.AddComponent<MainMenu>();
      // 22050 samples at 22050 a second make one second of constant sound.
      auto clip = engine::AudioClip::FromFloat("music", 22050, 1, std::vector<float>(22050, 0.1f));
      // With automatic playing off, music found running later must have been started by the menu.
      menu.AddComponent<engine::AudioSource>(clip.clip).SetPlayOnAwake(false);
      root = &UiBuilder::CreateChild(menu, "Menu Root");
      auto hidden = [&](const char* name) {
        GameObject& o = UiBuilder::CreateChild(menu, name);
        o.SetActive(false);
        return &o;
      };
      m->modePanel = hidden("Mode Panel");
      m->achivementPanel = hidden("Achievements");
      m->SettingPanel = hidden("Settings");
      m->quitPanel = hidden("Quit");
      m->moreCoins = hidden("More Coins");
      m->moreCash = hidden("More Cash");
      m->ratePlanel = hidden("Rate Us");
      rate = &m->ratePlanel->AddComponent<RateUsManager>();
      rate->NumberOfLevelPlayedToShowRateUs = 4;
      rate->appStoreUrl = "https://store.example/curbster";
      m->soundON = &UiBuilder::AddButton(*root, "Sound On", {}, "on");
      m->soundOFF = &UiBuilder::AddButton(*root, "Sound Off", {}, "off");
      // Both switches start hidden, so whichever one shows after start was chosen by the menu from
      // the stored setting.
      m->soundON->gameObject().SetActive(false);
      m->soundOFF->gameObject().SetActive(false);
      m->coinsText = &UiBuilder::AddText(*root, "Stars", {}, "");
      m->cashOnVideo = 5;
      m->socialPageUrl = "https://social.example/curbster";
    });
  }
  bool Shown(const engine::Ref<GameObject>& o) { return o->activeSelf(); }
  bool Shown(const engine::Ref<engine::Button>& b) { return b->gameObject().activeSelf(); }
};

TEST(MainMenu, FirstStartStoresTheGemsShowsTheRatePanelAndZeroStars) {
  Menu f;
  f.Open();
  // No gems were stored before, so the 10 is the menu's opening gift; the default of -1 would
  // reveal a missing write.
  EXPECT_EQ(f.prefs().GetInt(keys::Gems, -1), 10);
  EXPECT_TRUE(f.Shown(f.m->ratePlanel));
  EXPECT_EQ(f.m->coinsText->text(), "0");
  // The scene leaves cameraPosition unset, so the menu has to find the camera itself.
  EXPECT_EQ(f.m->cameraPosition.get(), f.engine.Find("Main Camera"));
  // Sound never stored reads as on: the off switch shows, full volume.
  EXPECT_TRUE(f.Shown(f.m->soundOFF));
  EXPECT_FALSE(f.Shown(f.m->soundON));
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 1);
  // Gems already stored are kept as they are.
  f.prefs().SetInt(keys::Gems, 3);
  f.prefs().SetInt(keys::TotalStar, 1234);
  f.Open();
  EXPECT_EQ(f.prefs().GetInt(keys::Gems, -1), 3);
  EXPECT_EQ(f.m->coinsText->text(), "1234");
}

TEST(MainMenu, RateUsButtons) {
  {  // Yes: the store page, never again.
    Menu f;
    f.Open();
    f.rate->OnClickedYes();
    // Comparing the whole list also proves that the page is opened just once.
    EXPECT_EQ(f.links.opened(), std::vector<std::string>{"https://store.example/curbster"});
    // A stored 0 is what keeps the panel away at the next start; in the blocks below the key stays
    // absent and the panel returns.
    EXPECT_EQ(f.prefs().GetInt(keys::Rate, -1), 0);
    EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::RateGame, 0), 1);
    EXPECT_FALSE(f.Shown(f.m->ratePlanel));
    f.Open();
    EXPECT_FALSE(f.Shown(f.m->ratePlanel));
  }
  {  // Later: closed now, back next start.
    Menu f;
    f.Open();
    f.rate->OnClickedLater();
    EXPECT_FALSE(f.Shown(f.m->ratePlanel));
    EXPECT_FALSE(f.prefs().HasKey(keys::Rate));
    f.Open();
    EXPECT_TRUE(f.Shown(f.m->ratePlanel));
  }
  {  // Never: only the counter; the panel stays and returns.
    Menu f;
    f.Open();
    f.rate->OnClickedNever();
    // The counter drops to -1, but the panel does not depend on it, which is why it shows again
    // after the next Open.
    EXPECT_EQ(f.prefs().GetInt(keys::NumOfLevelPlayed, 0), -1);
    EXPECT_TRUE(f.Shown(f.m->ratePlanel));
    EXPECT_FALSE(f.prefs().HasKey(keys::Rate));
    f.Open();
    EXPECT_TRUE(f.Shown(f.m->ratePlanel));
  }
}

TEST(MainMenu, RatePromptCountStopsAtTheThreshold) {
  Menu f;
  f.Open();
  f.rate->CheckIfPromptRateDialogue();  // 2 + 1 = 3, stored
  EXPECT_TRUE(f.engine.log().Contains("Count3"));
  EXPECT_EQ(f.prefs().GetInt(keys::NumOfLevelPlayed, 0), 3);
  // With the threshold at 4 the stored count goes 3, then 4, and stays there. The next call still
  // counts to 5, in the log only.
  f.rate->CheckIfPromptRateDialogue();  // 4: the threshold itself is stored
  f.rate->CheckIfPromptRateDialogue();  // 5: above it, not stored
  EXPECT_TRUE(f.engine.log().Contains("Count5"));
  EXPECT_EQ(f.prefs().GetInt(keys::NumOfLevelPlayed, 0), 4);
}

TEST(MainMenu, SoundSwitching) {
  Menu f;
  f.prefs().SetInt(keys::Sound, 0);
  f.Open();
  // Stored off at start: silent, the on switch shows, the music runs muted.
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 0);
  EXPECT_TRUE(f.Shown(f.m->soundON));
  // Scene set-up turned automatic playing off, so the menu started this music even though the
  // listener's volume is 0.
  EXPECT_TRUE(f.m->_audio->isPlaying());
  f.m->Sound();  // 0 -> on
  EXPECT_EQ(f.prefs().GetInt(keys::Sound, -1), 1);
  EXPECT_FALSE(f.Shown(f.m->soundON));
  EXPECT_TRUE(f.Shown(f.m->soundOFF));
  EXPECT_TRUE(f.listener->enabled());
  f.m->Sound();  // 1 -> off
  // The press writes the new value, swaps the two switches and disables the listener, all within
  // the call and without waiting for a frame.
  EXPECT_EQ(f.prefs().GetInt(keys::Sound, -1), 0);
  EXPECT_TRUE(f.Shown(f.m->soundON));
  EXPECT_FALSE(f.Shown(f.m->soundOFF));
  EXPECT_FALSE(f.listener->enabled());
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 0);  // the toggle leaves the volume alone

  // The toggle reads an absent key as off and turns sound on.
  Menu g;
  g.Open();
  // Disabled by hand first; otherwise the listener would already be on and the check after the
  // toggle would prove nothing.
  g.listener->setEnabled(false);
  g.m->Sound();
  EXPECT_EQ(g.prefs().GetInt(keys::Sound, -1), 1);
  EXPECT_TRUE(g.listener->enabled());
  // Unlike the toggle, this always goes to off. It follows a toggle that turned sound on, so each
  // check below sees a real change.
  g.m->soundoff();
  EXPECT_EQ(g.prefs().GetInt(keys::Sound, -1), 0);
  EXPECT_TRUE(g.Shown(g.m->soundON));
  EXPECT_FALSE(g.listener->enabled());
}

TEST(MainMenu, TutorialButtonAfterCompletionDoesNothingAtAll) {
  Menu f;
  f.prefs().SetInt(keys::IsGuideComplete, 1);
  f.Open();
  f.Frames(1);
  // The number of voices is taken as a baseline just before the press, since a click would add
  // one.
  size_t voices = f.mixer.voiceCount();
  f.m->TutroialButtton();
  EXPECT_EQ(f.mixer.voiceCount(), voices);  // not even the click
  f.Seconds(1);
  // Counts how often the tutorial scene was built, so 0 shows that it was never loaded, not even
  // briefly; the second of running time would have let a pending load finish.
  EXPECT_EQ(f.builds[scene::Tutorial], 0);
  EXPECT_EQ(f.prefs().GetInt(keys::IsGuideComplete, -1), 1);

  // Unfinished, it loads the tutorial; the replay button resets it first.
  f.prefs().SetInt(keys::IsGuideComplete, 0);
  f.m->TutroialButtton();
  f.Seconds(1);
  EXPECT_EQ(f.ActiveIndex(), scene::Tutorial);

  Menu g;
  g.prefs().SetInt(keys::IsGuideComplete, 1);
  g.Open();
  g.m->TutroialButttonMainMenu();
  // Checked before time advances: the flag is reset by the press itself, ahead of the scene
  // change. Left at 1, it would still mark the tutorial as complete.
  EXPECT_EQ(g.prefs().GetInt(keys::IsGuideComplete, -1), 0);
  g.Seconds(1);
  EXPECT_EQ(g.ActiveIndex(), scene::Tutorial);
}

TEST(MainMenu, PanelsOpenOverOrInsteadOfTheMenuRoot) {
  Menu f;
  f.Open();
  f.m->Play();
  EXPECT_FALSE(f.root->activeSelf());
  EXPECT_TRUE(f.Shown(f.m->modePanel));
  size_t voices = f.mixer.voiceCount();
  f.m->Back();
  // Only an increase is required, so other sounds starting in the same call do not break the test.
  EXPECT_GT(f.mixer.voiceCount(), voices);  // the click
  EXPECT_TRUE(f.root->activeSelf());
  EXPECT_FALSE(f.Shown(f.m->modePanel));
  f.m->Achievementpanel();
  EXPECT_FALSE(f.root->activeSelf());
  EXPECT_TRUE(f.Shown(f.m->achivementPanel));
  f.m->achieveBackbtn_();
  EXPECT_TRUE(f.root->activeSelf());
  EXPECT_FALSE(f.Shown(f.m->achivementPanel));
  // The root was visible a moment ago, so it is this call that hides it; closing the panel leaves
  // it hidden.
  f.m->Setting();
  f.m->CloseSettPanel();
  EXPECT_FALSE(f.Shown(f.m->SettingPanel));
  EXPECT_FALSE(f.root->activeSelf());  // the settings panel brings it back, not this
  f.m->QuitPanel();
  EXPECT_TRUE(f.Shown(f.m->quitPanel));
  f.m->QuitpanelOFF();
  EXPECT_FALSE(f.Shown(f.m->quitPanel));
  // Called while the root is still hidden and the mode panel closed, so the panel must open
  // without help from Play.
  f.m->FreeMode();
  EXPECT_TRUE(f.Shown(f.m->modePanel));
}

TEST(MainMenu, ModeButtonsStoreTheModeAndLeave) {
  struct Case {
    // A pointer to a member function lets each row name the button it presses; it is called on the
    // current menu inside the loop.
    void (MainMenu::*press)();
    int scene;
    std::string_view key, value;
  };
  const Case cases[] = {
      {&MainMenu::PickUpRideMode, 5, keys::GameLevel, " "},  // the city
      {&MainMenu::CrazyMode, 5, keys::GameLevel, "TimeTrail"},
      {&MainMenu::CareerMode, 4, keys::Mode, "Career"},
  };
  for (const Case& c : cases) {
    // Each row needs its own menu, because a press leaves the menu scene.
    Menu f;
    f.Open();
    (f.m->*c.press)();
    f.Seconds(1);
    // The city is stored as a single space, so the default must be a different text for a missing
    // key to be noticed.
    EXPECT_EQ(f.prefs().GetString(c.key, "absent"), c.value);
    EXPECT_EQ(f.ActiveIndex(), c.scene);
  }
}

TEST(MainMenu, LinksAndQuit) {
  Menu f;
  f.Open();
  f.m->Like();
  // The visit is counted as a float, while the address comes from the menu's own socialPageUrl
  // field.
  EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::VokPage, 0), 1);
  EXPECT_EQ(f.links.opened().back(), "https://social.example/curbster");
  f.m->Applicationquit_();
  EXPECT_TRUE(f.engine.log().Contains("Applicationquit_"));
  // The quit is only recorded on the engine here, so the test carries on and can look at it.
  EXPECT_TRUE(f.engine.quitRequested());
}

TEST(MainMenu, RewardPopupsAndTheStarReward) {
  Menu f;
  f.Open();
  f.m->VideoPopUp("TotalStar");
  EXPECT_TRUE(f.Shown(f.m->moreCoins));
  // The same name again closes the popup, so VideoPopUp toggles and does not just open.
  f.m->VideoPopUp("TotalStar");
  EXPECT_FALSE(f.Shown(f.m->moreCoins));
  // An unknown name must open nothing. Had it toggled the cash popup, the next call would have
  // closed that popup and the check after it would fail.
  f.m->VideoPopUp("Other");
  f.m->VideoPopUp("Cash");
  EXPECT_TRUE(f.Shown(f.m->moreCash));
  EXPECT_FALSE(f.Shown(f.m->moreCoins));

  // With no ad to watch, asking for the reward grants nothing.
  f.m->VideoReward("Star");
  // Asking for the reward must leave the key absent, and the popup stays open because only an
  // outcome, StarReward or FaildStarReward, closes it.
  EXPECT_FALSE(f.prefs().HasKey(keys::TotalStar));
  EXPECT_TRUE(f.Shown(f.m->moreCash));
  // The watched-to-the-end path pays once.
  f.prefs().SetInt(keys::TotalStar, 2);
  f.m->StarReward();
  // The reward is cashOnVideo, set to 5 in Open, added to the stored 2.
  EXPECT_EQ(f.prefs().GetInt(keys::TotalStar, 0), 7);
  EXPECT_FALSE(f.Shown(f.m->moreCash));
  EXPECT_EQ(f.m->coinsText->text(), "7");
  f.m->VideoPopUp("Cash");
  f.m->FaildStarReward();
  EXPECT_FALSE(f.Shown(f.m->moreCash));
  // The watch-video button counts and requests nothing.
  f.m->WatchVideo();
  f.m->WatchVideo();
  EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::WatchVideo, 0), 2);
  // Still the balance from the single reward: neither the failed video nor the two presses of the
  // watch button added stars.
  EXPECT_EQ(f.prefs().GetInt(keys::TotalStar, 0), 7);
}

}  // namespace
