// The ride controller in a bare scene: the fare's examples and clamps, the
// location draw (never the same location again; a city with fewer than two
// locations is reported once instead of hanging), the vehicle class lookup,
// both clocks, the ride counters per class and the time trial's series.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/taxi/TaxiMode.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Scene;
using game::TaxiMode;

// The tests call the ride controller's steps by hand, in the order of a ride: LetsGo accepts the
// offer, StartRide picks the passenger up, CompleteRide ends the trip and NextRide brings the next
// offer. City builds a scene of its own for each case, with its own preferences, and engine time
// is advanced between the calls to run the clocks. The checks read the controller's public fields,
// the pop-ups' active state and the stored preferences.
TEST(TaxiMode, FareExamplesAndClamps) {
  struct Case {
    const char* name;
    float pick, drop, crashes, distance, perMetre, fare;
  };
  // Every expected fare follows from pick + drop - crashes + distance / 5 * perMetre, held to the
  // range 0 to 500000. The first row is 100 / 5 * 2 = 40, the fourth takes 3 crashes off that for
  // 37, and the sixth reaches 20 * 30000 = 600000 before the upper limit cuts it.
  const Case cases[] = {
      {"100 units at 2 a metre, no bonus", 0, 0, 0, 100, 2, 40},
      {"bonus seconds of both phases add", 10, 5.5f, 0, 100, 2, 55.5f},
      {"a pick-up finished at -12 s", -12, 0, 0, 100, 2, 28},
      {"crashes come off", 0, 0, 3, 100, 2, 37},
      {"below 0 is 0", -500, -20, 0, 100, 2, 0},
      {"above 500000 is 500000", 0, 0, 0, 100, 30000, 500000},
      {"exactly 500000 stays", 0, 0, 0, 100, 25000, 500000},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TaxiMode::Fare(c.pick, c.drop, c.crashes, c.distance, c.perMetre), c.fare) << c.name;
}

struct City {
  testing_support::SceneFixture f;
  TaxiMode* taxi = nullptr;
  GameObject* offer = nullptr;
  GameObject* over = nullptr;
  GameObject* done = nullptr;

  // `locations` locations 20 units apart along x, each with a marker.
  explicit City(int locations, const std::string& mode = "TimeTrail", const std::string& vehicleClass = "C") {
    // Mode and class must be stored before the scene starts: the tests read activeVehicle straight
    // after construction, with no frame in between.
    game::Prefs(f.engine).SetString(game::keys::GameLevel, mode);
    game::Prefs(f.engine).SetString(game::keys::VehicleClass, vehicleClass);
    f.StartScene([&](Scene& s) {
      GameObject& set = s.CreateObject("Locations");
      for (int i = 0; i < locations; ++i) {
        GameObject& loc = set.CreateChild("Location " + std::to_string(i));
        loc.transform().SetLocalPosition({20.f * static_cast<float>(i), 0, 0});
        loc.CreateChild("Marker").SetActive(false);
      }
      offer = &s.CreateObject("Offer");
      over = &s.CreateObject("Over");
      done = &s.CreateObject("Done");
      // The pop-ups start hidden, so one that is found active later was opened by the controller.
      for (GameObject* p : {offer, over, done}) p->SetActive(false);
      GameObject& car = s.CreateObject("Taxi");
      car.setTag("Car");
      GameObject& o = s.CreateObject("TaxiMode");
      o.setTag("TaxiMode");
      taxi = &o.AddComponent<TaxiMode>();
      taxi->checkPoints = &set;
      taxi->startRidePopUp = offer;
      taxi->timeOverPopUp = over;
      taxi->rideCompletePopUp = done;
      taxi->cashPerKM = 2;
      // The second number of a row is the pick-up time and the third the drop time, so class A
      // gets 30 s to reach the passenger and 40 s for the trip.
      taxi->vehicleClass = {{"A", 0, 30, 40, false, 0}, {"B", 1, 50, 60, false, 0}, {"C", 2, 70, 80, false, 0}};
    });
  }
  // The offer after the 1 s set-up, accepted.
  void Start() {
    f.Seconds(1.1);
    taxi->LetsGo();
  }
};

TEST(TaxiMode, TheDrawNeverPicksTheCurrentLocationAgain) {
  City c(3);
  c.f.Seconds(1.1);
  // With three locations an even draw that allowed repeats would hit the current one about every
  // third time, so 200 rounds would practically never pass by luck.
  for (int i = 0; i < 200; ++i) {
    GameObject* before = c.taxi->passengerPos.get();
    c.taxi->SearchLocation();
    ASSERT_NE(c.taxi->passengerPos.get(), before);
    // The passenger's position and the index pickUpPos have to change together, since later code
    // finds the marker through the index.
    ASSERT_EQ(c.taxi->passengerPos.get(), c.taxi->MarkerOf(c.taxi->pickUpPos));
  }
}

TEST(TaxiMode, FewerThanTwoLocationsAreReportedOnceInsteadOfHanging) {
  for (int locations : {0, 1}) {
    City c(locations);
    c.f.Seconds(1.1);  // the first draw: with one location it finds that one
    GameObject* first = c.taxi->passengerPos.get();
    // MarkerOf(0) is also called for the city without locations, so it has to cope with an index
    // that has no location behind it.
    EXPECT_EQ(first, c.taxi->MarkerOf(0)) << locations;
    c.taxi->StartRide();  // the destination draw has nowhere else to go
    c.taxi->SearchLocation();
    EXPECT_EQ(c.taxi->passengerPos.get(), first) << locations;
    const std::string line = "TaxiMode: no taxi location to draw";
    int lines = 0;
    const engine::Log& log = c.f.engine.log();
    // The whole log is counted rather than searched once, because several failed draws must still
    // leave a single line.
    for (uint64_t i = log.begin(); i < log.end(); ++i)
      if (log.at(i)->text.find(line) != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1) << locations;
  }
}

TEST(TaxiMode, TheStoredClassPicksTheRowAndALaterMatchWins) {
  City c(2, " ", "B");
  EXPECT_EQ(c.taxi->activeVehicle.classTitle, "B");
  EXPECT_FLOAT_EQ(c.taxi->activeVehicle.pickTime, 50);
  City none(2, " ", "Z");  // no row: the scene's own entry stays
  EXPECT_EQ(none.taxi->activeVehicle.classTitle, "");
  c.taxi->vehicleClass.push_back({"B", 9, 99, 99, false, 0});
  // The search runs on past the first match: rows 1 and 3 are both "B", and the tag becomes 9
  // instead of 1.
  c.taxi->FindActiveClass();
  EXPECT_EQ(c.taxi->activeVehicle.classTag, 9);
}

TEST(TaxiMode, PickUpRideClockRunsBelowZeroAndItsReadingsEnterTheFare) {
  City c(2, " ", "A");
  c.Start();
  EXPECT_EQ(c.taxi->GameState, "PickRide");
  EXPECT_FLOAT_EQ(c.taxi->rideTime.remainingTime, 30);
  c.f.Seconds(42);  // 12 s over the pick-up's 30
  // 30 s less 42 s leaves -12, and pickTime already holds it before StartRide is called. Outside
  // the time trial an expired clock neither opens the time-over pop-up nor stops the timer.
  EXPECT_NEAR(c.taxi->pickTime, -12, 0.05);
  EXPECT_FALSE(c.over->activeSelf());
  EXPECT_TRUE(c.taxi->timerState);
  c.taxi->StartRide();
  EXPECT_EQ(c.taxi->GameState, "DropRide");
  EXPECT_FLOAT_EQ(c.taxi->rideTime.remainingTime, 40);
  c.f.Seconds(10);
  c.taxi->CompleteRide();
  // The drop clock starts afresh at 40 s, so 10 s of driving leave 30, untouched by the 12 s lost
  // before the pick-up.
  EXPECT_NEAR(c.taxi->dropTime, 30, 0.05);
  EXPECT_TRUE(c.done->activeSelf());
  const float d = engine::Distance(c.taxi->startingPos->transform().position(), c.taxi->endingPos->transform().position());
  // Both readings enter the fare as they are, the negative one too: a distance of 20 adds 20 / 5 *
  // 2 = 8 for a total of 26. The tolerance is twice that of a single reading because two of them
  // are summed.
  EXPECT_NEAR(c.taxi->RideCash(), -12 + 30 + d / 5 * 2, 0.1);
}

TEST(TaxiMode, EveryClassCountsItsRides) {
  for (const char* cls : {"A", "B", "C"}) {
    City c(2, " ", cls);
    c.Start();
    c.taxi->StartRide();
    c.taxi->CompleteRide();
    auto& prefs = game::Prefs(c.f.engine);
    EXPECT_FLOAT_EQ(prefs.GetFloat(game::keys::CompleteRides, 0), 1) << cls;
    // The key is put together from the class letter, and the two other classes must still read 0.
    for (const char* other : {"A", "B", "C"})
      EXPECT_FLOAT_EQ(prefs.GetFloat(std::string(other) + "-Class-Rides", 0), other == std::string(cls) ? 1 : 0)
          << cls << " " << other;
  }
}

TEST(TaxiMode, TheTimeTrialSeriesAddsThirtySecondsARideAndKeepsItsBest) {
  City c(3);
  // The best is stored low on purpose, so that two completed rides are enough to replace it.
  game::Prefs(c.f.engine).SetFloat(game::keys::TimeTrailBest, 1);
  c.Start();
  EXPECT_FLOAT_EQ(c.taxi->rideTime.remainingTime, 120);
  c.taxi->StartRide();
  c.taxi->CompleteRide();  // the clock stops
  // RideCash describes the latest ride alone, so the first fare has to be kept before the second
  // ride overwrites it.
  const float fare = c.taxi->RideCash();
  // A round value is set while the clock stands still. A second of engine time must not lower it,
  // and accepting the next offer turns 50 into 80.
  c.taxi->rideTime.remainingTime = 50;
  c.f.Seconds(1);
  EXPECT_FLOAT_EQ(c.taxi->rideTime.remainingTime, 50);
  c.taxi->NextRide();
  EXPECT_TRUE(c.offer->activeSelf());
  c.taxi->LetsGo();
  EXPECT_FLOAT_EQ(c.taxi->rideTime.remainingTime, 80);
  c.taxi->StartRide();
  c.taxi->CompleteRide();
  EXPECT_FLOAT_EQ(c.taxi->totalRides, 2);
  EXPECT_NEAR(c.taxi->totalCash, fare + c.taxi->RideCash(), 1e-3);
  c.taxi->NextRide();
  c.taxi->LetsGo();  // 110 s on the clock
  // 80 s plus the 30 s for the third ride make 110, so 111 s run the clock out. That ends the
  // series: the timer stops, the current marker is hidden and the 2 finished rides are stored as
  // the new best.
  c.f.Seconds(111);
  EXPECT_TRUE(c.over->activeSelf());
  EXPECT_FALSE(c.taxi->timerState);
  EXPECT_FALSE(c.taxi->MarkerOf(c.taxi->pickUpPos)->activeSelf());
  EXPECT_FLOAT_EQ(game::Prefs(c.f.engine).GetFloat(game::keys::TimeTrailBest, 0), 2);  // beat 1
}

TEST(TaxiMode, ASeriesBelowTheBestLeavesIt) {
  City c(2);
  game::Prefs(c.f.engine).SetFloat(game::keys::TimeTrailBest, 5);
  c.Start();
  // The series starts with 120 s, so it ends here without a finished ride, and the stored 5 must
  // stay.
  c.f.Seconds(121);
  EXPECT_TRUE(c.over->activeSelf());
  EXPECT_FLOAT_EQ(game::Prefs(c.f.engine).GetFloat(game::keys::TimeTrailBest, 0), 5);
}

}  // namespace
