#pragma once
// The taxi's ride controller (scene object tagged "TaxiMode"): offers a ride
// to a randomly drawn location, runs the ride clock while the player drives
// to the passenger and on to a second location, pays the fare and counts the
// ride. "GameLevel" picks the variant: "TimeTrail" (also when absent) runs
// one clock for a series of rides, anything else gives each phase the time
// of the player's vehicle class and pays the seconds left as a bonus.

#include <string>
#include <vector>

#include "game/taxi/VehicleClass.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"

namespace game {

class DirectionalArrowScript;
class GameManager;

class TaxiMode : public engine::Behaviour {
 public:
  static constexpr std::string_view kTimeTrail = "TimeTrail";
  static constexpr float kDistanceDivisor = 5;   // world units per displayed metre
  static constexpr float kMaxFare = 500000;
  static constexpr float kFirstTrialSeconds = 120;
  static constexpr float kTrialBonusSeconds = 30;
  static constexpr float kSetUpSeconds = 1;

  // Scene-set.
  engine::Ref<GameManager> gameManager;  // else the one tagged "GameManager"
  float cashPerKM = 0;                   // fare per displayed metre
  engine::Ref<engine::GameObject> checkPoints;  // one child per location; child 0 is its marker
  float stayTimeOnMark = 0;                     // s at a marker; read by the markers
  engine::Ref<engine::GameObject> startRidePopUp, rideCompletePopUp, timeOverPopUp;
  engine::Vec3 vehiclePos{};  // where a drowned car is put back
  RideTime rideTime;
  std::vector<VehicleClass> vehicleClass;
  VehicleClass activeVehicle;
  float pickTime = 0, dropTime = 0;  // s: the clock at the end of each phase (pick-up variant)

  // Run state.
  engine::Ref<DirectionalArrowScript> directionalArrow;
  bool activeRide = false;  // false: to the passenger; true: to the destination
  engine::Ref<engine::GameObject> passengerPos, startingPos, endingPos;  // markers
  engine::Ref<engine::GameObject> car;
  int pickUpPos = 0;
  bool timerState = false;
  bool rideState = false;  // true: the next draw only chooses, shows nothing
  std::string GameState = "Normal";
  std::string gameMode;
  bool isFirstTime = true;
  float totalRides = 0, totalTip = 0, totalCash = 0;  // the time trial's series

  std::string_view typeName() const override { return "TaxiMode"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;
  void OnEnable() override;
  void Update() override;

  void StartRide();
  void LetsGo();
  void CompleteRide();
  // The ride-complete popup's next-ride button: a new location is drawn
  // silently and offered.
  void NextRide();
  float RideCash();
  void StartTime();
  void IsVehicleOnTime();
  void ReSpawnCar();
  void InitValues();
  void FindActiveClass();
  void LoadClassProperties(int index);
  void InitValueDaily();
  void SearchLocation();

  bool timeTrial() const { return gameMode == kTimeTrail; }
  // The marker of location `index`, or null.
  engine::GameObject* MarkerOf(int index) const;
  // The fare for `distance` world units between the two markers: the bonus
  // seconds less the crashes, plus the distance shown times `cashPerKM`,
  // clamped to 0..500000.
  // A plain number in the general format ("40", "12.5"), as the ride
  // texts and the log write it.
  static std::string General(float v);
  static float Fare(float pickSeconds, float dropSeconds, float crashes, float distance, float cashPerKM);

 private:
  void ShowArrow(bool on);
  void ShowClock(bool on);
  bool warnedFewLocations_ = false;
};

}  // namespace game
