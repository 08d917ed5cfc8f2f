// A designer's copy of content/ (CURBSTER_CONTENT) drives the game: a car
// re-coloured in vehicles.json shows so in the showroom and when driven, a
// broken vehicle file is logged and the built-in cars play, and a ring
// course edited or broken in its file shows on the next load of its level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "content/ContentFolder.h"
#include "content/VehicleCatalog.h"
#include "content/VehicleStats.h"
#include "game/flow/Keys.h"
#include "game/levels/GameHandler.h"
#include "game/levels/LevelManager.h"
#include "game/ui/Autopilot.h"
#include "game/ui/CarSelection.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "tests/app/AppTestSupport.h"

namespace {

namespace fs = std::filesystem;

// A copy of the shipped content folder that the game reads while this lives.
struct ContentCopy {
  testing_support::TempFolder dir;
  fs::path root = dir.path / "content";
  ContentCopy() {
    fs::copy(content::ContentFolder(), root, fs::copy_options::recursive);
    setenv("CURBSTER_CONTENT", root.c_str(), 1);
  }
  ~ContentCopy() { unsetenv("CURBSTER_CONTENT"); }

  std::string Read(const std::string& file) const {
    std::ifstream in(root / file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Write(const std::string& file, const std::string& text) const { std::ofstream(root / file) << text; }
  // Replaces the first `from` in `file`; fails the test when it is not there.
  void Replace(const std::string& file, const std::string& from, const std::string& to) const {
    std::string text = Read(file);
    size_t at = text.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    Write(file, text.replace(at, from.size(), to));
  }
};

// The body's colour: the first mesh on a car's root is its painted body.
engine::Color BodyColour(engine::GameObject& car) {
  auto* mesh = car.GetComponent<engine::MeshRenderer>();
  EXPECT_NE(mesh, nullptr) << car.name();
  return mesh ? mesh->material.color : engine::Color{};
}

void ExpectColour(engine::Color c, float r, float g, float b) {
  EXPECT_NEAR(c.r, r, 1e-3f);
  EXPECT_NEAR(c.g, g, 1e-3f);
  EXPECT_NEAR(c.b, b, 1e-3f);
}

// The pickup (vehicle 2) in the showroom and as the driven car.
struct PickupColours {
  engine::Color showroom, driven;
};

PickupColours PickupIn(curbster::GameApp& app) {
  PickupColours out;
  app.engine().scenes().Load(1);
  for (int i = 0; i < 3; ++i) app.Frame();
  engine::GameObject* model = app.engine().FindPath("Showroom Stage/Turntable/Vehicle 2 Pickup");
  EXPECT_NE(model, nullptr);
  if (model) out.showroom = BodyColour(*model);
  app.store().SetInt(game::keys::CarSelected, 2);
  app.store().SetInt(game::keys::LoadLevel, 20);
  app.engine().scenes().Load(2);
  for (int i = 0; i < 3; ++i) app.Frame();
  auto* gh = game::GameHandler::Find(app.engine());
  EXPECT_TRUE(gh && gh->vehicle);
  if (gh && gh->vehicle) {
    EXPECT_EQ(gh->vehicle->name().rfind("Vehicle 2 Pickup", 0), 0u) << gh->vehicle->name();
    out.driven = BodyColour(*gh->vehicle);
  }
  return out;
}

TEST(DesignerContent, ACarRecolouredInTheVehicleFileShowsSoInTheShowroomAndWhenDriven) {
  ContentCopy copy;
  copy.Replace("vehicles.json", "\"paint\": \"#F2991A\"", "\"paint\": \"#00FF80\"");
  testing_support::TempFolder data;
  auto app = testing_support::StartGame(data.path);
  PickupColours c = PickupIn(*app);
  ExpectColour(c.showroom, 0, 1, 128.f / 255.f);
  ExpectColour(c.driven, 0, 1, 128.f / 255.f);
  EXPECT_FALSE(app->engine().log().Contains("vehicles.json:"));
}

TEST(DesignerContent, ABrokenVehicleFileIsLoggedWithItsLinesAndTheBuiltInCarsPlay) {
  ContentCopy copy;
  std::string text = copy.Read("vehicles.json");
  int line = 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(text.find("\"#F2991A\"")), '\n'));
  copy.Replace("vehicles.json", "\"paint\": \"#F2991A\"", "\"paint\": \"orange\"");
  testing_support::TempFolder data;
  auto app = testing_support::StartGame(data.path);
  PickupColours c = PickupIn(*app);
  EXPECT_TRUE(app->engine().log().Contains("vehicles.json:" + std::to_string(line) + ": \"paint\": expected a colour"));
  EXPECT_TRUE(app->engine().log().Contains("playing with the built-in vehicles"));
  // The shipped orange, in both places.
  ExpectColour(c.showroom, 0xF2 / 255.f, 0x99 / 255.f, 0x1A / 255.f);
  ExpectColour(c.driven, 0xF2 / 255.f, 0x99 / 255.f, 0x1A / 255.f);
}

// Browsing the real showroom shows each car's bars as its handling has
// them: the coupe's speed bar beats the roadster's (45 against 40 m/s), the
// van's weight bar is the fullest, the supercar's speed bar too.
TEST(DesignerContent, TheShowroomBarsShowEachCarsHandling) {
  testing_support::TempFolder data;
  auto app = testing_support::StartGame(data.path);
  app->engine().scenes().Load(1);
  for (int i = 0; i < 3; ++i) app->Frame();
  auto* showroom = app->engine().FindObjectOfType<game::CarSelection>();
  ASSERT_NE(showroom, nullptr);
  const auto& cars = content::VehicleCatalog::Of(app->engine()).vehicles;
  ASSERT_EQ(showroom->vehicleModel.size(), cars.size());
  const char* prefix = "Canves/Main Menu/Showroom/";
  auto fill = [&](const std::string& bar) {
    engine::GameObject* o = app->engine().FindPath(prefix + bar + " Track/" + bar + " Bar");
    auto* image = o ? o->GetComponent<engine::Image>() : nullptr;
    EXPECT_NE(image, nullptr) << bar;
    return image ? image->fillAmount() : -1.f;
  };
  std::vector<content::ShowroomBars> shown;
  showroom->SelectCarButton(-100);
  for (size_t i = 0; i < cars.size(); ++i) {
    if (i > 0) showroom->SelectCarButton(1);
    app->Frame();
    shown.push_back({fill("Speed"), fill("Weight"), fill("Grip"), fill("Turbo")});
    content::ShowroomBars want = content::VehicleStats::Bars(cars[i].handling);
    EXPECT_FLOAT_EQ(shown.back().speed, want.speed) << cars[i].name;
    EXPECT_FLOAT_EQ(shown.back().weight, want.weight) << cars[i].name;
    EXPECT_FLOAT_EQ(shown.back().grip, want.grip) << cars[i].name;
    EXPECT_FLOAT_EQ(shown.back().turbo, want.turbo) << cars[i].name;
  }
  ASSERT_EQ(shown.size(), 8u);
  EXPECT_GT(shown[3].speed, shown[5].speed);
  for (size_t i = 0; i < shown.size(); ++i) {
    if (i != 7) {
      EXPECT_GT(shown[7].speed, shown[i].speed) << i;
    }
    if (i != 4) {
      EXPECT_GT(shown[4].weight, shown[i].weight) << i;
    }
  }
}

// "Ring Level 2" played by autopilot from a content copy whose
// ring_2.json is `file`; keeps the game and the course it was given.
struct RingLevel2Run {
  ContentCopy copy;
  testing_support::TempFolder data;
  std::unique_ptr<curbster::GameApp> app;
  std::vector<engine::Vec3> course;

  explicit RingLevel2Run(const std::string& file) {
    copy.Write("rings/ring_2.json", file);
    app = testing_support::StartGame(data.path);
    app->engine().scenes().Load("Ring Level 2");
    for (int i = 0; i < 3; ++i) app->Frame();
    auto* manager = app->engine().FindObjectOfType<game::LevelManager>();
    EXPECT_NE(manager, nullptr);
    if (!manager) return;
    course = manager->ringPosition;
    game::Autopilot pilot;
    EXPECT_TRUE(pilot.Begin(app->engine(), nullptr));
    EXPECT_EQ(pilot.Run([&] { app->Frame(); }, 60 * 120), game::Autopilot::State::Parked);
  }
  bool Logged(const std::string& text) const { return app->engine().log().Contains(text); }
};

TEST(DesignerContent, AnEditedRingCourseIsDrivenOnItsNextLoad) {
  RingLevel2Run run("{\"ring\": 2, \"rings\": [[0, -30], [0, -10], [10, 10], [10, 30]]}");
  ASSERT_EQ(run.course.size(), 4u);
  EXPECT_FLOAT_EQ(run.course[3].x, 10);
  EXPECT_FLOAT_EQ(run.course[3].z, 30);
  EXPECT_EQ(run.app->store().GetInt(game::keys::LevelComplete, 0), 4);
}

TEST(DesignerContent, ABrokenRingCourseIsLoggedAndAShortCoursePlaysInstead) {
  RingLevel2Run run("{\"ring\": 2,\n \"rings\": [[0, -30]]}");
  EXPECT_TRUE(run.Logged("ring_2.json:2: \"rings\": expected a list of 2 to 200"));
  EXPECT_TRUE(run.Logged("Ring Level 2: its course file is unusable"));
  EXPECT_EQ(run.course.size(), 2u);
}

}  // namespace
