// The city's traffic switch: the hub turns the spawner and the container off
// 0.2 s after it is made when the player switched traffic off, and back on at
// once from the settings; each governed traffic car follows the setting once
// a second and is hidden when 200 m or more from the player's car; the
// player's car takes the spawner along.

#include <gtest/gtest.h>

#include <optional>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/VehicleMenu.h"
#include "game/taxi/CarSettings.h"
#include "game/taxi/GameManager.h"
#include "game/taxi/TrafficCarState.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/vehicle/KeyboardVehicleInput.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "tests/platform/vehicle/VehicleTrack.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using game::keys::TrafficState;

// The fixtures store the traffic setting before their scene starts, and the tests then advance
// engine time to just before and just after a timed check. Hub holds the spawner and the
// container, which GameManager has to find by itself and switch together; Governed pairs one
// traffic car with its TrafficCarState and the player's car. Both components read the same stored
// setting, but treat values other than 0 and 1 differently. The CarSettings tests look at the car
// directly after the component has been added, without running a frame.
struct Hub {
  testing_support::SceneFixture f;
  GameObject* spawner = nullptr;
  GameObject* container = nullptr;
  game::GameManager* manager = nullptr;

  // `setting`: the stored "TrafficState", none for a first start.
  explicit Hub(std::optional<int> setting) {
    if (setting) game::Prefs(f.engine).SetInt(TrafficState, *setting);
    f.StartScene([&](Scene& s) {
      spawner = &s.CreateObject("TrafficSpawner");
      container = &s.CreateObject("TrafficCarsContainer");
      GameObject& hub = s.CreateObject("GameManager");
      hub.setTag("GameManager");
      manager = &hub.AddComponent<game::GameManager>();
    });
  }
  // On and Off both demand that the two objects agree. If only one of them were switched, both
  // would be false, which is why the tests check the pair.
  bool On() const { return spawner->activeSelf() && container->activeSelf(); }
  bool Off() const { return !spawner->activeSelf() && !container->activeSelf(); }
};

TEST(GameManager, TheStoredSettingSwitchesTrafficOffAFifthOfASecondAfterCreation) {
  struct Case {
    const char* name;
    std::optional<int> setting;
    bool on;
  };
  // For the hub 0 is the single value that turns traffic off. An absent key counts as on, and so
  // does 7.
  const Case cases[] = {
      {"first start: the key is absent", std::nullopt, true},
      {"switched on", 1, true},
      {"switched off", 0, false},
      {"anything but 0 leaves it on", 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Hub h(c.setting);
    EXPECT_EQ(h.manager->trafficSpawner.get(), h.spawner);
    EXPECT_EQ(h.manager->trafficContainer.get(), h.container);
    h.f.Seconds(0.15);
    EXPECT_TRUE(h.On()) << "nothing before 0.2 s";
    EXPECT_FALSE(h.f.engine.log().Contains("InitTraffic"));
    // 0.15 s and 0.1 s add up to 0.25 s, just past the delay of 0.2 s.
    h.f.Seconds(0.1);
    EXPECT_EQ(h.On(), c.on);
    EXPECT_EQ(h.Off(), !c.on);
    // The log line belongs to the switching off and is not written when traffic stays on.
    EXPECT_EQ(h.f.engine.log().Contains("InitTraffic"), !c.on);
  }
}

TEST(GameManager, TheSettingsPanelSwitchesTrafficAtOnce) {
  Hub h(0);
  h.f.Seconds(0.3);
  ASSERT_TRUE(h.Off());
  // The method is called by its name with a bool, so renaming it or changing its parameter would
  // break callers that use the string. Ok confirms that the name and the argument were accepted.
  EXPECT_EQ(h.manager->Call("TrafficState", true), engine::CallResult::Ok);
  // Both objects are inactive at this point, so the manager must reach them through the references
  // it took earlier.
  EXPECT_TRUE(h.On()) << "no frame needed";
  EXPECT_TRUE(h.f.engine.log().Contains("TrafficState True"));
  h.manager->TrafficState(false);
  EXPECT_TRUE(h.Off());
  EXPECT_TRUE(h.f.engine.log().Contains("TrafficState False"));
}

TEST(GameManager, TakesTheVehicleDisplayFromTheCanvasAndSurvivesItsAbsence) {
  testing_support::SceneFixture f;
  game::GameManager* manager = nullptr;
  game::VehicleMenu* menu = nullptr;
  f.StartScene([&](Scene& s) {
    GameObject& canvas = s.CreateObject("Canvas");
    canvas.setTag("Canves");
    menu = &canvas.AddComponent<game::VehicleMenu>();
    manager = &s.CreateObject("GameManager").AddComponent<game::GameManager>();
  });
  EXPECT_EQ(manager->vehicleMenu.get(), menu);
  f.Seconds(0.3);  // no spawner or container in this scene: nothing to switch, nothing breaks
  // The references are empty here, and the call has to get by without them.
  manager->TrafficState(false);
  EXPECT_FALSE(manager->trafficSpawner);
}

struct Governed {
  testing_support::SceneFixture f;
  GameObject* car = nullptr;      // the player's
  GameObject* traffic = nullptr;  // the governed traffic car
  game::TrafficCarState* state = nullptr;

  Governed(std::optional<int> setting, float distance) {
    if (setting) game::Prefs(f.engine).SetInt(TrafficState, *setting);
    f.StartScene([&](Scene& s) {
      car = &s.CreateObject("Taxi");
      car->setTag("Car");
      traffic = &s.CreateObject("Traffic Car");
      // The player's car is left at the origin, so the x coordinate is the distance between the
      // two cars.
      traffic->transform().SetPosition({distance, 0, 0});
      // The component sits on an object of its own, which stays active when the traffic car is
      // hidden and can therefore show the car again.
      state = &s.CreateObject("Governor").AddComponent<game::TrafficCarState>();
      state->trafficCar = traffic;
    });
  }
};

TEST(TrafficCarState, FollowsTheSettingFromTwoSecondsOn) {
  struct Case {
    const char* name;
    std::optional<int> setting;
    bool shown;  // from 2 s on
  };
  // Here 1 or an absent key shows the car. With 3 it is hidden and not brought back, whereas the
  // hub leaves traffic on for such a value.
  const Case cases[] = {
      {"key absent: on", std::nullopt, true},
      {"on", 1, true},
      {"off", 0, false},
      {"another value: hidden by the first look and left so", 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Governed g(c.setting, 10);
    g.f.Seconds(1.9);
    EXPECT_TRUE(g.traffic->activeSelf()) << "untouched before 2 s";
    // The player's car is not looked up before the first check, so the reference is still empty at
    // 1.9 s.
    EXPECT_FALSE(g.state->taxiCar);
    for (double t : {2.1, 3.1, 6.1}) {
      // Each wait is worked out from the current engine time, which keeps frame rounding from
      // adding up. The moments lie 0.1 s behind a whole second, just after the checks.
      g.f.Seconds(t - g.f.engine.time().time);
      EXPECT_EQ(g.traffic->activeSelf(), c.shown) << "at " << t << " s";
    }
    EXPECT_EQ(g.state->taxiCar.get(), g.car);
    // An empty optional is unequal to 3, so the absent key is checked here as well. For 3 the flag
    // is left open.
    if (c.setting != 3) {
      EXPECT_EQ(g.state->trafficState, c.shown);
    }
  }
}

TEST(TrafficCarState, HidesACarTwoHundredMetresAwayAtTheNextCheck) {
  struct Case {
    const char* name;
    float distance;
    bool playerActive;
    bool shown;  // just after a check
  };
  // The limit itself counts as far away: 200 hides the car and 199.9 does not. While the player's
  // car is inactive, distance hides nothing, not even at 250.
  const Case cases[] = {
      {"150 m: left as it is", 150, true, true},
      {"just under 200 m", 199.9f, true, true},
      {"exactly 200 m", 200, true, false},
      {"250 m", 250, true, false},
      {"250 m while the player's car is inactive", 250, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The car starts at 150 m so that it is surely visible, and is moved to the case's distance
    // only after the checks have begun.
    Governed g(std::nullopt, 150);
    g.f.Seconds(2.5);
    ASSERT_TRUE(g.traffic->activeSelf());
    g.traffic->transform().SetPosition({c.distance, 0, 0});
    g.car->SetActive(c.playerActive);
    g.f.Seconds(1.0);  // one check of each kind
    EXPECT_EQ(g.traffic->activeSelf(), c.shown);
    // The setting check shows a distant car and the distance check hides it again. The samples at
    // about 3.5 s and 6.5 s fall between these rounds, so they see the settled result.
    g.f.Seconds(3.0);
    EXPECT_EQ(g.traffic->activeSelf(), c.shown) << "every second it is shown and hidden again";
  }
}

TEST(TrafficCarState, AHiddenCarComesBackWithinASecondOfSwitchingOn) {
  Governed g(0, 10);
  g.f.Seconds(3.5);
  ASSERT_FALSE(g.traffic->activeSelf());
  // Only the preference changes and the component is not told, so it has to read the setting anew
  // at each check.
  game::Prefs(g.f.engine).SetInt(TrafficState, 1);
  g.f.Seconds(1.0);
  EXPECT_TRUE(g.traffic->activeSelf());
  EXPECT_TRUE(g.state->trafficState);
}

TEST(CarSettings, TakesTheSpawnerAlongAndSelectsTheTouchControls) {
  testing_support::SceneFixture f;
  GameObject* spawner = nullptr;
  GameObject* car = nullptr;
  f.StartScene([&](Scene& s) {
    spawner = &s.CreateObject("TrafficSpawner");
    // CarSettings is given a tagged spawner, while the hub's fixture sets only the name.
    spawner->setTag("TrafficSpawner");
    spawner->transform().SetPosition({10, 0, 10});
  });
  car = &f.scene().CreateObject("Taxi");
  car->transform().SetPosition({50, 0, -20});
  auto& settings = car->AddComponent<game::CarSettings>();
  EXPECT_EQ(settings.trafficSpawner.get(), spawner);
  EXPECT_EQ(spawner->parent(), car);
  // Taking the spawner along drops its old offset: it stood at (10, 0, 10) and now sits exactly on
  // the car.
  EXPECT_EQ(spawner->transform().localPosition(), engine::Vec3(0, 0, 0));
  car->transform().SetPosition({-30, 0, 5});
  EXPECT_EQ(spawner->transform().position(), engine::Vec3(-30, 0, 5)) << "traffic is spawned round the car";
}

TEST(CarSettings, ACityWithoutASpawnerIsLeftAlone) {
  testing_support::SceneFixture f;
  game::CarSettings* settings = nullptr;
  f.StartScene([&](Scene& s) { settings = &s.CreateObject("Taxi").AddComponent<game::CarSettings>(); });
  EXPECT_FALSE(settings->trafficSpawner);
  // Nothing is created in place of the absent spawner.
  EXPECT_EQ(settings->gameObject().childCount(), 0u);
}

TEST(CarSettings, TurnsTheCarToTouchControlsWithoutAssistOrStunts) {
  // Everything starts opposite to the expected result, with touch input off, keyboard on, assist
  // and stunt mode on. Each check therefore passes only if CarSettings made the change.
  vehicle_test::VehicleTrack track({}, {0, 0.75f, 0}, [](Scene&, GameObject& car) {
    car.AddComponent<engine::MobileVehicleInput>().setEnabled(false);
    car.AddComponent<engine::KeyboardVehicleInput>();
  });
  track.controller->SetDrivingAssist(true);
  track.controller->SetStuntMode(true);
  track.car->AddComponent<game::CarSettings>();
  EXPECT_TRUE(track.car->GetComponent<engine::MobileVehicleInput>()->enabled());
  EXPECT_FALSE(track.car->GetComponent<engine::KeyboardVehicleInput>()->enabled());
  EXPECT_FALSE(track.controller->drivingAssist);
  EXPECT_FALSE(track.controller->stuntMode);
}

}  // namespace
