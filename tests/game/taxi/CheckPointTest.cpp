// A taxi marker's stay: the car must stay within reach for longer than the
// ride controller's stay time without a frame outside; the wait bar fills
// meanwhile, the arrow's mesh hides, and the controller is told once: a
// pick-up starts the ride, a destination completes it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/levels/DirectionalArrowScript.h"
#include "game/levels/VehicleMenu.h"
#include "game/taxi/CheckPoint.h"
#include "game/taxi/GameManager.h"
#include "game/taxi/RecordFields.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneFixture.h"

namespace {

// The ride clock as a record, {"timerText": PATH, ...}, as the ride controller publishes it.
struct FakeRideTime {
  engine::Ref<engine::Text> timerText;
  float remainingTime = 0;
};

}  // namespace

namespace engine {
template <>
struct FieldCodec<FakeRideTime> {
  static constexpr const char* kind = "ride time";
  static constexpr game::RecordMember<FakeRideTime> kMembers[] = {
      game::Member<FakeRideTime, &FakeRideTime::timerText>("timerText"),
      game::Member<FakeRideTime, &FakeRideTime::remainingTime>("remainingTime"),
  };
  static std::string Read(const json::Value& v, FakeRideTime& out, const FieldContext& ctx) {
    return game::ReadRecord<FakeRideTime>(v, out, ctx, kMembers, "ride time");
  }
  static json::Value Write(const FakeRideTime& v) { return game::WriteRecord<FakeRideTime>(v, kMembers); }
};
}  // namespace engine

namespace {

using engine::GameObject;
using engine::Scene;

// Stands in for the ride controller: what a marker reads of it is published
// under the controller's names, and it records the calls it receives. The
// clock's text is published either in a ride-time record or on its own.
class FakeTaxiMode : public engine::Behaviour {
 public:
  float stayTimeOnMark = 3;
  bool activeRide = false;
  engine::Ref<engine::Text> timerText;
  FakeRideTime rideTime;
  bool clockInRecord = true;
  std::vector<std::string> calls;

  std::string_view typeName() const override { return "TaxiMode"; }
  const engine::FieldTable* fields() const override {
    static const engine::FieldTable record = engine::FieldsOf<FakeTaxiMode>()
                                                 .Add("stayTimeOnMark", &FakeTaxiMode::stayTimeOnMark)
                                                 .Add("rideTime", &FakeTaxiMode::rideTime)
                                                 .Add("activeRide", &FakeTaxiMode::activeRide)
                                                 .Build();
    static const engine::FieldTable flat = engine::FieldsOf<FakeTaxiMode>()
                                               .Add("stayTimeOnMark", &FakeTaxiMode::stayTimeOnMark)
                                               .Add("activeRide", &FakeTaxiMode::activeRide)
                                               .Add("timerText", &FakeTaxiMode::timerText)
                                               .Build();
    return clockInRecord ? &record : &flat;
  }
  const engine::OperationTable* operations() const override {
    static const engine::OperationTable t = engine::OperationsOf<FakeTaxiMode>()
                                                .Add("StartRide", &FakeTaxiMode::StartRide)
                                                .Add("CompleteRide", &FakeTaxiMode::CompleteRide)
                                                .Build();
    return &t;
  }
  void StartRide() { calls.push_back("StartRide"); }
  void CompleteRide() { calls.push_back("CompleteRide"); }
};

// Tells the marker each frame, after its own Update, whether the car is in
// reach, as the marker's proximity sensor does.
class Reach : public engine::Behaviour {
 public:
  game::CheckPoint* point = nullptr;
  bool near = false;
  std::string_view typeName() const override { return "Reach"; }
  void Update() override {
    point->isTriggerActive = near;
    if (near)
      point->StayOnParking();
    else
      point->ExitParking();
  }
};

struct Marker {
  testing_support::SceneFixture f;
  FakeTaxiMode* taxi = nullptr;
  game::CheckPoint* point = nullptr;
  Reach* reach = nullptr;
  GameObject* marker = nullptr;
  GameObject* passenger = nullptr;
  GameObject* arrow = nullptr;
  engine::MeshRenderer* arrowMesh = nullptr;
  GameObject* clockRow = nullptr;
  GameObject* waitRow = nullptr;
  engine::Image* wait = nullptr;

  // `withTaxi` false: a scene without a ride controller.
  explicit Marker(bool activeRide = false, bool withTaxi = true, float stay = 3, bool clockInRecord = true) {
    f.StartScene([&](Scene& s) {
      GameObject& canvas = s.CreateObject("Canves");
      canvas.setTag("Canves");
      auto& menu = canvas.AddComponent<game::VehicleMenu>();
      waitRow = &canvas.CreateChild("Wait Bar");
      wait = &waitRow->CreateChild("Wait Time").AddComponent<engine::Image>();
      menu.waitTime = wait;
      clockRow = &canvas.CreateChild("Clock Row");
      auto& clock = clockRow->CreateChild("Clock").AddComponent<engine::Text>();

      arrow = &s.CreateObject("Directional Arrow");
      auto& arrowScript = arrow->AddComponent<game::DirectionalArrowScript>();
      GameObject& mesh = arrow->CreateChild("Mesh");
      arrowMesh = &mesh.CreateChild("Head").AddComponent<engine::MeshRenderer>();
      arrowScript.mesh = &mesh;

      GameObject& hub = s.CreateObject("GameManager");
      hub.setTag("GameManager");
      hub.AddComponent<game::GameManager>().directionalArrow = &arrowScript;

      if (withTaxi) {
        GameObject& t = s.CreateObject("Taxi Mode");
        t.setTag("TaxiMode");
        taxi = &t.AddComponent<FakeTaxiMode>();
        taxi->activeRide = activeRide;
        taxi->stayTimeOnMark = stay;
        taxi->clockInRecord = clockInRecord;
        (clockInRecord ? taxi->rideTime.timerText : taxi->timerText) = &clock;
      }
      GameObject& location = s.CreateObject("Location 0");
      marker = &location.CreateChild("Marker");
      marker->SetActive(false);  // the ride controller shows it when it becomes the target
      passenger = &marker->CreateChild("Passenger");
      point = &marker->AddComponent<game::CheckPoint>();
      point->passenger = passenger;
      reach = &marker->AddComponent<Reach>();
      reach->point = point;
    });
    f.Frames(1);
    marker->SetActive(true);
  }
  // Frames of `seconds` each (0.25 s adds up exactly in floats).
  void Frames(int n, float seconds) {
    for (int i = 0; i < n; ++i) f.engine.Tick(seconds);
  }
};

TEST(CheckPoint, CopiesTheStayTimeAndShowsThePassengerOnlyAtAPickUp) {
  for (bool activeRide : {false, true}) {
    SCOPED_TRACE(activeRide ? "destination" : "pick-up");
    Marker m(activeRide);
    EXPECT_FLOAT_EQ(m.point->stayTime, 3);
    EXPECT_EQ(m.point->carStayTime, 0);
    EXPECT_FALSE(m.point->isTriggerActive);
    EXPECT_EQ(m.passenger->activeSelf(), !activeRide);
  }
}

TEST(CheckPoint, TheWaitBarHalfFullAfterHalfTheStay) {
  for (bool clockInRecord : {true, false}) {
    SCOPED_TRACE(clockInRecord ? "clock text in the ride-time record" : "clock text on its own");
    Marker m(false, true, 3, clockInRecord);
    ASSERT_TRUE(m.clockRow->activeSelf());
    m.reach->near = true;
    m.f.Frames(1);  // the sensor says so after the marker's own step
    m.f.Seconds(1.5);
    EXPECT_NEAR(m.point->carStayTime, 1.5, 1e-3);
    EXPECT_NEAR(m.wait->fillAmount(), 0.5, 1e-3);
    EXPECT_TRUE(m.waitRow->activeSelf()) << "shown while the arrow is";
    EXPECT_FALSE(m.arrowMesh->enabled) << "the arrow's mesh hides while the car is at the marker";
    EXPECT_FALSE(m.clockRow->activeSelf()) << "the clock row hides at the marker";
    EXPECT_TRUE(m.taxi->calls.empty());
  }
}

TEST(CheckPoint, AStayOfExactlyTheStayTimeIsNotEnoughTheNextFrameIs) {
  struct Case {
    bool activeRide;
    const char* call;
  };
  for (const Case& c : {Case{false, "StartRide"}, Case{true, "CompleteRide"}}) {
    SCOPED_TRACE(c.call);
    Marker m(c.activeRide);
    m.reach->near = true;
    m.Frames(1, 0.25f);  // in reach from now on; counting starts next frame
    ASSERT_EQ(m.point->carStayTime, 0);
    m.Frames(12, 0.25f);
    ASSERT_EQ(m.point->carStayTime, 3.0f) << "exactly the stay time";
    EXPECT_TRUE(m.taxi->calls.empty());
    EXPECT_TRUE(m.marker->activeSelf());
    m.Frames(1, 0.25f);
    EXPECT_EQ(m.taxi->calls, std::vector<std::string>{c.call});
    EXPECT_FALSE(m.marker->activeSelf()) << "the marker hides itself";
    EXPECT_FALSE(m.waitRow->activeSelf());
    EXPECT_TRUE(m.arrowMesh->enabled);
    m.Frames(8, 0.25f);
    EXPECT_EQ(m.taxi->calls.size(), 1u) << "told once";
  }
}

TEST(CheckPoint, OneFrameOutsideStartsTheStayAgain) {
  Marker m;
  m.reach->near = true;
  m.f.Seconds(2.9);
  m.reach->near = false;
  m.f.Frames(1);
  EXPECT_EQ(m.point->carStayTime, 0);
  EXPECT_EQ(m.wait->fillAmount(), 0);
  EXPECT_FALSE(m.waitRow->activeSelf());
  EXPECT_TRUE(m.arrowMesh->enabled);
  m.reach->near = true;
  m.f.Seconds(2.9);
  EXPECT_TRUE(m.taxi->calls.empty()) << "5.8 s in reach, but not 3 s in one go";
  m.f.Seconds(0.3);
  EXPECT_EQ(m.taxi->calls, std::vector<std::string>{"StartRide"});
}

TEST(CheckPoint, APausedGameDoesNotAdvanceTheStay) {
  Marker m;
  m.reach->near = true;
  m.f.Seconds(1);
  const float before = m.point->carStayTime;
  m.f.engine.time().timeScale = 0;
  m.f.Seconds(10);
  EXPECT_EQ(m.point->carStayTime, before);
  EXPECT_TRUE(m.taxi->calls.empty());
  m.f.engine.time().timeScale = 1;
  m.f.Seconds(2.2);
  EXPECT_EQ(m.taxi->calls, std::vector<std::string>{"StartRide"});
}

TEST(CheckPoint, TheWaitBarFollowsTheArrowAndTheMeshComesBackWhenTheMarkerGoes) {
  Marker m;
  m.arrow->SetActive(false);  // no ride running: the controller hides the arrow
  m.reach->near = true;
  m.f.Seconds(0.5);
  EXPECT_FALSE(m.waitRow->activeSelf());
  m.arrow->SetActive(true);
  m.f.Frames(1);
  EXPECT_TRUE(m.waitRow->activeSelf());
  ASSERT_FALSE(m.arrowMesh->enabled);
  m.marker->SetActive(false);  // time over: the controller hides the marker
  EXPECT_TRUE(m.arrowMesh->enabled);
}

TEST(CheckPoint, WithoutARideControllerTheStayIsMeasuredAndNobodyIsTold) {
  Marker m(false, false);
  EXPECT_EQ(m.point->stayTime, 0);
  m.reach->near = true;
  m.f.Seconds(0.5);
  EXPECT_FALSE(m.marker->activeSelf()) << "a stay time of 0 is over at once";
  EXPECT_FALSE(m.point->taxiMode().controller());
}

}  // namespace
