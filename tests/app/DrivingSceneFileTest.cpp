// The driving scene as content/scenes/driving.json (with the ring levels,
// which share its templates): it builds with no error line; what the file
// leaves out or gets wrong is reported with FILE:LINE and the game plays on;
// and an edited copy of content/ (CURBSTER_CONTENT) is what the game shows.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "content/ContentFolder.h"
#include "game/levels/GameHandler.h"
#include "game/levels/VehicleMenu.h"
#include "game/ui/MobileInput.h"
#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiHitTester.h"
#include "tests/app/AppTestSupport.h"

using testing::IsEmpty;
using testing_support::StartGame;
using testing_support::TempFolder;

namespace {

constexpr int kDriving = 2;
constexpr const char* kNext = "Canves/LevelComplete PopUp/Next";
constexpr const char* kPanel = "Canves/LevelComplete PopUp/Panel";

std::vector<std::string> ErrorsSince(const engine::Log& log, uint64_t since) {
  std::vector<std::string> out;
  for (uint64_t i = std::max(since, log.begin()); i < log.end(); ++i)
    if (const engine::LogLine* l = log.at(i); l && l->error) out.push_back(l->text);
  return out;
}

// A copy of the shipped content/ folder the game reads instead, through
// CURBSTER_CONTENT, while this lives.
class ContentCopy {
 public:
  ContentCopy() {
    std::filesystem::copy(content::ContentFolder(), dir_.path / "content", std::filesystem::copy_options::recursive);
    setenv("CURBSTER_CONTENT", (dir_.path / "content").c_str(), 1);
  }
  ~ContentCopy() { unsetenv("CURBSTER_CONTENT"); }
  ContentCopy(const ContentCopy&) = delete;
  ContentCopy& operator=(const ContentCopy&) = delete;

  // Replaces the first `from` after `anchor` in FILE (under content/);
  // false when either is not there.
  bool Replace(const std::string& file, const std::string& anchor, const std::string& from, const std::string& to) {
    std::filesystem::path p = dir_.path / "content" / file;
    std::ifstream in(p);
    std::stringstream buf;
    buf << in.rdbuf();
    std::string text = buf.str();
    size_t at = text.find(anchor);
    if (at == std::string::npos) return false;
    at = text.find(from, at);
    if (at == std::string::npos) return false;
    text.replace(at, from.size(), to);
    std::ofstream(p, std::ios::trunc) << text;
    return true;
  }

 private:
  TempFolder dir_;
};

struct Game {
  TempFolder data;
  std::unique_ptr<curbster::GameApp> app = StartGame(data.path);
  engine::Engine& e = app->engine();

  // Loads a scene by index and runs the frame that makes it active; returns
  // the error lines written meanwhile.
  bool Showing(int index) const {
    const std::string* name = e.scenes().NameOf(index);
    return name && e.scenes().active().name() == *name;
  }
  std::vector<std::string> Load(int index) {
    uint64_t since = e.log().end();
    e.scenes().Load(index);
    app->Frame();
    return ErrorsSince(e.log(), since);
  }
  // The level-complete popup shown, as the level controller shows it.
  void ShowCompletePopup() {
    e.FindPath("Canves")->SetActive(true);
    e.FindPath("Canves/LevelComplete PopUp")->SetActive(true);
    app->Frame();
  }
  engine::Rect ScreenRect(const char* path) {
    engine::GameObject* o = e.FindPath(path);
    return o ? engine::RectTransform::ScreenRectOf(*o, engine::UiHitTester(e).screen()) : engine::Rect{};
  }
};

TEST(DrivingSceneFile, TheDrivingAndRingScenesBuildWithoutAnErrorLine) {
  Game g;
  for (int index : {kDriving, 5, 6, 7}) {
    EXPECT_THAT(g.Load(index), IsEmpty()) << "scene " << index;
    EXPECT_TRUE(g.Showing(index));
  }
}

TEST(DrivingSceneFile, TheFileWiresTheHandlerTheControlsAndTheLevels) {
  Game g;
  ASSERT_THAT(g.Load(kDriving), IsEmpty());
  auto* gh = game::GameHandler::Find(g.e);
  ASSERT_NE(gh, nullptr);
  EXPECT_EQ(gh->levelComplete.get(), g.e.FindPath("Canves/LevelComplete PopUp"));
  EXPECT_EQ(gh->levelFailPopUp.get(), g.e.FindPath("Canves/LevelFail PopUp"));
  EXPECT_EQ(gh->ParkButton.get(), g.e.FindPath("Canves/Park Button"));
  EXPECT_EQ(gh->crashDetect.size(), 3u);
  EXPECT_NE(gh->parkingPlace, nullptr);  // from the level step
  auto* menu = g.e.FindPath("Canves")->GetComponent<game::VehicleMenu>();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->vehicles.size(), 8u);
  EXPECT_EQ(gh->vehicleMenu.get(), menu);
  auto* controls = g.e.FindPath("Canves")->GetComponent<game::MobileInput>();
  ASSERT_NE(controls, nullptr);
  auto* selector = g.e.FindPath("Canves/Gear Selector/Selector")->GetComponent<engine::Slider>();
  EXPECT_EQ(controls->gearBox.get(), selector);
  EXPECT_FLOAT_EQ(selector->maxValue(), 2);
  EXPECT_TRUE(selector->wholeNumbers());
  // The ground tiles from the file lie where the wheels' rays find them:
  // the top of the asphalt at y = 0 out to the corners of the 400 m square.
  auto* physics = engine::Physics::Of(g.e);
  ASSERT_NE(physics, nullptr);
  for (engine::Vec3 at : {engine::Vec3{0, 5, 0}, engine::Vec3{190, 5, -190}, engine::Vec3{-190, 5, 190}}) {
    engine::RaycastHit hit;
    ASSERT_TRUE(physics->Raycast(at, {0, -1, 0}, 10, hit)) << at.x << ", " << at.z;
    EXPECT_NEAR(hit.point.y, 0, 1e-3);
  }
  engine::RaycastHit beyond;
  EXPECT_FALSE(physics->Raycast({210, 5, 0}, {0, -1, 0}, 10, beyond));
  // The park control puts the selector in park through its binding.
  selector->SetValue(0);
  g.e.FindPath("Canves/Park Button")->GetComponent<engine::Button>()->onClick.Invoke();
  EXPECT_FLOAT_EQ(selector->value(), 1);
}

TEST(DrivingSceneFile, AButtonMovedInTheFileIsWhereTheGameShowsIt) {
  engine::Rect shippedNext, shippedPanel;
  {
    Game g;
    ASSERT_THAT(g.Load(kDriving), IsEmpty());
    g.ShowCompletePopup();
    shippedNext = g.ScreenRect(kNext);
    shippedPanel = g.ScreenRect(kPanel);
  }
  ContentCopy copy;
  // Up from below the stars to the top right of the panel (y down, canvas units).
  ASSERT_TRUE(
      copy.Replace("scenes/driving.json", "\"name\": \"Next\"", "\"offset\": [300, 200]", "\"offset\": [300, -160]"));
  Game g;
  ASSERT_THAT(g.Load(kDriving), IsEmpty());
  g.ShowCompletePopup();
  engine::Rect next = g.ScreenRect(kNext), panel = g.ScreenRect(kPanel);
  float scale = panel.width / 1000;  // the panel is 1000 canvas units wide
  ASSERT_GT(scale, 0);
  EXPECT_NEAR(next.center().x - panel.center().x, 300 * scale, 1);
  EXPECT_NEAR(next.center().y - panel.center().y, -160 * scale, 1);
  EXPECT_NEAR(next.center().y - shippedNext.center().y, -360 * scale, 1);
  EXPECT_NEAR(shippedNext.center().y - shippedPanel.center().y, 200 * scale, 1);
  // A pointer there reaches it; where it was, it reaches nothing of it.
  engine::UiHitTester hit(g.e);
  engine::Selectable* atNew = hit.SelectableAt(next.center());
  ASSERT_NE(atNew, nullptr);
  EXPECT_EQ(&atNew->gameObject(), g.e.FindPath(kNext));
  engine::Selectable* atOld = hit.SelectableAt(shippedNext.center());
  EXPECT_TRUE(!atOld || &atOld->gameObject() != g.e.FindPath(kNext));
}

TEST(DrivingSceneFile, AMissingRequiredReferenceIsReportedOnceWithItsLine) {
  ContentCopy copy;
  ASSERT_TRUE(copy.Replace("scenes/driving.json", "\"class\": \"GameHandler\"", "\"vehicleMenu\": \"Canves\",", ""));
  Game g;
  std::vector<std::string> errors = g.Load(kDriving);
  ASSERT_EQ(errors.size(), 1u) << testing::PrintToString(errors);
  EXPECT_THAT(
      errors[0],
      testing::MatchesRegex(
          "scenes/driving\\.json:[0-9]+: GameHandler\\.vehicleMenu on \"GameHandler\" is required but not set"));
  EXPECT_TRUE(g.Showing(kDriving));  // built all the same
}

TEST(DrivingSceneFile, ABrokenFileIsReportedAndTheGamePlaysOn) {
  ContentCopy copy;
  ASSERT_TRUE(copy.Replace("scenes/driving.json", "\"objects\"", "[", "[["));
  Game g;
  std::vector<std::string> errors = g.Load(kDriving);
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], testing::StartsWith("scenes/driving.json:"));
  EXPECT_TRUE(g.e.log().Contains("the levels are not built"));
  g.app->Frame();
  EXPECT_TRUE(g.Showing(kDriving));
  EXPECT_THAT(g.Load(1), IsEmpty());  // and leaves for the menu as usual
  EXPECT_TRUE(g.Showing(1));
}

}  // namespace
