/*
 * Runs the showroom by moving an index through the vehicle list and redrawing the panel for the
 * vehicle it lands on. SelectCarButton does the main work: it shows the model, price and bars,
 * picks the buy or select controls, and stores the choice. Ownership, balances and the selection
 * live in the preferences, which are read afresh for each decision. Between calls count and
 * lastCar normally agree; during a change lastCar still names the old model so that it can be
 * hidden. BuyButtonPressed records a purchase and then has DisableAll redraw the panel.
 */
#include "game/ui/CarSelection.h"

#include <algorithm>

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/flow/Prefs.h"
#include "game/ui/LevelSelection.h"
#include "game/ui/MenuSound.h"
#include "game/ui/ShowHide.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

namespace {

// Lets the text fields be left unset in the scene.
void SetText(engine::Text* t, const std::string& s) {
  if (t) t->setText(s);
}

}  // namespace

const engine::OperationTable* CarSelection::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<CarSelection>()
                                              .Add("SelectCarButton", &CarSelection::SelectCarButton)
                                              .Add("UpdateVehicleSpecs", &CarSelection::UpdateVehicleSpecs)
                                              .Add("CanPurchase", &CarSelection::CanPurchase)
                                              .Add("BuyButtonPressed", &CarSelection::BuyButtonPressed)
                                              .Add("DisableAll", &CarSelection::DisableAll)
                                              .Add("carslectmenu", &CarSelection::carslectmenu)
                                              .Add("selectbtn", &CarSelection::selectbtn)
                                              .Add("backbtn", &CarSelection::backbtn)
                                              .Build();
  return &t;
}

// The camera is looked up first because SelectCarButton plays a click at it. SelectCarButton takes
// a step, not an index, so count must be 0 for the stored index to work as one: with 3 stored, 0 +
// 3 lands on vehicle 3. Vehicle 0 is marked as owned on each start, which guarantees one usable
// vehicle.
void CarSelection::Awake() {
  cameraPosition = engine().FindWithTag(kMainCameraTag);
  auto& prefs = Prefs(*this);
  prefs.SetInt(keys::Car(0), 1);
  lastCar = prefs.GetInt(keys::CarSelected, 0);
  count = 0;
  SelectCarButton(lastCar);
}

void CarSelection::Click() { PlayClickAt(engine(), cameraPosition.get()); }

// A vehicle without an entry reads as 0 and so is not owned.
bool CarSelection::Owned(int index) { return Prefs(*this).GetInt(keys::Car(index), 0) == 1; }

// Bad indexes are ignored because lastCar comes straight from the store in Awake. If 12 is stored
// and there are 5 vehicles, the first hide does nothing.
void CarSelection::ShowModel(int index, bool on) {
  if (index < 0 || index > LastIndex()) return;
  SetShown(vehicleModel[static_cast<size_t>(index)].vehicle.get(), on);
}

// The stored selection may name a vehicle this showroom does not have (a
// level group written by the driving scene, an older store): the browsed
// index stays inside the list, so a stored value never reads past it.
void CarSelection::SelectCarButton(int d) {
  Click();
  // With an empty list LastIndex() is -1, which would give the clamp an upper bound below its
  // lower one and leave no vehicle to read.
  if (vehicleModel.empty()) return;
  // The sum is made in long long so that a huge stored value can't overflow int before it is
  // clamped. With 5 vehicles, a step of 1 from index 4 stays at 4.
  count = static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + d, 0, LastIndex()));
  if (Leftbtn) Leftbtn->setInteractable(count != 0);
  if (Rightbtn) Rightbtn->setInteractable(count != LastIndex());
  const Vehicle& v = vehicleModel[static_cast<size_t>(count)];
  SetText(vehileClass_.get(), std::string(kClassPrefix) + v.vehicleClass);
  // The test is for the exact text "Coin"; any other type is priced in gems.
  if (v.type == "Coin") {
    SetText(pricetext.get(), FormatHashCommaHash(v.vehiclePrice));
    if (cash) cash->setSprite(coinImage);
  } else {
    SetText(pricetext.get(), std::to_string(v.gem));
    if (cash) cash->setSprite(gemImage);
  }
  // Hide before show: when the step leaves the index unchanged both calls reach the same model,
  // and the reverse order would leave it hidden.
  ShowModel(lastCar, false);
  SetShown(v.vehicle.get(), true);
  UpdateVehicleSpecs(count);
  if (Owned(count)) {
    SetShown(priceBG.get(), false);
    SetShown(lockScreen.get(), false);
    SetShown(selectbutton.get(), true);
    SetShown(buy_Btn.get(), false);
  } else {
    SetShown(priceBG.get(), true);
    // Showing the buy button doesn't say whether the price can be met, so its interactable state
    // is set separately here.
    CanPurchase(count);
    SetShown(lockScreen.get(), true);
    SetShown(selectbutton.get(), false);
    SetShown(buy_Btn.get(), true);
  }
  // Vehicles past the last mode share it: index 7 opens mode 4.
  if (levelSelection) levelSelection->GameMode(std::clamp(count, 0, kLastMode));
  auto& prefs = Prefs(*this);
  // Browsing alone stores the index, even for a vehicle not yet owned. lastCar may change only
  // after the old model has been hidden above.
  prefs.SetInt(keys::CarSelected, count);
  lastCar = count;
  prefs.SetString(keys::VehicleClass, v.vehicleClass);
}

// Can also be called by name with an index of the caller's choosing, so one outside the list
// leaves the bars as they are.
void CarSelection::UpdateVehicleSpecs(int carindex) {
  if (carindex < 0 || carindex > LastIndex()) return;
  const Vehicle& v = vehicleModel[static_cast<size_t>(carindex)];
  // The images clamp their fill to 0..1 themselves.
  if (speedBar) speedBar->setFillAmount(v.vehicleSpeed);
  if (gripBar) gripBar->setFillAmount(v.vehicleGrip);
  if (weightBar) weightBar->setFillAmount(v.vehicleWeight);
  if (turboBar) turboBar->setFillAmount(v.vehicleTurbo);
}

// Only enables or disables the button; nothing is paid here. An exact balance is enough: at a
// price of 500, 500 coins enable it and 499 do not.
void CarSelection::CanPurchase(int i) {
  if (i < 0 || i > LastIndex() || !buy_Btn) return;
  const Vehicle& v = vehicleModel[static_cast<size_t>(i)];
  auto& prefs = Prefs(*this);
  bool coin = v.type == "Coin";
  int balance = prefs.GetInt(coin ? keys::Coins : keys::Gems, 0);
  buy_Btn->setInteractable(balance >= (coin ? v.vehiclePrice : v.gem));
}

// Pays for the vehicle whose model is shown, in its own currency only: a
// coin vehicle has no gem price (0), so falling back to gems would hand it
// over for nothing when the coins fall short.
void CarSelection::BuyButtonPressed() {
  Click();
  auto& prefs = Prefs(*this);
  // An empty list fails this test whatever lastCar holds, since LastIndex() is then -1.
  if (lastCar >= 0 && lastCar <= LastIndex()) {
    const Vehicle& v = vehicleModel[static_cast<size_t>(lastCar)];
    bool coin = v.type == "Coin";
    // The balance is read and compared again here, so payment doesn't depend on the button's state
    // being up to date.
    int coins = prefs.GetInt(keys::Coins, 0);
    int gems = prefs.GetInt(keys::Gems, 0);
    bool paid = true;
    if (coin && coins >= v.vehiclePrice) prefs.SetInt(keys::Coins, coins - v.vehiclePrice);
    else if (!coin && gems >= v.gem) prefs.SetInt(keys::Gems, gems - v.gem);
    else paid = false;
    if (paid) {
      std::string classKey = keys::ClassVehicle(v.vehicleClass);
      // Ownership is written before DisableAll, which reads it back to swap the buy button for the
      // select button.
      prefs.SetInt(keys::Car(lastCar), 1);
      DisableAll(lastCar);
      SetShown(priceBG.get(), false);
      // Counts purchases per class, as a float: a stored 2 becomes 3. The starting vehicle isn't
      // counted, because Awake grants it without passing through here.
      prefs.SetFloat(classKey, prefs.GetFloat(classKey, 0) + 1);
      prefs.SetFloat(keys::NewCar, 1);
    }
  }
  prefs.SetFloat(keys::VehiclePurchase, 1);
  // Sent whether or not the purchase went through, and after the new balance is stored, so a
  // handler that reads the preferences finds the current amount.
  gameObject().SendMessage("UpdateCoins");
}

// The argument is ignored and the redraw follows count. It repeats part of SelectCarButton without
// moving the index, playing a click or changing the arrows, bars or mode page.
void CarSelection::DisableAll(int) {
  if (count < 0 || count > LastIndex()) return;
  const Vehicle& v = vehicleModel[static_cast<size_t>(count)];
  SetText(pricetext.get(), FormatHashCommaHash(v.vehiclePrice));
  SetText(vehileClass_.get(), std::string(kClassPrefix) + v.vehicleClass);
  ShowModel(lastCar, false);
  SetShown(v.vehicle.get(), true);
  if (Owned(count)) {
    SetShown(lockScreen.get(), false);
    SetShown(selectbutton.get(), true);
    SetShown(buy_Btn.get(), false);
    // Only an owned vehicle is stored as the selection here, whereas SelectCarButton stores
    // whichever one is browsed.
    Prefs(*this).SetInt(keys::CarSelected, count);
  } else {
    CanPurchase(count);
    SetShown(selectbutton.get(), false);
    SetShown(buy_Btn.get(), true);
    SetShown(lockScreen.get(), true);
  }
  lastCar = count;
}

void CarSelection::carslectmenu() {
  SetShown(carselectm.get(), true);
  Click();
  // Only the first child is hidden; mainmenu itself stays active, so it can bring the root back
  // later.
  if (mainmenu) SetShown(mainmenu->child(0), false);
}

void CarSelection::selectbtn() {
  Click();
  auto& prefs = Prefs(*this);
  prefs.SetInt(keys::CarSelected, count);
  SetShown(carselectm.get(), false);
  if (mainmenu) SetShown(mainmenu->child(0), true);
  // Overwrites the value stored above when it is over the cap: browsing at 18 leaves 15 in the
  // store, while count stays 18.
  if (count > kMaxSelected) prefs.SetInt(keys::CarSelected, kMaxSelected);
}

// The selection stored while browsing stays.
void CarSelection::backbtn() {
  Click();
  SetShown(carselectm.get(), false);
  SetShown(selectbutton.get(), false);
  if (mainmenu) SetShown(mainmenu->child(0), true);
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

// The vehicle list is generated from the vehicle table, not set by a file.
const engine::FieldTable* CarSelection::fields() const {
  // These names are how scene data reaches the members, so renaming one here must be matched
  // there. lastCar, count and cameraPosition are left out because Awake sets them.
  static const engine::FieldTable table = engine::FieldsOf<CarSelection>()
                                              .Add("buy_Btn", &CarSelection::buy_Btn)
                                              .Required()
                                              .Add("lockScreen", &CarSelection::lockScreen)
                                              .Add("speedBar", &CarSelection::speedBar)
                                              .Add("gripBar", &CarSelection::gripBar)
                                              .Add("weightBar", &CarSelection::weightBar)
                                              .Add("turboBar", &CarSelection::turboBar)
                                              .Add("vehileClass_", &CarSelection::vehileClass_)
                                              .Add("priceBG", &CarSelection::priceBG)
                                              .Required()
                                              .Add("pricetext", &CarSelection::pricetext)
                                              .Add("Leftbtn", &CarSelection::Leftbtn)
                                              .Add("Rightbtn", &CarSelection::Rightbtn)
                                              .Add("selectbutton", &CarSelection::selectbutton)
                                              .Required()
                                              .Add("mainmenu", &CarSelection::mainmenu)
                                              .Required()
                                              .Add("carselectm", &CarSelection::carselectm)
                                              .Required()
                                              .Add("cash", &CarSelection::cash)
                                              .Add("coinImage", &CarSelection::coinImage)
                                              .Add("gemImage", &CarSelection::gemImage)
                                              .Add("levelSelection", &CarSelection::levelSelection)
                                              .Required()
                                              .Build();
  return &table;
}

}  // namespace game
