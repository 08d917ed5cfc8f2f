#pragma once
// The vehicle showroom: browse the vehicles one at a time, see each one's
// model, class, four performance bars and price, buy it with coins or gems,
// select it. The browsed vehicle is at once the vehicle the driving scene
// spawns and the mode whose levels the mode panel shows.

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelSelection;

class CarSelection : public engine::Behaviour {
 public:
  // One vehicle of the showroom, copied by value.
  struct Vehicle {
    engine::Ref<engine::GameObject> vehicle;  // its model; exactly the browsed one is shown
    int vehiclePrice = 0;                     // in coins
    float vehicleSpeed = 0, vehicleWeight = 0, vehicleGrip = 0, vehicleTurbo = 0;  // bar fills 0..1
    int gem = 0;                              // in gems
    std::string type;                         // "Coin": bought with coins; anything else: with gems
    std::string vehicleClass;                 // "A", "B" or "C"
  };

  static constexpr int kLastMode = 4;        // the mode panel's pages run 0..4
  static constexpr int kMaxSelected = 15;    // the select button stores at most this
  static constexpr std::string_view kClassPrefix = "Class :  ";

  // Scene-set unless marked, in declaration order.
  engine::Ref<engine::Button> buy_Btn;
  engine::Ref<engine::Image> lockScreen;
  engine::Ref<engine::Image> speedBar, gripBar, weightBar, turboBar;
  engine::Ref<engine::Text> vehileClass_;
  engine::Ref<engine::GameObject> priceBG;
  engine::Ref<engine::Text> pricetext;
  int lastCar = 0;  // run time: the vehicle whose model is shown
  engine::Ref<engine::Button> Leftbtn, Rightbtn;
  engine::Ref<engine::Button> selectbutton;
  engine::Ref<engine::GameObject> mainmenu;    // its first child is the menu root
  engine::Ref<engine::GameObject> carselectm;  // the showroom panel
  engine::Ref<engine::Image> cash;             // the currency icon beside the price
  std::string coinImage, gemImage;             // picture resources of the two icons
  int count = 0;                               // run time: the browsed vehicle
  engine::Ref<LevelSelection> levelSelection;
  engine::Ref<engine::GameObject> cameraPosition;  // run time: found by the tag "MainCamera"
  std::vector<Vehicle> vehicleModel;           // browsing order; 0 is the free starting vehicle

  std::string_view typeName() const override { return "CarSelection"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void SelectCarButton(int car_);
  void UpdateVehicleSpecs(int carindex);
  void CanPurchase(int count);
  void BuyButtonPressed();
  void DisableAll(int car_);
  void carslectmenu();
  void selectbtn();
  void backbtn();

 private:
  void Click();
  bool Owned(int index);
  void ShowModel(int index, bool on);
  int LastIndex() const { return static_cast<int>(vehicleModel.size()) - 1; }
};

}  // namespace game
