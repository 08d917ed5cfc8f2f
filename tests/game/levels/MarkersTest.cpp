// Level markers (start, parked cars, bay, props) and the parked cars they place.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "game/levels/GameHandler.h"
#include "game/levels/IdealCar.h"
#include "game/levels/InitIdealCars.h"
#include "game/levels/VehicleMenu.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "tests/platform/audio/AudioTestSupport.h"
#include "tests/support/SceneFixture.h"

using namespace game;
using engine::GameObject;
using engine::Quat;
using engine::Vec3;
using testing_support::SceneFixture;
using ObjType = InitIdealCars::ObjType;
using PropType = GameHandler::PropType;

namespace {

// Notes where its object stood when it woke, to show templates are placed
// before their behaviours see them.
class PoseAtAwake : public engine::Behaviour {
 public:
  std::string_view typeName() const override { return "PoseAtAwake"; }
  void Awake() override { position = transform().position(); }
  // No object here is placed at this value, so an Awake that never ran shows up as a failed
  // comparison and cannot pass for a pose.
  Vec3 position{-999, -999, -999};
};

void ExpectNear(Vec3 a, Vec3 b, const std::string& what, float tol = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tol) << what;
  EXPECT_NEAR(a.y, b.y, tol) << what;
  EXPECT_NEAR(a.z, b.z, tol) << what;
}
// Compares the angle between the two rotations, because different Euler triples can describe the
// same turn.
void ExpectSameRotation(Quat a, Quat b, const std::string& what) { EXPECT_LT(engine::Angle(a, b), 0.05f) << what; }

// A driving level: the handler with parked cars, a bay and eight props, and
// a level root that is moved and turned so local and world poses differ.
struct MarkerLevel : SceneFixture {
  GameHandler* gh = nullptr;
  GameObject* level = nullptr;
  // Neither the offset nor the turn is zero, so mixing up local and world poses changes the
  // numbers. A yaw of 90 turns a local offset (x, z) into (z, -x): local (4, 0, -3) would be world
  // (97, 0, -54).
  static constexpr Vec3 kLevelAt{100, 0, -50};
  static constexpr float kLevelYaw = 90;

  // Templates are registered before any scene starts, because Start hands their pointers to the
  // handler. Props are numbered from 1 so that "Prop 8" is the template for the PropType whose
  // value is 8.
  MarkerLevel() {
    for (const char* name : {"Parked A", "Parked B", "Parked C"}) parked.push_back(&Placed(name));
    bay = &Placed("Bay");
    for (int t = 1; t <= 8; ++t) props.push_back(&Placed("Prop " + std::to_string(t)));
  }

  // `setup` adds markers under the level root; `wire` adjusts the handler.
  void Start(const std::function<void(engine::Scene&, GameObject& level)>& setup,
             const std::function<void(GameHandler&)>& wire = {}) {
    StartScene([&](engine::Scene& s) {
      GameObject& h = s.CreateObject("GameHandler");
      h.setTag(std::string(GameHandler::kTag));
      gh = &h.AddComponent<GameHandler>();
      gh->idealVehicle = parked;
      gh->parkingPlace = bay;
      // The list is in type order from type 1, so type t sits at index t - 1; there is no entry
      // for None.
      for (int t = 1; t <= 8; ++t) gh->props.push_back({props[static_cast<size_t>(t - 1)], static_cast<PropType>(t)});
      // Runs once the default lists are filled, so a test can shorten or blank them, and before
      // the level root and its markers exist.
      if (wire) wire(*gh);
      level = &s.CreateObject("Level");
      level->transform().SetPosition(kLevelAt);
      level->transform().SetEulerAngles({0, kLevelYaw, 0});
      setup(s, *level);
    });
  }

  // Adds one marker under `parent`. The default local yaw of 30 adds to the level's 90, which is
  // why the tests expect a world yaw of 120. Call it from `setup`, when `gh` is already set; the
  // returned reference lets the caller choose a propType there as well.
  InitIdealCars& Marker(GameObject& parent, const std::string& name, ObjType type, Vec3 local = {1, 0, 2},
                        float localYaw = 30, bool wired = true) {
    GameObject& m = parent.CreateChild(name);
    m.transform().SetLocalPosition(local);
    m.transform().SetLocalEulerAngles({0, localYaw, 0});
    auto& marker = m.AddComponent<InitIdealCars>();
    marker.objType = type;
    if (wired) marker.gameHandler = gh;
    return marker;
  }

  // Collects exact name matches over the whole engine. Created objects carry their template's
  // name, so the size of the result tells how many copies were placed.
  std::vector<GameObject*> Named(std::string_view name) {
    std::vector<GameObject*> out;
    engine.ForEachObject([&](GameObject& o) {
      if (o.name() == name) out.push_back(&o);
      return true;
    });
    return out;
  }
  // Looks only at error entries from index `since` up to the current end, so take `since` before
  // the action under test. An entry that comes back null is skipped.
  bool ErrorMentions(const std::string& text, uint64_t since) {
    for (uint64_t i = since; i < engine.log().end(); ++i)
      if (const auto* l = engine.log().at(i); l && l->error && l->text.find(text) != std::string::npos) return true;
    return false;
  }

  std::vector<const engine::Template*> parked, props;
  const engine::Template* bay = nullptr;

 private:
  // Each template carries a PoseAtAwake, which records the pose at wake and also marks the object
  // as one made from these templates.
  const engine::Template& Placed(const std::string& name) {
    return engine.resources().AddTemplate(name, [](GameObject& o) { o.AddComponent<PoseAtAwake>(); });
  }
};

TEST(StartMarker, GivesTheSpawnerItsWorldPoseBeforeTheCarAppears) {
  for (bool throughHandler : {true, false}) {
    SCOPED_TRACE(throughHandler ? "the handler's spawner" : "an inactive spawner found by itself");
    MarkerLevel f;
    const engine::Template& car = f.engine.resources().AddTemplate("Player Car", [](GameObject&) {});
    VehicleMenu* menu = nullptr;
    f.Start(
        [&](engine::Scene& s, GameObject& level) {
          GameObject& canvas = s.CreateObject("Canves");
          canvas.setTag("Canves");
          menu = &canvas.AddComponent<VehicleMenu>();
          menu->vehicles = {&car};
          // An object that is switched off is easily missed by a search, so this pass checks that
          // the marker still reaches the menu on it.
          if (!throughHandler) canvas.SetActive(false);
          f.Marker(level, "Start", ObjType::Player);
        },
        [&](GameHandler& gh) {
          if (throughHandler) gh.vehicleMenu = menu;
        });
    // Level root at (100, 0, -50) turned 90: local (1, 0, 2) is world (102, 0, -51).
    const Vec3 at{102, 0, -51};
    // The marker's own offset (1, 0, 2) turns into (2, 0, -1), which is then added to the level's
    // position.
    ExpectNear(menu->spawnPoint, at, "spawn point");
    ExpectSameRotation(Quat::Euler(menu->spawnRot), Quat::Euler(0, 120, 0), "spawn rotation");
    EXPECT_NE(f.engine.FindPath("Level/Start"), nullptr);  // gone only at the end of the frame
    f.Frames(1);
    EXPECT_EQ(f.engine.FindPath("Level/Start"), nullptr);
    // The car is looked for only in the pass where the canvas is active, and only after a frame
    // has run.
    if (throughHandler) {
      ASSERT_TRUE(menu->newVehicle);
      ExpectNear(menu->newVehicle->transform().position(), at, "car");
      ExpectSameRotation(menu->newVehicle->transform().rotation(), Quat::Euler(0, 120, 0), "car");
    }
  }
}

// The thirty markers share one local pose, so the same expected values hold whichever car is
// picked. Position is the marker's local (1, 0, 2) used as a world position, not (102, 0, -51),
// while rotation is the world one, 90 + 30 = 120.
TEST(ParkedCarMarker, PlacesByLocalPositionAndWorldRotationAndPicksEveryCar) {
  MarkerLevel f;
  constexpr int kMarkers = 30;
  f.Start([&](engine::Scene&, GameObject& level) {
    for (int i = 0; i < kMarkers; ++i) f.Marker(level, "Parked " + std::to_string(i), ObjType::IdealVehicle);
  });
  std::map<std::string, int> picked;
  for (const char* name : {"Parked A", "Parked B", "Parked C"}) {
    for (GameObject* car : f.Named(name)) {
      picked[name]++;
      ExpectNear(car->transform().position(), {1, 0, 2}, name);
      // The pose at wake must already be the final one; a car created first and moved afterwards
      // would fail here.
      ExpectNear(car->GetComponent<PoseAtAwake>()->position, {1, 0, 2}, "at wake");
      ExpectSameRotation(car->transform().rotation(), Quat::Euler(0, 120, 0), name);
    }
  }
  int total = 0;
  for (auto& [name, n] : picked) total += n;
  // One car per marker. The markers are called "Parked 0" to "Parked 29", so they are not counted
  // among "Parked A" to "Parked C".
  EXPECT_EQ(total, kMarkers);
  // With an even draw among three cars, thirty picks miss one of them about once in 60,000 runs,
  // so a failure here points at the range of the pick.
  EXPECT_EQ(picked.size(), 3u) << "the last car of the list must be reachable too";
  f.Frames(1);
  EXPECT_EQ(f.Named("Parked 0").size(), 0u);
}

// The bay follows the same rule as parked cars: local position (4, 0, -3) taken as it is, world
// yaw 90 + 180 = 270. Without a handler nothing is created, the arrow gets no target and the
// marker is still there a frame later.
TEST(BayMarker, CreatesTheBayAsTheArrowTargetOnlyWithAHandler) {
  for (bool wired : {true, false}) {
    SCOPED_TRACE(wired ? "with handler" : "without handler");
    MarkerLevel f;
    f.Start([&](engine::Scene&, GameObject& level) {
      f.Marker(level, "Bay Marker", ObjType::ParkingPlace, {4, 0, -3}, 180, wired);
    });
    auto bays = f.Named("Bay");
    if (wired) {
      ASSERT_EQ(bays.size(), 1u);
      ExpectNear(bays[0]->transform().position(), {4, 0, -3}, "bay");
      ExpectSameRotation(bays[0]->transform().rotation(), Quat::Euler(0, 270, 0), "bay");
      EXPECT_EQ(f.gh->arrowTarget, bays[0]);
    } else {
      EXPECT_TRUE(bays.empty());
      EXPECT_FALSE(f.gh->arrowTarget);
    }
    f.Frames(1);
    EXPECT_EQ(f.engine.FindPath("Level/Bay Marker") != nullptr, !wired);
  }
}

// Props differ from cars and bays in using the world position too. The bus marker's local (-2, 1,
// 0) turns into (0, 1, 2), giving (100, 1, -48), and its yaw is the level's 90 alone.
TEST(PropMarker, PlacesTheTypesPropAtTheMarkersWorldPose) {
  MarkerLevel f;
  f.Start([&](engine::Scene&, GameObject& level) {
    f.Marker(level, "Cone Marker", ObjType::Propes).propType = PropType::Cone;
    f.Marker(level, "Bus Marker", ObjType::Propes, {-2, 1, 0}, 0).propType = PropType::Bus;
  });
  auto cones = f.Named("Prop 1");
  auto buses = f.Named("Prop 8");
  ASSERT_EQ(cones.size(), 1u);
  ASSERT_EQ(buses.size(), 1u);
  // Type 1 must map to index 0; using the type itself as the index would place "Prop 2" for the
  // cone.
  EXPECT_EQ(f.Named("Prop 2").size(), 0u);
  ExpectNear(cones[0]->transform().position(), {102, 0, -51}, "cone");
  ExpectNear(cones[0]->GetComponent<PoseAtAwake>()->position, {102, 0, -51}, "cone at wake");
  ExpectSameRotation(cones[0]->transform().rotation(), Quat::Euler(0, 120, 0), "cone");
  ExpectNear(buses[0]->transform().position(), {100, 1, -48}, "bus");
  ExpectSameRotation(buses[0]->transform().rotation(), Quat::Euler(0, 90, 0), "bus");
  f.Frames(1);
  EXPECT_EQ(f.engine.FindPath("Level/Cone Marker"), nullptr);
  EXPECT_EQ(f.engine.FindPath("Level/Bus Marker"), nullptr);
}

TEST(Markers, UnusableDataIsReportedByNameCreatesNothingAndTheMarkerStays) {
  struct Case {
    const char* what;
    ObjType type;
    PropType prop;
    std::function<void(GameHandler&)> wire;
    const char* error;  // null: a silent no-op
  };
  // Each case breaks one thing. Cutting the list to 3 leaves types 1 to 3, so Bus, type 8, falls
  // outside it; props[3] is the entry of type 4. A list holding a single null car leaves index 0
  // as the only possible pick, so the message can be matched exactly.
  const Case cases[] = {
      {"prop None", ObjType::Propes, PropType::None, {}, "prop type is None"},
      {"prop beyond the list", ObjType::Propes, PropType::Bus, [](GameHandler& g) { g.props.resize(3); },
       "prop type 8 is not in"},
      {"prop without template", ObjType::Propes, PropType::Wood, [](GameHandler& g) { g.props[3].prop = nullptr; },
       "prop type 4 has no template"},
      {"no parked cars", ObjType::IdealVehicle, PropType::None, [](GameHandler& g) { g.idealVehicle.clear(); },
       "the game handler lists no parked cars"},
      {"parked car without template", ObjType::IdealVehicle, PropType::None,
       [](GameHandler& g) { g.idealVehicle = {nullptr}; }, "parked car 0 has no template"},
      {"no bay template", ObjType::ParkingPlace, PropType::None, [](GameHandler& g) { g.parkingPlace = nullptr; },
       "the game handler has no parking bay template"},
      {"marker of no kind", ObjType::None, PropType::Cone, {}, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MarkerLevel f;
    // Taken before Start, because the errors may be logged while the scene is starting.
    const uint64_t since = f.engine.log().end();
    f.Start([&](engine::Scene&, GameObject& level) { f.Marker(level, "Bad Marker", c.type).propType = c.prop; },
            c.wire);
    f.Frames(1);
    if (c.error) {
      // The message must carry the marker's name, so that a level designer can find the bad one.
      EXPECT_TRUE(f.ErrorMentions("Level marker 'Bad Marker': " + std::string(c.error), since));
    } else {
      EXPECT_FALSE(f.ErrorMentions("Bad Marker", since));
    }
    int created = 0;
    f.engine.ForEachObject([&](GameObject& o) {
      // Counts objects made from any of the fixture's templates, whatever their kind, since the
      // component is added nowhere else.
      created += o.GetComponent<PoseAtAwake>() != nullptr;
      return true;
    });
    EXPECT_EQ(created, 0);
    EXPECT_FALSE(f.gh->arrowTarget);
    // Checked after a frame has run, by which time a marker that had done its job would be gone.
    EXPECT_NE(f.engine.FindPath("Level/Bad Marker"), nullptr);
  }
}

// The marker starts as None, so the start places nothing and leaves it alive. Two calls then give
// exactly two cones: a call adds a prop without clearing the earlier one and, unlike a normal
// start, does not remove the marker.
TEST(Markers, RecreatingALevelPlacesAgainAndKeepsTheMarker) {
  MarkerLevel f;
  InitIdealCars* marker = nullptr;
  f.Start([&](engine::Scene&, GameObject& level) { marker = &f.Marker(level, "Cone Marker", ObjType::None); });
  marker->objType = ObjType::Propes;
  marker->propType = PropType::Cone;
  ASSERT_EQ(marker->Call("ReCreateLevel"), engine::CallResult::Ok);
  ASSERT_EQ(marker->Call("ReCreateLevel"), engine::CallResult::Ok);
  f.Frames(1);
  EXPECT_EQ(f.Named("Prop 1").size(), 2u);
  EXPECT_NE(f.engine.FindPath("Level/Cone Marker"), nullptr);
}

// A parked car with four wheel hubs (one nested under the body) and four
// visible wheels placed apart from them, a brake light and an alarm.
struct ParkedCar : testing_support::AudioFixture {
  IdealCar* car = nullptr;
  GameObject* root = nullptr;
  GameObject* player = nullptr;
  GameObject* bystander = nullptr;
  GameObject* taggedPart = nullptr;
  std::vector<GameObject*> hubs;

  explicit ParkedCar(bool withBrakeLight = true, int visibleWheels = 4) {
    StartScene([&](engine::Scene& s) {
      s.CreateObject("Main Camera").AddComponent<engine::AudioListener>();
      root = &s.CreateObject("Parked Car");
      root->transform().SetPosition({10, 0, 10});
      root->AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
      GameObject& body = root->CreateChild("Body");
      const Vec3 at[] = {{-1, 0.3f, 1.5f}, {1, 0.3f, 1.5f}, {-1, 0.3f, -1.5f}, {1, 0.3f, -1.5f}};
      for (int i = 0; i < 4; ++i) {
        // The fourth hub hangs under the body, so a search of the direct children alone would find
        // three.
        GameObject& hub = (i == 3 ? body : *root).CreateChild("Wheel Collider " + std::to_string(i));
        hub.transform().SetLocalPosition(at[i]);
        // Yaws of 0, 10, 20 and 30 make the hubs differ in rotation as well as position, so a
        // wheel paired with the wrong hub is caught.
        hub.transform().SetLocalEulerAngles({0, 10.f * static_cast<float>(i), 0});
        hubs.push_back(&hub);
      }
      car = &root->AddComponent<IdealCar>();
      // The wheels get no pose of their own, so they can match a hub only if the car moves them
      // there.
      for (int i = 0; i < visibleWheels; ++i) car->wheels.push_back(&root->CreateChild("Wheel " + std::to_string(i)));
      if (withBrakeLight) car->brakeLight = &root->CreateChild("Brake Light");
      car->alarmClip = testing_support::SilentClip("Alarm", 1);
      player = &s.CreateObject("Player Car");
      player->setTag("Car");
      bystander = &s.CreateObject("Traffic");
      taggedPart = &bystander->CreateChild("Door");
      // The tag is on the child while its root "Traffic" has none, which separates a check of the
      // part hit from a check of its root.
      taggedPart->setTag("Car");
    });
  }
  // Calls the handler directly with a hand-made collision, so no physics is needed. Both the part
  // hit and its root are filled in.
  void Hit(GameObject& by) {
    engine::Collision c;
    c.gameObject = &by;
    c.root = &by.root();
    car->OnCollisionEnter(c);
  }
  // Runs frames until the game clock reads `t` seconds.
  void At(double t) {
    while (engine.time().time + testing_support::kFrame / 2 < t) Frames(1);
  }
};

TEST(ParkedCar, BlinksOnceTheCarHitsItAndKeepsBlinking) {
  ParkedCar f;
  f.At(0.25);
  f.Hit(*f.bystander);
  f.Hit(*f.taggedPart);  // a part tagged like the car on another root does not count
  f.At(0.5);
  EXPECT_FALSE(f.car->collisionState);
  EXPECT_EQ(f.car->brakeLightEmission, 0);

  f.Hit(*f.player);
  EXPECT_TRUE(f.car->collisionState);
  // Bright at each half second, dark on the whole second, one cycle a second.
  const struct {
    double t;
    // A triangle wave of the game clock, 1 - |2f - 1| with f the fraction of the second: at 1.6 s
    // that is 1 - 0.2 = 0.8. It does not count from the hit at 0.5 s, or 1.0 s would be bright
    // instead of dark.
    float glow;
  } wave[] = {{0.75, 0.5f}, {1.0, 0}, {1.25, 0.5f}, {1.5, 1}, {1.6, 0.8f}, {2.0, 0}};
  for (const auto& w : wave) {
    f.At(w.t);
    EXPECT_NEAR(f.car->brakeLightEmission, w.glow, 0.02f) << "at " << w.t << " s";
    // Further hits, by the car or by something else, must neither stop the blinking nor shift its
    // phase; the later rows of the table check that.
    if (w.t == 1.0) {
      f.Hit(*f.player);
      f.Hit(*f.bystander);
    }
  }
  EXPECT_TRUE(f.car->collisionState);
}

TEST(ParkedCar, WithoutABrakeLightNothingGlows) {
  ParkedCar f(false);
  f.Hit(*f.player);
  // Half a second is the peak of the wave, so a zero here cannot be its dark moment.
  f.At(0.5);
  EXPECT_TRUE(f.car->collisionState);
  EXPECT_EQ(f.car->brakeLightEmission, 0);
}

TEST(ParkedCar, VisibleWheelsFollowTheirHubsAsTheCarMoves) {
  ParkedCar f;
  // The fixture never fills this list; the car gathers the hubs itself, the nested one included.
  ASSERT_EQ(f.car->wheelCollider.size(), 4u);
  for (int move = 0; move < 2; ++move) {
    f.root->transform().SetPosition({10.f + 5.f * static_cast<float>(move), 0, 10});
    // The car leans by 5 degrees in both passes and is turned by 45 in the second, so wheels must
    // take the hub's world pose and not just a shifted position.
    f.root->transform().SetEulerAngles({0, 45.f * static_cast<float>(move), 5});
    f.Frames(1);
    for (size_t i = 0; i < 4; ++i) {
      const std::string what = "move " + std::to_string(move) + " wheel " + std::to_string(i);
      ExpectNear(f.car->wheels[i]->transform().position(), f.hubs[i]->transform().position(), what);
      ExpectSameRotation(f.car->wheels[i]->transform().rotation(), f.hubs[i]->transform().rotation(), what);
    }
  }
}

// With two wheels for four hubs, the pairing has to stop at the shorter list; indexing a wheel for
// the third hub would run past the end.
TEST(ParkedCar, FewerVisibleWheelsThanHubsAreStillPosed) {
  ParkedCar f(true, 2);
  f.Frames(1);
  for (size_t i = 0; i < 2; ++i)
    ExpectNear(f.car->wheels[i]->transform().position(), f.hubs[i]->transform().position(), "wheel");
}

TEST(ParkedCar, TheAlarmPlaysAsAOneShot) {
  ParkedCar f;
  ASSERT_EQ(f.car->Call("PlayAudio"), engine::CallResult::Ok);
  f.Frames(1);
  auto shots = f.Events(engine::VoiceEventKind::OneShot, "Alarm");
  ASSERT_EQ(shots.size(), 1u);
  // The shot is reported under the name of the object that holds the AudioSource, here the root.
  EXPECT_EQ(shots[0].source, "Parked Car");
  f.car->alarmClip = nullptr;  // nothing to play: no sound, no failure
  f.car->PlayAudio();
  f.Frames(1);
  // Counts one-shots of any clip since the start: the first alarm is still in the list and the
  // second call has added none.
  EXPECT_EQ(f.Events(engine::VoiceEventKind::OneShot).size(), 1u);
}

}  // namespace
