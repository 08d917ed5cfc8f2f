// The settings behaviours against the engine's services: the traffic
// controller reached by name, sharing and the high-resolution screenshot,
// including the ways they fail.
#include <fstream>

#include <gtest/gtest.h>

#include "game/flow/Prefs.h"
#include "game/settings/SettingPanel.h"
#include "platform/audio/AudioListener.h"
#include "game/settings/ShareButton.h"
#include "game/settings/screenshots_.h"
#include "platform/core/Log.h"
#include "platform/core/Operation.h"
#include "platform/input/Keyboard.h"
#include "platform/render/PngCodec.h"
#include "platform/render/ScreenCapture.h"
#include "platform/render/Texture.h"
#include "platform/services/AppFolders.h"
#include "platform/services/ShareSheet.h"
#include "platform/ui/UiScreen.h"
#include "tests/game/ui/MenuFixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::MenuFixture;

// Stands in for the traffic controller, which lives on another branch of
// the game: it only records what it was told.
class TrafficStub : public engine::Behaviour {
 public:
  // One entry is kept for each call, in call order, so a test can check both how many messages
  // came and what each said.
  std::vector<bool> told;
  std::string_view typeName() const override { return "GameManager"; }
  const engine::OperationTable* operations() const override {
    // A function-local static is built on the first call and shared by every stub, so the returned
    // address stays valid for the whole run.
    static const engine::OperationTable t =
        engine::OperationsOf<TrafficStub>().Add("TrafficState", &TrafficStub::TrafficState).Build();
    return &t;
  }
  void TrafficState(bool on) { told.push_back(on); }
};

// Deletes whatever an earlier run left under the name before creating the folder, and nothing
// removes it afterwards. Each test needs its own name, since a second caller with the same one
// would wipe the first one's files.
fs::path FreshDir(const std::string& name) {
  fs::path d = fs::temp_directory_path() / ("curbster-settings-" + name);
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

int ErrorLines(const engine::Log& log) {
  int n = 0;
  // The null test has to come first: it skips indices the log returns nothing for and guards the
  // access behind it.
  for (uint64_t i = 0; i < log.end(); ++i)
    if (log.at(i) && log.at(i)->error) ++n;
  return n;
}

// Matches a part of a line, so callers can pass the stable words of a message and leave out paths
// and other details.
bool Logged(const engine::Log& log, const std::string& text) {
  for (uint64_t i = 0; i < log.end(); ++i)
    if (log.at(i) && log.at(i)->text.find(text) != std::string::npos) return true;
  return false;
}

TEST(SettingPanel, TellsTheTrafficControllerByNameFromTheSecondOpeningOn) {
  MenuFixture f;
  TrafficStub* stub = nullptr;
  game::SettingPanel* panel = nullptr;
  f.Visit([&](engine::Scene& s) {
    auto& gm = s.CreateObject("GameManager");
    gm.setTag("GameManager");
    stub = &gm.AddComponent<TrafficStub>();
    auto& p = s.CreateObject("Settings Panel");
    // Switched off before the component is added, so that the SetActive(true) further down is the
    // panel's first enabling.
    p.SetActive(false);
    panel = &p.AddComponent<game::SettingPanel>();
  });
  // The first enabling runs before the panel's creation step finds the controller.
  panel->gameObject().SetActive(true);
  f.Frames(1);
  EXPECT_TRUE(stub->told.empty());
  // The default of -1 tells a missing key from a stored 0. The opening has stored 1 although the
  // controller has heard nothing yet.
  EXPECT_EQ(f.prefs().GetInt("TrafficState", -1), 1);

  // Closing and reopening gives a second enabling, now with the controller known. It supplies the
  // true in the expected list, and Traffic(0) supplies the false.
  panel->gameObject().SetActive(false);
  panel->gameObject().SetActive(true);
  panel->Traffic(0);
  panel->Traffic(2);  // neither on nor off: nothing at all
  EXPECT_EQ(stub->told, (std::vector<bool>{true, false}));
  EXPECT_EQ(f.prefs().GetInt("TrafficState", -1), 0);
}

TEST(SettingPanel, TheSoundSwitchSilencesTheCameraAndStoresTheChoice) {
  MenuFixture f;
  engine::AudioListener* ears = nullptr;
  game::SettingPanel* panel = nullptr;
  f.Visit([&](engine::Scene& s) {
    auto& cam = s.CreateObject("Main Camera");
    cam.setTag("MainCamera");
    ears = &cam.AddComponent<engine::AudioListener>();
    panel = &s.CreateObject("Settings Panel").AddComponent<game::SettingPanel>();
  });
  // The argument is the inverse of what is stored: true stores 0, disables the listener and mutes
  // it, while false stores 1 and undoes both. No frame runs in between, so the effect must come
  // from the call itself.
  panel->Sound(true);  // the switch turned off
  EXPECT_EQ(f.prefs().GetInt("Sound", -1), 0);
  EXPECT_FALSE(ears->enabled());
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 0);
  panel->Sound(false);
  EXPECT_EQ(f.prefs().GetInt("Sound", -1), 1);
  EXPECT_TRUE(ears->enabled());
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 1);
}

// The services are given plain addresses, so the folders and the sheet are members of the fixture
// and stay alive while a test runs frames.
struct ShareFixture : MenuFixture {
  fs::path dir;
  engine::AppFolders folders;
  std::unique_ptr<engine::ShareSheet> sheet;
  game::ShareButton* button = nullptr;

  explicit ShareFixture(const std::string& name) : dir(FreshDir(name)) {
    // Only `dir` exists at this point. The cache and outbox paths are merely named, which lets a
    // test put a file in the cache's place and read a missing outbox as proof that nothing was
    // shared.
    folders = {dir, dir / "cache"};
    sheet = std::make_unique<engine::ShareSheet>(engine.log(), dir / "outbox");
    engine.services().Provide<engine::AppFolders>(&folders);
    engine.services().Provide<engine::ShareSheet>(sheet.get());
    auto tex = std::make_shared<engine::Texture>();
    tex->width = 4;
    tex->height = 2;
    // Four bytes for each pixel: 4 x 2 x 4 = 32.
    tex->rgba.assign(4 * 2 * 4, 200);
    Visit([this, tex](engine::Scene& s) {
      button = &s.CreateObject("Share").AddComponent<game::ShareButton>();
      button->tex_ = tex;
    });
  }
  // Runs a frame after the press, so the checks see the state once the engine has stepped.
  void Press() {
    button->OnShareButtonPressed();
    Frames(1);
  }
};

TEST(ShareButton, SharesThePictureWithTheStoreLinkAndCountsTheShare) {
  ShareFixture f("ok");
  f.prefs().SetString("RateURL", "https://store.example/curbster");
  f.Press();
  // Has to stop the test on failure, because the next line takes element 0.
  ASSERT_EQ(f.sheet->shared().size(), 1u);
  const auto& s = f.sheet->shared()[0];
  EXPECT_EQ(s.subject, "Curbster");
  EXPECT_EQ(s.text, "Curbster https://store.example/curbster");
  EXPECT_EQ(s.file.filename(), "shared img.png");
  engine::RgbaImage back;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(f.dir / "cache" / "shared img.png", back, error)) << error;
  EXPECT_EQ(back.width, 4);
  EXPECT_TRUE(fs::exists(s.file));
  // The count is kept as a float and grows by one for each share: 1 here, 2 after the second
  // press.
  EXPECT_FLOAT_EQ(f.prefs().GetFloat("ShareLink", -1), 1);
  // Without a store link the text is the name and its trailing blank.
  f.prefs().SetString("RateURL", "");
  f.Press();
  EXPECT_EQ(f.sheet->shared().back().text, "Curbster ");
  EXPECT_FLOAT_EQ(f.prefs().GetFloat("ShareLink", -1), 2);
}

TEST(ShareButton, AShareThatCannotBeWrittenIsOneLineAndChangesNothing) {
  ShareFixture f("unwritable");
  // The cache folder's place is taken by a file: nothing can be written there.
  { std::ofstream(f.dir / "cache") << "not a folder"; }
  f.Press();
  EXPECT_EQ(ErrorLines(f.engine.log()), 1);
  EXPECT_TRUE(Logged(f.engine.log(), "Could not write"));
  // The failed write ends the share early: the sheet is never reached, its outbox is not created
  // and the count is not touched.
  EXPECT_TRUE(f.sheet->shared().empty());
  EXPECT_FALSE(fs::exists(f.dir / "outbox"));
  // Asks for the key itself, since a default value could not show that it was never created.
  EXPECT_FALSE(f.prefs().HasKey("ShareLink"));
}

// Uses the plain menu fixture and provides no sheet. The press must still end quietly, with one
// error line, and the count must not be started.
TEST(ShareButton, WithoutAShareSheetItIsOneLineAndNoCount) {
  MenuFixture f;
  game::ShareButton* button = nullptr;
  f.Visit([&](engine::Scene& s) { button = &s.CreateObject("Share").AddComponent<game::ShareButton>(); });
  button->OnShareButtonPressed();
  f.Frames(1);
  EXPECT_EQ(ErrorLines(f.engine.log()), 1);
  EXPECT_FALSE(f.prefs().HasKey("ShareLink"));
}

// Draws a flat picture of the size asked for, as the renderer would.
class FakeCapture : public engine::ScreenCapture {
 public:
  // Both capture methods end in CaptureView, so one request counts once whichever way it arrives.
  int calls = 0;
  bool CaptureScreen(engine::RgbaImage& out, std::string& error) override { return CaptureView(8, 8, out, error); }
  bool CaptureView(int w, int h, engine::RgbaImage& out, std::string&) override {
    ++calls;
    out.width = w;
    out.height = h;
    // The cast comes first so that the whole product is worked out in size_t. A 240 x 180 view
    // takes 172800 bytes.
    out.pixels.assign(static_cast<size_t>(w) * h * 4, 90);
    return true;
  }
};

TEST(Screenshots, NameCarriesTheSizeAndTheLocalTime) {
  // The name uses local time while timegm below reads its fields as UTC. Pinning the zone, and
  // calling tzset so that the C library takes it up, makes the two agree on any machine.
  setenv("TZ", "UTC", 1);
  tzset();
  std::tm t{};
  // tm_year counts from 1900 and tm_mon from 0, so a month of 2 is March and appears as 03 in the
  // name.
  t.tm_year = 2024 - 1900, t.tm_mon = 2, t.tm_mday = 5, t.tm_hour = 14, t.tm_min = 7, t.tm_sec = 9;
  std::time_t when = timegm(&t);
  EXPECT_EQ(game::screenshots_::ScreenShotName("/data", 7680, 4320, when),
            "/data/screen_7680x4320_2024-03-05_14-07-09.png");
}

TEST(Screenshots, SixTimesTheScreenWrittenToTheDataFolderOnK) {
  MenuFixture f;
  fs::path dir = FreshDir("shot");
  engine::AppFolders folders{dir, dir / "cache"};
  engine::UiScreen screen{40, 30};
  FakeCapture capture;
  engine::Keyboard keys;
  f.engine.services().Provide<engine::AppFolders>(&folders);
  f.engine.services().Provide<engine::UiScreen>(&screen);
  f.engine.services().Provide<engine::ScreenCapture>(&capture);
  f.engine.services().Provide<engine::Keyboard>(&keys);
  // The keyboard is both a service, to be looked up, and a system, to take part in the engine's
  // frames.
  f.engine.AddSystem(&keys);
  game::screenshots_* shot = nullptr;
  f.Visit([&](engine::Scene& s) { shot = &s.CreateObject("Main Camera").AddComponent<game::screenshots_>(); });
  // Six times the 40 x 30 screen provided above: 240 x 180.
  EXPECT_EQ(shot->resWidth, 240);
  EXPECT_EQ(shot->resHeight, 180);

  keys.SetHeld(engine::Key::K, true);
  f.Frames(3);  // held: one capture, on the frame it went down
  keys.SetHeld(engine::Key::K, false);
  f.Frames(1);
  // `keys` is declared after the fixture and so destroyed before it. Taking it out here keeps the
  // engine from holding a system that is gone.
  f.engine.RemoveSystem(&keys);
  EXPECT_EQ(capture.calls, 1);
  // The request is used up by the capture; left set, it would ask for another picture.
  EXPECT_FALSE(shot->takeHiResShot);
  std::vector<fs::path> pngs;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".png") pngs.push_back(e.path());
  ASSERT_EQ(pngs.size(), 1u);
  // rfind from position 0 tests for a prefix. The rest of the name is the current time, which the
  // test cannot know.
  EXPECT_EQ(pngs[0].filename().string().rfind("screen_240x180_", 0), 0u);
  EXPECT_TRUE(Logged(f.engine.log(), "Took screenshot to: " + pngs[0].string()));
  engine::RgbaImage back;
  std::string error;
  ASSERT_TRUE(engine::ReadPng(pngs[0], back, error)) << error;
  EXPECT_EQ(back.width, 240);
  EXPECT_EQ(back.height, 180);
}

TEST(Screenshots, ACaptureThatCannotBeWrittenIsOneLineAndIsNotRetried) {
  MenuFixture f;
  // FreshDir creates only the outer folder. The two levels below it stay missing, so the write
  // must fail, and the last check shows that nobody creates them on the way.
  fs::path dir = FreshDir("shot-bad") / "missing" / "folder";
  engine::AppFolders folders{dir, dir};
  FakeCapture capture;
  f.engine.services().Provide<engine::AppFolders>(&folders);
  f.engine.services().Provide<engine::ScreenCapture>(&capture);
  game::screenshots_* shot = nullptr;
  f.Visit([&](engine::Scene& s) { shot = &s.CreateObject("Main Camera").AddComponent<game::screenshots_>(); });
  shot->TakeHiResShot();
  f.Frames(3);
  // Three frames but one capture: the request is dropped even though the write failed. Were it
  // kept, each frame would capture again and log another error.
  EXPECT_EQ(capture.calls, 1);
  EXPECT_EQ(ErrorLines(f.engine.log()), 1);
  EXPECT_TRUE(Logged(f.engine.log(), "Could not write the screenshot"));
  EXPECT_FALSE(fs::exists(dir));
}

}  // namespace
