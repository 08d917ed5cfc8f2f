/*
 * Runs a taxi ride as a chain of calls that share a few flags. A second after Awake,
 * InitValueDaily draws a location silently and opens the offer; LetsGo starts the clock and shows
 * the marker; StartRide hides it and draws the destination; CompleteRide works out the fare;
 * NextRide offers again. While timerState is set, Update counts the clock down through StartTime,
 * which in the time trial can end the series. rideState decides whether a draw shows its marker,
 * and activeRide whether that marker is the start or the end of the trip.
 */
#include "game/taxi/TaxiMode.h"

#include <algorithm>
#include <cstdio>

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/Prefs.h"
#include "game/levels/DirectionalArrowScript.h"
#include "game/taxi/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"

namespace game {

// Built once on the first call and shared by all instances. InitValues passes one of these names
// to Invoke as a string, so keep the two spellings alike when renaming.
const engine::OperationTable* TaxiMode::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<TaxiMode>()
                                              .Add("StartRide", &TaxiMode::StartRide)
                                              .Add("LetsGo", &TaxiMode::LetsGo)
                                              .Add("CompleteRide", &TaxiMode::CompleteRide)
                                              .Add("NextRide", &TaxiMode::NextRide)
                                              .Add("RideCash", &TaxiMode::RideCash)
                                              .Add("StartTime", &TaxiMode::StartTime)
                                              .Add("IsVehicleOnTime", &TaxiMode::IsVehicleOnTime)
                                              .Add("ReSpawnCar", &TaxiMode::ReSpawnCar)
                                              .Add("InitValueDaily", &TaxiMode::InitValueDaily)
                                              .Add("SearchLocation", &TaxiMode::SearchLocation)
                                              .Build();
  return &t;
}

const engine::FieldTable* TaxiMode::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<TaxiMode>()
                                              .Add("gameManager", &TaxiMode::gameManager)
                                              .Add("cashPerKM", &TaxiMode::cashPerKM)
                                              .Add("checkPoints", &TaxiMode::checkPoints)
                                              .Add("stayTimeOnMark", &TaxiMode::stayTimeOnMark)
                                              .Add("startRidePopUp", &TaxiMode::startRidePopUp)
                                              .Add("rideCompletePopUp", &TaxiMode::rideCompletePopUp)
                                              .Add("timeOverPopUp", &TaxiMode::timeOverPopUp)
                                              .Add("vehiclePos", &TaxiMode::vehiclePos)
                                              .Add("rideTime", &TaxiMode::rideTime)
                                              .Add("vehicleClass", &TaxiMode::vehicleClass)
                                              .Add("activeVehicle", &TaxiMode::activeVehicle)
                                              .Add("pickTime", &TaxiMode::pickTime)
                                              .Add("dropTime", &TaxiMode::dropTime)
                                              .Add("activeRide", &TaxiMode::activeRide)
                                              .Add("passengerPos", &TaxiMode::passengerPos)
                                              .Add("startingPos", &TaxiMode::startingPos)
                                              .Add("endingPos", &TaxiMode::endingPos)
                                              .Add("pickUpPos", &TaxiMode::pickUpPos)
                                              .Add("timerState", &TaxiMode::timerState)
                                              .Add("rideState", &TaxiMode::rideState)
                                              .Add("GameState", &TaxiMode::GameState)
                                              .Add("gameMode", &TaxiMode::gameMode)
                                              .Add("isFirstTime", &TaxiMode::isFirstTime)
                                              .Add("totalRides", &TaxiMode::totalRides)
                                              .Add("totalTip", &TaxiMode::totalTip)
                                              .Add("totalCash", &TaxiMode::totalCash)
                                              .Build();
  return &table;
}

// A manager set in the scene wins; the tag search only fills an empty reference. InitValueDaily
// later takes the arrow from it, and without a manager the arrow code is skipped by its null
// checks.
void TaxiMode::OnEnable() {
  if (gameManager) return;
  if (engine::GameObject* hub = engine().FindWithTag("GameManager")) gameManager = hub->GetComponent<GameManager>();
}

void TaxiMode::Awake() {
  GameState = "Normal";
  InitValues();
}

// Leaves rideState true, so the first draw in InitValueDaily picks a location without showing its
// marker. That part waits kSetUpSeconds, which gives other scene objects time to set themselves
// up.
void TaxiMode::InitValues() {
  isFirstTime = true;
  gameMode = Prefs(*this).GetString(keys::GameLevel, kTimeTrail);
  log().Info("GameMode " + gameMode);
  timerState = false;
  rideState = true;
  FindActiveClass();
  activeRide = false;
  car = engine().FindWithTag("Car");
  Invoke("InitValueDaily", kSetUpSeconds);
}

// The loop does not stop at a match, so with two entries of the same title the later one is used.
// With no match activeVehicle keeps its scene values.
void TaxiMode::FindActiveClass() {
  const std::string stored = Prefs(*this).GetString(keys::VehicleClass, "C");
  for (size_t i = 0; i < vehicleClass.size(); ++i)
    if (vehicleClass[i].classTitle == stored) LoadClassProperties(static_cast<int>(i));
}

// Copies the entry, so later changes to the vehicleClass list do not reach activeVehicle. An index
// outside the list changes nothing.
void TaxiMode::LoadClassProperties(int index) {
  if (index >= 0 && static_cast<size_t>(index) < vehicleClass.size()) activeVehicle = vehicleClass[index];
}

void TaxiMode::InitValueDaily() {
  if (gameManager) directionalArrow = gameManager->directionalArrow;
  log().Info(std::string("directionalArrow ") + (directionalArrow ? directionalArrow->gameObject().name() : "null"));
  if (directionalArrow) directionalArrow->Target = passengerPos;
  ShowArrow(false);
  // Looked up again because the car tagged now may not be the one that was there a second ago.
  car = engine().FindWithTag("Car");
  // rideState is still true here, so this only fills pickUpPos and passengerPos. LetsGo shows the
  // marker and aims the arrow once the offer is accepted.
  SearchLocation();
  if (startRidePopUp) startRidePopUp->SetActive(true);
}

// The negative check has to come before the cast to size_t, which would turn -1 into a huge index.
// Callers test for null, since a location may have no marker.
engine::GameObject* TaxiMode::MarkerOf(int index) const {
  if (!checkPoints || index < 0) return nullptr;
  engine::GameObject* location = checkPoints->child(static_cast<size_t>(index));
  return location ? location->child(0) : nullptr;
}

void TaxiMode::SearchLocation() {
  // Drawing until the marker differs from the current one never ends when
  // no other location has a marker; such a city is reported once instead.
  const int count = checkPoints ? static_cast<int>(checkPoints->childCount()) : 0;
  // Counts the markers that differ from the current one, which is what the draw below needs in
  // order to end. At zero the function returns with the old location and rideState unchanged.
  int others = 0;
  for (int i = 0; i < count; ++i)
    if (engine::GameObject* m = MarkerOf(i); m && m != passengerPos.get()) ++others;
  if (others == 0) {
    if (!warnedFewLocations_)
      log().Error("TaxiMode: no taxi location to draw (the city needs at least two locations with markers)");
    warnedFewLocations_ = true;
    return;
  }
  engine::GameObject* marker = nullptr;
  // Draws again until the location has a marker other than the current one. With markers at 0, 2
  // and 3 and the current one at 2, draws of 1 and 2 are thrown away and the result is 0 or 3.
  // This also keeps a destination from being its own pick-up point.
  do {
    pickUpPos = engine().random().Range(0, count);
    marker = MarkerOf(pickUpPos);
  } while (!marker || marker == passengerPos.get());
  passengerPos = marker;
  // A silent draw ends here, after pickUpPos and passengerPos are stored. Otherwise the flag is
  // set again, so a further draw stays silent until LetsGo clears it.
  if (rideState) return;
  rideState = true;
  if (directionalArrow) directionalArrow->Target = passengerPos;
  marker->SetActive(true);
  (activeRide ? endingPos : startingPos) = passengerPos;
}

// Accepts the offer made by InitValueDaily, NextRide or TimeOver. Clearing rideState lets the draw
// in StartRide show the destination at once.
void TaxiMode::LetsGo() {
  timerState = true;
  rideState = false;
  ShowClock(true);
  ShowArrow(true);
  time().timeScale = 1;
  log().Info("LetsGo");
  // Outside the time trial the class's pick-up time replaces the clock. In the trial the first
  // ride starts at 120 s and later ones add 30 s to what was left: 45 s over from the last ride
  // gives 75 s.
  if (!timeTrial()) {
    rideTime.remainingTime = activeVehicle.pickTime;
  } else if (isFirstTime) {
    rideTime.remainingTime = kFirstTrialSeconds;
    isFirstTime = false;
  } else {
    rideTime.remainingTime += kTrialBonusSeconds;
  }
  if (directionalArrow) directionalArrow->Target = passengerPos;
  // The silent draw left this marker hidden, so it is shown only now, found by the index that draw
  // stored.
  if (engine::GameObject* m = MarkerOf(pickUpPos)) m->SetActive(true);
  if (activeRide) {
    log().Info("Ending");
    endingPos = passengerPos;
  } else {
    log().Info("Strating");
    GameState = "PickRide";
    startingPos = passengerPos;
  }
}

void TaxiMode::Update() {
  if (timerState) StartTime();
}

// One frame of the clock. IsVehicleOnTime may clear timerState, so the flag is read again before
// the clock row is shown. Outside the time trial the seconds left are copied into the current
// phase's field every frame, so the last copy is what the fare counts.
void TaxiMode::StartTime() {
  rideTime.remainingTime -= time().deltaTime;
  if (rideTime.timerText) rideTime.timerText->setText(Format00(rideTime.remainingTime));
  IsVehicleOnTime();
  if (timerState) ShowClock(true);
  if (timeTrial()) return;
  if (GameState == "DropRide") dropTime = rideTime.remainingTime;
  else if (GameState == "PickRide") pickTime = rideTime.remainingTime;
}

// Only the time trial ends at zero. In the other variant the clock runs on below zero, and the
// negative seconds then lower the fare.
void TaxiMode::IsVehicleOnTime() {
  if (rideTime.remainingTime > 0 || !timeTrial()) return;
  if (engine::GameObject* m = MarkerOf(pickUpPos)) m->SetActive(false);
  // Stops Update from calling StartTime, so the end of a series is handled once.
  timerState = false;
  // The series' rides are the best when they beat the stored best.
  if (totalRides > Prefs(*this).GetFloat(keys::TimeTrailBest, 0))
    Prefs(*this).SetFloat(keys::TimeTrailBest, totalRides);
  // Opened after the best is stored, because TimeOver reads that value when it is enabled.
  if (timeOverPopUp) timeOverPopUp->SetActive(true);
  ShowArrow(false);
}

// Starts the second phase. The time trial keeps its running clock, while the other variant
// restarts it with the class's drop time.
void TaxiMode::StartRide() {
  if (!timeTrial()) rideTime.remainingTime = activeVehicle.dropTime;
  // Set before the draw below, which uses it to store the new marker as endingPos and not as
  // startingPos.
  activeRide = true;
  GameState = "DropRide";
  // Must come before SearchLocation, which overwrites pickUpPos and with it the way to the old
  // marker.
  if (engine::GameObject* m = MarkerOf(pickUpPos)) m->SetActive(false);
  SearchLocation();
}

// Stops the clock, which leaves remainingTime as it is, so the time trial's next LetsGo can add to
// it. The totals grow only in the time trial; the stored ride counts grow in both variants.
void TaxiMode::CompleteRide() {
  if (rideCompletePopUp) rideCompletePopUp->SetActive(true);
  timerState = false;
  ShowClock(false);
  ShowArrow(false);
  log().Info("Complete Ride");
  activeRide = false;
  const float fare = RideCash();
  log().Info("Ride Complete " + General(fare));
  auto& prefs = Prefs(*this);
  prefs.SetFloat(keys::CompleteRides, prefs.GetFloat(keys::CompleteRides, 0) + 1);
  const std::string& title = activeVehicle.classTitle;
  // Classes A, B and C have their own stored count, for example "B-Class-Rides". Other titles add
  // only to the overall count.
  if (title == "A" || title == "B" || title == "C") {
    const std::string key = title + "-Class-Rides";
    prefs.SetFloat(key, prefs.GetFloat(key, 0) + 1);
  }
  if (timeTrial()) {
    totalRides += 1;
    totalCash += fare;
  }
}

void TaxiMode::NextRide() {
  if (rideCompletePopUp) rideCompletePopUp->SetActive(false);
  // Set before the draw so that the new location stays hidden until the offer is accepted.
  rideState = true;
  SearchLocation();
  if (startRidePopUp) startRidePopUp->SetActive(true);
}

// With 20 s and 30 s left, no crashes, a distance of 500 and 2 per metre, this is 50 + (500 / 5) *
// 2 = 250. A sum below zero, as after long overruns, pays 0.
float TaxiMode::Fare(float pickSeconds, float dropSeconds, float crashes, float distance, float perMetre) {
  const float fare = ((pickSeconds + dropSeconds) - crashes) + (distance / kDistanceDivisor) * perMetre;
  return std::clamp(fare, 0.f, kMaxFare);
}

// The distance is the straight line between the two markers, not the road driven, and counts as 0
// when either marker is unset.
float TaxiMode::RideCash() {
  const float d = startingPos && endingPos
                      ? engine::Distance(startingPos->transform().position(), endingPos->transform().position())
                      : 0.f;
  // "Crash" is stored as a float; read as an integer it is 0, so a lifetime
  // count never comes off every fare.
  const auto crashes = static_cast<float>(Prefs(*this).GetInt(keys::Crash, 0));
  return Fare(pickTime, dropTime, crashes, d, cashPerKM);
}

// %g keeps six significant digits, enough to print the highest fare as "500000" and not with an
// exponent.
std::string TaxiMode::General(float v) {
  char out[32];
  std::snprintf(out, sizeof out, "%g", static_cast<double>(v));
  return out;
}

void TaxiMode::ReSpawnCar() {
  if (car) car->transform().SetPosition(vehiclePos);
}

void TaxiMode::ShowArrow(bool on) {
  if (directionalArrow) directionalArrow->gameObject().SetActive(on);
}

// Switches the text's parent, so whatever else sits in that row appears and disappears with the
// clock.
void TaxiMode::ShowClock(bool on) {
  if (!rideTime.timerText) return;
  if (engine::GameObject* row = rideTime.timerText->gameObject().parent()) row->SetActive(on);
}

}  // namespace game
