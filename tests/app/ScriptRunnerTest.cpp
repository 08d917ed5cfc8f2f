// The automation runner: commands against the real boot scene, and clear,
// line-numbered failures.

#include "app/curbster/ScriptRunner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "tests/app/AppTestSupport.h"

using testing_support::StartGame;
using testing_support::TempFolder;

namespace {

// What one run leaves behind. The status is 0 when the script got through and 1 in the failing
// cases below; the two streams stay apart, so a test can look for dumped values in out and for the
// failure message in err.
struct RunOutcome {
  int code;
  std::string out, err;
};

// Every call makes a new runner over the caller's game, so stored values and the loaded scene
// carry over from one call to the next on the same app, while the runner itself starts afresh. The
// name passed to Run is the one that failure messages carry in front, as in "t.cbs:2:".
RunOutcome RunText(curbster::GameApp& app, const std::string& text) {
  std::ostringstream out, err;
  curbster::ScriptRunner runner(app, out, err);
  int code = runner.Run(text, "t.cbs");
  return {code, out.str(), err.str()};
}

// One script walks from the boot scene to the main menu and on to the driving scene, so the order
// of its lines matters: the Accept button is inactive until the call that enables it, and the
// new-game call comes only once the menu scene is there. The new data folder is what lets Coins
// read as absent.
TEST(ScriptRunner, CommandsDriveTheGameAndQuitEndsTheScript) {
  TempFolder dir;
  auto app = StartGame(dir.path);
  RunOutcome r = RunText(*app,
                         "# comments and blank lines are skipped\n"
                         "\n"
                         "set text GameMode Wheel   # the steering control\n"
                         "set float MusicVolume 0.07\n"
                         "set int IsGuideComplete 1\n"
                         "expect GameMode == Wheel\n"
                         "expect MusicVolume == 0.07\n"
                         "expect Coins == absent\n"
                         "expect-text \"Splash Canvas/Splash/Title\" CURBSTER\n"
                         "call \"Consent Canvas/Consent Popup\" ConscentPopup.AcceptButtonEnable\n"
                         "expect-active \"Consent Canvas/Consent Popup/Panel/Accept\"\n"
                         "call ConscentPopup.ConscentAccept\n"
                         "expect ConsentPopUp == 1\n"
                         "wait-scene \"Main Menu\" 3\n"
                         "call NewGame.NewGameButton_\n"
                         "expect-log NEwGame\n"
                         "load-scene 2\n"
                         "expect-scene Driving\n"
                         "dump prefs\n"
                         "quit\n"
                         "expect-scene 0\n");  // never reached
  // This status also proves that quit stopped the script: scene 2 is loaded by then, so the
  // "expect-scene 0" after it would have failed with 1.
  EXPECT_EQ(r.code, 0) << r.err;
  // The dump names the type beside the value, so this shows that "set text" stored a text.
  EXPECT_NE(r.out.find("GameMode = text \"Wheel\""), std::string::npos) << r.out;
  // An integer read of the steering key yields its default.
  EXPECT_EQ(app->store().GetInt("GameMode", 0), 0);
}

TEST(ScriptRunner, FailuresNameTheLineWhatWasExpectedAndWhatWasFound) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\nframes x\n", "t.cbs:2: frames x"},
      {"bogus 3\n", "unknown command 'bogus' (curbster --help-script lists them)"},
      {"press \"No/Such/Thing\"\n", "no object at path \"No/Such/Thing\""},
      {"press \"Consent Canvas/Consent Popup/Panel/Accept\"\n", "cannot press"},
      {"press \"Consent Canvas/Consent Popup/Panel\"\n", "cannot press"},
      {"expect ConsentPopUp == 1\n", "expected ConsentPopUp == 1, found absent"},
      {"set int Coins 5\nexpect Coins == 6\n", "found int 5"},
      {"set text VehicleClass B\nexpect VehicleClass == C\n", "found text \"B\""},
      {"expect-scene 1\n", "expected scene 1 (Main Menu), found scene 0 (Boot)"},
      {"wait-scene 1 0.5\n", "within 0.5 s, found scene 0"},
      {"wait-scene 99\n", "no scene with index 99"},
      {"expect-active \"Consent Canvas/Consent Popup/Panel/Accept\"\n", "found inactive"},
      {"expect-inactive \"VOK Manager/Nothing\"\n", "no object at path"},
      {"expect-text \"Splash Canvas/Splash/Title\" X\n", "found \"CURBSTER\""},
      {"expect-log \"never written\"\n", "found none"},
      {"expect-color \"Splash Canvas/Splash/Title\" 0 0 1\n", "on \"Splash Canvas/Splash/Title\", found 1.000 0.750 0.100 1.000"},
      {"expect-color \"Splash Canvas/Splash/Title\" red 0 1\n", "expected a number, found \"red\""},
      {"expect-interactable \"Splash Canvas/Splash/Title\"\n", "is not a control"},
      {"expect-not-interactable \"Consent Canvas/Consent Popup/Panel/Privacy Policy\"\n", "not interactable, found interactable"},
      {"call Nope.Op\n", "no behaviour of class Nope"},
      {"call ConscentPopup.Nope\n", "has no operation named \"Nope\""},
      {"call Splash.Delay_ soon\n", "takes float, found \"soon\""},
      {"call ConscentPopup.InitPopup 3\n", "takes no argument, found \"3\""},
      {"set int Coins lots\n", "expected a whole number"},
      {"expect-text a \"not closed\n", "t.cbs:1: a text in double quotes is not closed"},
      {"key hyperdrive 1\n", "unknown key \"hyperdrive\""},
      {"drive 1 0 drive 1\n", "no active driving controls in scene 'Boot'"},
      {"drive 1 0 sideways 1\n", "the gear is drive, park or reverse"},
      {"autopilot\n", "cannot drive: no driving controls in this scene"},
      {"hold \"Consent Canvas/Consent Popup/Panel/Accept\" 1\n", "cannot hold"},
      {"hold \"Splash Canvas/Splash/Title\" 1\n", "is not a control"},
      {"hold \"Consent Canvas/Consent Popup/Panel/Privacy Policy\"\n", "expected: hold PATH SECONDS"},
      // Under the driving scene's start layer the pedal cannot be reached.
      {"load-scene 2\nframes 2\nhold \"Canves/Throttle\" 1\n", "is covered at"},
      {"expect-glow \"Splash Canvas/Splash/Title\" 1 0 0\n", "has no mesh"},
      {"load-scene 2\nframes 2\nexpect-glow \"Directional Arrow/Arrow Mesh\" 1 0 0\n", "expected glow 1 0 0"},
      {"expect-near \"Splash Canvas\" \"Consent Canvas\" x\n", "expected: expect-near PATH OTHER-PATH METRES"},
      {"load-scene 2\nframes 2\nexpect-near \"Directional Arrow\" GameHandler 0.5\n", "m apart"},
  };
  // A new folder and game for each case, because some store values or change the scene. "found
  // absent" for ConsentPopUp, for one, needs a store where nobody has accepted yet.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    TempFolder dir;
    auto app = StartGame(dir.path);
    RunOutcome r = RunText(*app, c.script);
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // Position 0 means that the error output starts with the script's name, not merely that the
    // name turns up somewhere in it.
    EXPECT_EQ(r.err.find("t.cbs:"), 0u) << r.err;
  }
}

// The first run must fail although its line is in the log, since that line was written before the
// runner began. In the second run the press and the check share one script, so the line that the
// press writes counts.
TEST(ScriptRunner, ExpectLogOnlySeesLinesWrittenSinceTheScriptBegan) {
  TempFolder dir;
  auto app = StartGame(dir.path);
  app->engine().log().Info("before the script");
  EXPECT_EQ(RunText(*app, "expect-log \"before the script\"\n").code, 1);
  EXPECT_EQ(RunText(*app, "press \"Consent Canvas/Consent Popup/Panel/Privacy Policy\"\n"
                          "expect-log \"Open link: https://\"\n")
                .code,
            0);
}

// A drag in the showroom spins the turntable the way the pointer moved;
// let go, it keeps turning and slows by its rate every frame.
TEST(ScriptRunner, DragSpinsTheShowroomTurntableWhichThenSlowsByItsRate) {
  TempFolder dir;
  auto app = StartGame(dir.path);
  // The stored rate is set before the menu scene loads, so it is in place when the menu starts.
  // Garage is then pressed without closing any popup first, which works only while none covers it.
  ASSERT_EQ(RunText(*app, "set int rate 0\nload-scene 1\nframes 2\npress \"Canves/Main Menu/Menu Root/Garage\"\n").code, 0);
  engine::GameObject* table = app->engine().FindPath("Showroom Stage/Turntable");
  ASSERT_NE(table, nullptr);
  // The table's heading in degrees, from the x and z of its forward vector: (0, 0, 1) gives 0 and
  // (1, 0, 0) gives 90. The result jumps between 180 and -180, so two headings must be compared
  // through turn, not subtracted directly.
  auto yaw = [&] {
    engine::Vec3 f = table->transform().forward();
    return std::atan2(f.x, f.z) * engine::kRad2Deg;
  };
  // Folds the difference into -180 to 180. Going from 179 to -179 is -358 by plain subtraction and
  // comes out as 2. A turn of more than half a circle would read with the wrong sign, so measure
  // over short spans.
  auto turn = [&](float from) { return std::remainder(yaw() - from, 360.f); };
  float before = yaw();
  RunOutcome r = RunText(*app, "drag 60 0 0.25\n");
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_LT(turn(before), -5.f) << "dragging right turns the table clockwise seen from above";
  // The pointer is up from here on. Each of the next two frames is measured from the heading just
  // before it, which gives the turn per frame and not the total.
  float a = yaw();
  app->Frame();
  float first = turn(a);
  float b = yaw();
  app->Frame();
  float second = turn(b);
  // Guards the division below: a table that had stopped would give a zero here.
  ASSERT_LT(first, 0.f);
  // The ratio of two successive frames does not depend on how fast the drag was. At 1 - 0.08 =
  // 0.92, a first turn of -2 degrees is followed by one of about -1.84; ratios from 0.91 to 0.93
  // pass.
  EXPECT_NEAR(second / first, 1 - 0.08f, 0.01f);  // the scene's rate
  EXPECT_NE(RunText(*app, "drag 10 0\n").err.find("expected: drag DX DY SECONDS"), std::string::npos);
}

}  // namespace
