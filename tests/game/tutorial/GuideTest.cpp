// The time trial's one-shot hint popup.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/tutorial/Guide.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using testing_support::SceneFixture;

namespace {

// This one string is both the name of the popup's object and the Prefs key for the seen flag, so
// changing it here changes both.
constexpr const char* kPopup = "Hint Taxi";
// Works in two ways: Begin skips the write for this value, and GetInt returns it as the default,
// so a flag that was not stored reads as -99 and not as a plausible 0 or 1.
constexpr int kAbsent = -99;

struct HintScene : SceneFixture {
  Guide* guide = nullptr;
  // Preferences go in before StartScene so that they are already stored when the guide is created;
  // the one frame afterwards lets it decide.
  void Begin(const char* gameLevel, int seen) {
    if (gameLevel) Prefs(engine).SetString(keys::GameLevel, gameLevel);
    if (seen != kAbsent) Prefs(engine).SetInt(kPopup, seen);
    StartScene([this](engine::Scene& s) { guide = &s.CreateObject(kPopup).AddComponent<Guide>(); });
    Frames(1);
  }
};

}  // namespace

TEST(Guide, ShowsOnlyInTheTimeTrialAndOnlyUntilDismissed) {
  struct Case {
    const char* gameLevel;  // null: absent
    int seen;
    bool shown;
  };
  // A missing seen flag counts the same as 0, and the mode name must match exactly, letter case
  // included.
  for (const Case& c : std::vector<Case>{{"TimeTrail", kAbsent, true},
                                         {"TimeTrail", 0, true},
                                         {"TimeTrail", 1, false},
                                         {" ", 0, false},
                                         {nullptr, 0, false},
                                         {"timetrail", 0, false}}) {
    HintScene h;
    h.Begin(c.gameLevel, c.seen);
    std::string what = std::string(c.gameLevel ? c.gameLevel : "(absent)") + " seen " + std::to_string(c.seen);
    EXPECT_EQ(h.guide->gameObject().activeSelf(), c.shown) << what;
    EXPECT_EQ(h.engine.time().timeScale, c.shown ? 0.f : 1.f) << what;
  }
}

TEST(Guide, OkResumesTheGameAndTheHintNeverShowsAgain) {
  HintScene h;
  h.Begin("TimeTrail", 0);
  h.Frames(30);  // paused: the hint waits however long the player reads
  EXPECT_TRUE(h.guide->gameObject().activeSelf());
  EXPECT_EQ(h.engine.time().timeScale, 0.f);
  h.guide->OkButton();
  EXPECT_EQ(h.engine.time().timeScale, 1.f);
  EXPECT_FALSE(h.guide->gameObject().activeSelf());
  EXPECT_EQ(Prefs(h.engine).GetInt(kPopup, kAbsent), 1);
}
