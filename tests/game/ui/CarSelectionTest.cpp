// The showroom: browsing, prices, buying, selecting, and its three helpers
// (drag to spin, sound set-up, random outfit).

#include "game/ui/CarSelection.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/flow/Keys.h"
#include "game/flow/NumberFormat.h"
#include "game/ui/LevelSelection.h"
#include "game/ui/MainMenu.h"
#include "game/ui/ModeOutFits.h"
#include "game/ui/OrbitCameraShowRoom.h"
#include "game/ui/PointerInput.h"
#include "game/ui/RotateCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"
#include "tests/game/ui/MenuFixture.h"

using namespace game;
using engine::GameObject;
using engine::UiBuilder;

namespace {

// Vehicles: 0 free, 1 coins 2000 (class B), 2 gems 40 (class A), 3 coins
// 25000, 4 coins 0 but not owned; then plain gem vehicles up to `count`.
struct Showroom : testing_support::MenuFixture {
  CarSelection* c = nullptr;
  MainMenu* menu = nullptr;
  LevelSelection* modes = nullptr;
  GameObject* root = nullptr;
  int vehicles = 8;

  // Can be called again on the same fixture to play a later visit: the scene is built anew and
  // every pointer set here is replaced, while the preferences carry over. Pointers a test copied
  // out before the second call must not be used after it.
  void Open() {
    Visit([this](engine::Scene& s) {
      GameObject& cam = s.CreateObject("Main Camera");
      cam.setTag("MainCamera");
      GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves");
      GameObject& mainMenu = UiBuilder::CreateChild(canvas, "Main Menu");
      menu = &mainMenu.AddComponent<MainMenu>();
      c = &mainMenu.AddComponent<CarSelection>();
      root = &UiBuilder::CreateChild(mainMenu, "Menu Root");
      menu->coinsText = &UiBuilder::AddText(*root, "Stars", {}, "");
      GameObject& panel = UiBuilder::CreateChild(mainMenu, "Showroom");
      panel.SetActive(false);
      c->mainmenu = &mainMenu;
      c->carselectm = &panel;
      c->buy_Btn = &UiBuilder::AddButton(panel, "Buy", {}, "");
      c->selectbutton = &UiBuilder::AddButton(panel, "Select", {}, "");
      c->Leftbtn = &UiBuilder::AddButton(panel, "Left", {}, "");
      c->Rightbtn = &UiBuilder::AddButton(panel, "Right", {}, "");
      c->lockScreen = &UiBuilder::AddImage(panel, "Lock", {});
      c->speedBar = &UiBuilder::AddImage(panel, "Speed", {});
      c->gripBar = &UiBuilder::AddImage(panel, "Grip", {});
      c->weightBar = &UiBuilder::AddImage(panel, "Weight", {});
      c->turboBar = &UiBuilder::AddImage(panel, "Turbo", {});
      c->vehileClass_ = &UiBuilder::AddText(panel, "Class", {}, "");
      c->priceBG = &UiBuilder::CreateChild(panel, "Price Tag");
      c->pricetext = &UiBuilder::AddText(*c->priceBG, "Price", {}, "");
      c->cash = &UiBuilder::AddImage(*c->priceBG, "Currency", {});
      c->coinImage = "coin";
      c->gemImage = "gem";
      GameObject& modePanel = UiBuilder::CreateChild(mainMenu, "Mode Panel");
      modePanel.SetActive(false);
      modes = &modePanel.AddComponent<LevelSelection>();
      // Five modes against eight vehicles by default, so vehicles 5 to 7 have no mode of their own
      // and exercise the clamp to the last one.
      for (int m = 0; m < 5; ++m) {
        modes->gameMode.push_back(&UiBuilder::CreateChild(modePanel, "Mode " + std::to_string(m)));
        modes->unlockModeValue.push_back(10 * m);
        modes->modeName.push_back("M" + std::to_string(m));
      }
      c->levelSelection = modes;
      GameObject& turntable = s.CreateObject("Turntable");
      for (int i = 0; i < vehicles; ++i) {
        CarSelection::Vehicle v;
        GameObject& model = turntable.CreateChild("Model " + std::to_string(i));
        // All models start hidden, so that any model seen later was switched on by the showroom.
        model.SetActive(false);
        v.vehicle = &model;
        // Vehicles 5 and up cost 5 gems each. Vehicle 4 is a coin vehicle priced 0, which keeps a
        // zero price apart from being owned.
        v.type = i == 2 || i > 4 ? "Gem" : "Coin";
        v.vehiclePrice = i == 1 ? 2000 : i == 3 ? 25000 : 0;
        v.gem = i == 2 ? 40 : i > 4 ? 5 : 0;
        v.vehicleClass = i == 2 ? "A" : i == 1 ? "B" : "C";
        // Speed differs by vehicle, so the bar shows which one is on display: vehicle 4 fills 0.4.
        v.vehicleSpeed = 0.1f * static_cast<float>(i);
        v.vehicleGrip = 1.5f;  // the bar clamps
        v.vehicleWeight = 0.5f;
        // Below the range on purpose, the counterpart of the grip above: the bar is expected to
        // stop at 0.
        v.vehicleTurbo = -1;
        c->vehicleModel.push_back(v);
      }
    });
  }
  // Reads the button's own flag, which says nothing about whether the panel around it is open.
  bool Shown(engine::Button* b) { return b->gameObject().activeSelf(); }
  bool ModelShown(int i) { return c->vehicleModel[static_cast<size_t>(i)].vehicle->activeSelf(); }
  // Each flag adds 0 or 1. Tests want a total of 1, which catches a previous model left on after
  // browsing.
  int ShownModels() {
    int n = 0;
    for (int i = 0; i < vehicles; ++i) n += ModelShown(i);
    return n;
  }
  // SelectCarButton takes a step and not an index, so the target is turned into a difference from
  // the current vehicle: from 2 to 7 it passes 5, from 7 back to 0 it passes -7.
  void BrowseTo(int i) { c->SelectCarButton(i - c->count); }
};

TEST(CarSelection, FirstStartShowsTheFreeVehicleOwned) {
  Showroom f;
  f.Open();
  // Ownership of vehicle 0 is written by the first visit itself; the test stored nothing
  // beforehand.
  EXPECT_EQ(f.prefs().GetInt(keys::Car(0), 0), 1);
  EXPECT_EQ(f.c->count, 0);
  EXPECT_TRUE(f.ModelShown(0));
  EXPECT_EQ(f.ShownModels(), 1);
  EXPECT_FALSE(f.c->Leftbtn->interactable());
  EXPECT_TRUE(f.c->Rightbtn->interactable());
  EXPECT_TRUE(f.Shown(f.c->selectbutton.get()));
  EXPECT_FALSE(f.Shown(f.c->buy_Btn.get()));
  EXPECT_FALSE(f.c->priceBG->activeSelf());
  EXPECT_FALSE(f.c->lockScreen->gameObject().activeSelf());
  EXPECT_EQ(f.c->vehileClass_->text(), "Class :  C");
  // The default of -1 separates a stored 0 from a missing key, so this proves that the selection
  // is written on opening, before any button is pressed.
  EXPECT_EQ(f.prefs().GetInt(keys::CarSelected, -1), 0);
  EXPECT_EQ(f.prefs().GetString(keys::VehicleClass, ""), "C");
  EXPECT_EQ(f.modes->currVehicle, 0);
  EXPECT_TRUE(f.modes->gameMode[0]->activeSelf());
}

TEST(CarSelection, PricesAndIcons) {
  struct Case {
    int vehicle;
    std::string text, icon;
  };
  // The thousands separator depends on the locale of the machine running the test, so the expected
  // texts are put together with the same helper instead of a fixed comma.
  std::string sep = LocaleGroupSeparator();
  const Case cases[] = {
      {1, "2" + sep + "000", "coin"},
      {3, "25" + sep + "000", "coin"},
      {2, "40", "gem"},
      {4, "", "coin"},  // "#,#" shows zero as the empty text
  };
  Showroom f;
  f.Open();
  // All cases share one showroom, and the steps go both ways: +1, +2, -1, +2. The walk ends on
  // vehicle 4, and the bar checks after the loop rely on that.
  for (const Case& c : cases) {
    f.BrowseTo(c.vehicle);
    EXPECT_EQ(f.c->pricetext->text(), c.text) << c.vehicle;
    EXPECT_EQ(f.c->cash->sprite(), c.icon) << c.vehicle;
    EXPECT_TRUE(f.c->priceBG->activeSelf());
    EXPECT_TRUE(f.c->lockScreen->gameObject().activeSelf());
    EXPECT_EQ(f.ShownModels(), 1);
    EXPECT_TRUE(f.ModelShown(c.vehicle));
  }
  // Vehicle 4 is on display here: its grip of 1.5 is cut to 1, its turbo of -1 is raised to 0, and
  // its speed of 0.4 passes unchanged.
  EXPECT_FLOAT_EQ(f.c->gripBar->fillAmount(), 1);
  EXPECT_FLOAT_EQ(f.c->turboBar->fillAmount(), 0);
  EXPECT_FLOAT_EQ(f.c->speedBar->fillAmount(), 0.4f);
}

TEST(CarSelection, BuyingACoinVehicleWithExactlyTheBalance) {
  Showroom f;
  // One coin short of the price of 2000; together with the exact balance below, this pins the
  // comparison to "at least the price".
  f.prefs().SetInt(keys::Coins, 1999);
  f.Open();
  f.BrowseTo(1);
  EXPECT_FALSE(f.c->buy_Btn->interactable());
  f.prefs().SetInt(keys::Coins, 2000);
  // Leaving the vehicle and returning makes the showroom judge the buy button again, now with the
  // new balance.
  f.BrowseTo(0);
  f.BrowseTo(1);
  EXPECT_TRUE(f.c->buy_Btn->interactable());
  f.prefs().SetInt(keys::TotalStar, 6);  // the menu's star text follows the purchase message
  f.c->BuyButtonPressed();
  EXPECT_EQ(f.prefs().GetInt(keys::Coins, -1), 0);
  EXPECT_EQ(f.prefs().GetInt(keys::Car(1), 0), 1);
  EXPECT_EQ(f.prefs().GetInt(keys::CarSelected, -1), 1);
  // The class counter takes its key from the vehicle's class, B for vehicle 1. These three
  // counters are stored as floats, so they have to be read with GetFloat.
  EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::ClassVehicle("B"), 0), 1);
  EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::NewCar, 0), 1);
  EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::VehiclePurchase, 0), 1);
  EXPECT_TRUE(f.Shown(f.c->selectbutton.get()));
  EXPECT_FALSE(f.Shown(f.c->buy_Btn.get()));
  EXPECT_FALSE(f.c->priceBG->activeSelf());
  EXPECT_FALSE(f.c->lockScreen->gameObject().activeSelf());
  EXPECT_EQ(f.menu->coinsText->text(), "6");
  // Owned for good: the next visit shows it without a price.
  f.Open();
  f.BrowseTo(1);
  EXPECT_FALSE(f.c->priceBG->activeSelf());
}

TEST(CarSelection, AGemVehicleAndAPressWithoutTheMoney) {
  Showroom f;
  // One gem short of the price of 40.
  f.prefs().SetInt(keys::Gems, 39);
  f.Open();
  f.BrowseTo(2);
  EXPECT_FALSE(f.c->buy_Btn->interactable());
  f.c->BuyButtonPressed();  // pays nothing, owns nothing, still counts the press
  EXPECT_EQ(f.prefs().GetInt(keys::Gems, -1), 39);
  EXPECT_FALSE(f.prefs().HasKey(keys::Car(2)));
  EXPECT_FALSE(f.prefs().HasKey(keys::NewCar));
  EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::VehiclePurchase, 0), 1);
  f.prefs().SetInt(keys::Gems, 45);
  // There is no browsing between the new balance and this press, so the press must compare the
  // price with the stored gems itself: 45 - 40 leaves 5.
  f.c->BuyButtonPressed();
  EXPECT_EQ(f.prefs().GetInt(keys::Gems, -1), 5);
  EXPECT_EQ(f.prefs().GetInt(keys::Car(2), 0), 1);
  EXPECT_FLOAT_EQ(f.prefs().GetFloat(keys::ClassVehicle("A"), 0), 1);
  // A coin vehicle short of coins is not paid for in gems (its gem price is
  // 0): nothing changes hands, whatever the gem balance.
  f.prefs().SetInt(keys::Coins, 24999);
  // The price is 25000 coins, so the balance is one short. The 5 gems left over would cover a gem
  // price of 0, which is the trap being tested.
  f.BrowseTo(3);
  EXPECT_FALSE(f.c->buy_Btn->interactable());
  f.c->BuyButtonPressed();
  EXPECT_EQ(f.prefs().GetInt(keys::Coins, -1), 24999);
  EXPECT_EQ(f.prefs().GetInt(keys::Gems, -1), 5);
  EXPECT_FALSE(f.prefs().HasKey(keys::Car(3)));
  // Vehicle 3 is class C, like the free vehicle 0, so this also shows that being given the free
  // vehicle does not count as a class purchase.
  EXPECT_FALSE(f.prefs().HasKey(keys::ClassVehicle("C")));
  EXPECT_TRUE(f.Shown(f.c->buy_Btn.get()));
}

TEST(CarSelection, BrowsingToAVehicleNotOwnedSelectsItAndBackKeepsIt) {
  Showroom f;
  f.Open();
  f.c->carslectmenu();
  EXPECT_TRUE(f.c->carselectm->activeSelf());
  EXPECT_FALSE(f.root->activeSelf());
  f.BrowseTo(2);
  // Browsing alone stores the selection, with its class and its mode. Ownership plays no part:
  // vehicle 2 was never bought here.
  EXPECT_EQ(f.prefs().GetInt(keys::CarSelected, -1), 2);
  EXPECT_EQ(f.prefs().GetString(keys::VehicleClass, ""), "A");
  EXPECT_EQ(f.modes->currVehicle, 2);
  f.c->backbtn();
  EXPECT_FALSE(f.c->carselectm->activeSelf());
  // Going back switches off the select button itself as well as the panel around it.
  EXPECT_FALSE(f.Shown(f.c->selectbutton.get()));
  EXPECT_TRUE(f.root->activeSelf());
  EXPECT_EQ(f.prefs().GetInt(keys::CarSelected, -1), 2);
  // The next visit opens on it, and the mode panel follows the clamp to 4.
  f.Open();
  EXPECT_EQ(f.c->count, 2);
  EXPECT_TRUE(f.ModelShown(2));
  // The two stored values part here: the mode panel stops at its last mode, 4, while CarSelected
  // keeps the real index 7.
  f.BrowseTo(7);
  EXPECT_EQ(f.modes->currVehicle, 4);
  EXPECT_EQ(f.prefs().GetInt(keys::CarSelected, -1), 7);
}

TEST(CarSelection, BrowseButtonsAtBothEnds) {
  Showroom f;
  f.Open();
  f.BrowseTo(7);
  EXPECT_FALSE(f.c->Rightbtn->interactable());
  EXPECT_TRUE(f.c->Leftbtn->interactable());
  f.BrowseTo(0);
  EXPECT_FALSE(f.c->Leftbtn->interactable());
  // A stored selection beyond the list reads as its last vehicle.
  Showroom g;
  // Far beyond the eight vehicles; used unchecked it would index past the list. Opening brings it
  // down to 7 and also writes the corrected value back.
  g.prefs().SetInt(keys::CarSelected, 30);
  g.Open();
  EXPECT_EQ(g.c->count, 7);
  EXPECT_EQ(g.ShownModels(), 1);
  EXPECT_EQ(g.prefs().GetInt(keys::CarSelected, -1), 7);
}

TEST(CarSelection, SelectStoresAtMostFifteen) {
  Showroom f;
  // The indices run from 0 to 17, so two vehicles lie above the cap of 15 that the select button
  // applies when storing.
  f.vehicles = 18;
  f.Open();
  f.c->carslectmenu();
  f.BrowseTo(17);
  f.c->selectbtn();
  EXPECT_EQ(f.prefs().GetInt(keys::CarSelected, -1), 15);
  EXPECT_FALSE(f.c->carselectm->activeSelf());
  EXPECT_TRUE(f.root->activeSelf());
  // An index below the cap is stored as it is, so selecting limits the value and does not fix it
  // at 15.
  f.BrowseTo(3);
  f.c->selectbtn();
  EXPECT_EQ(f.prefs().GetInt(keys::CarSelected, -1), 3);
}

// A pointer the test moves by hand.
struct HandPointer : PointerInput {
  // The two flags are independent: held stays true through a drag, while down marks only the frame
  // of the touch, so a test must clear it by hand before the next frame.
  bool held = false, down = false;
  float dx = 0;
  bool primaryHeld() const override { return held; }
  bool primaryWentDown() const override { return down; }
  float axisX() const override { return dx; }
  float axisY() const override { return 0; }
};

// Degrees turned about y since `before`, in -180..180.
float Turned(const engine::Quat& before, const engine::Transform& t) {
  // Both rotations are applied to the forward vector and compared by heading, where atan2(x, z)
  // gives 0 along +z and 90 degrees along +x.
  engine::Vec3 a = before * engine::Vec3::Forward(), b = t.localRotation() * engine::Vec3::Forward();
  // The plain difference can fall outside the half turn: from 175 to -175 it is -350, which the
  // loops below bring back to the true turn of 10.
  float deg = (std::atan2(b.x, b.z) - std::atan2(a.x, a.z)) * 57.29578f;
  while (deg > 180) deg -= 360;
  while (deg < -180) deg += 360;
  return deg;
}

TEST(OrbitCameraShowRoom, SpinDecaysByItsRateAndATouchStopsIt) {
  testing_support::MenuFixture f;
  HandPointer pointer;
  // Registered before the scene is built, so the component created in Visit can find this pointer
  // from the start.
  f.engine.services().Provide<PointerInput>(&pointer);
  OrbitCameraShowRoom* spin = nullptr;
  f.Visit([&](engine::Scene& s) {
    spin = &s.CreateObject("Turntable").AddComponent<OrbitCameraShowRoom>();
    spin->_lerpRate = 0.1f;
  });
  spin->_xRotation = 10;  // as a drag leaves it at release
  // The decay comes before the turn within a frame, so a spin of 10 at a rate of 0.1 first turns
  // by 9, then by 8.1, 7.29 and 6.561.
  float expected = 9;
  for (int frame = 0; frame < 4; ++frame) {
    // Taken anew each frame, so every step is checked by itself and an error cannot hide in the
    // running total.
    engine::Quat before = spin->transform().localRotation();
    f.Frames(1);
    // The sign is negative because a positive _xRotation turns the object by a negative angle
    // about y.
    EXPECT_NEAR(Turned(before, spin->transform()), -expected, 1e-3) << "frame " << frame;
    expected *= 0.9f;
  }
  // A drag to the right spins it the other way round from the pointer.
  pointer.held = pointer.down = true;
  f.Frames(1);
  EXPECT_FLOAT_EQ(spin->_xRotation, 0);  // the touch stopped it
  pointer.down = false;
  pointer.dx = 5;
  f.Frames(1);
  EXPECT_FLOAT_EQ(spin->xMovement, 5);
  // The frame that reads the drag also applies the decay, so 5 becomes 4.5 at once.
  EXPECT_NEAR(spin->_xRotation, 4.5f, 1e-5);
  EXPECT_FLOAT_EQ(spin->_yYRotation, 0);
}

TEST(RotateCamera, AppliesTheStoredVolumesWhenEnabled) {
  testing_support::MenuFixture f;
  engine::AudioSource* music = nullptr;
  RotateCamera* rc = nullptr;
  f.Visit([&](engine::Scene& s) {
    GameObject& cam = s.CreateObject("Showroom Camera");
    music = &cam.AddComponent<engine::AudioSource>();
    rc = &cam.AddComponent<RotateCamera>();
  });
  // Nothing is stored yet, so these are the fallbacks: 0.07 for the music and full volume for the
  // listener.
  EXPECT_FLOAT_EQ(music->volume(), 0.07f);
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 1);
  f.prefs().SetFloat(keys::MusicVolume, 0.5f);
  f.prefs().SetFloat(keys::SoundVolume, 0.25f);
  // The stored volumes are read on enabling, so the component is switched off and on to make it
  // pick up the new values.
  rc->setEnabled(false);
  rc->setEnabled(true);
  EXPECT_FLOAT_EQ(music->volume(), 0.5f);
  EXPECT_FLOAT_EQ(f.mixer.listenerVolume(), 0.25f);
}

TEST(ModeOutFits, ShowsOnePartOfEachList) {
  testing_support::MenuFixture f;
  ModeOutFits* outfit = nullptr;
  f.Visit([&](engine::Scene& s) {
    GameObject& driver = s.CreateObject("Driver");
    outfit = &driver.AddComponent<ModeOutFits>();
    // Every part starts hidden, so a visible one was chosen by the component.
    for (auto* list : {&outfit->top, &outfit->bottom, &outfit->face, &outfit->hair})
      for (int i = 0; i < 3; ++i) {
        GameObject& part = driver.CreateChild("Part");
        part.SetActive(false);
        list->push_back(&part);
      }
  });
  for (auto* list : {&outfit->top, &outfit->bottom, &outfit->face, &outfit->hair}) {
    int shown = 0;
    for (const auto& part : *list) shown += part->activeSelf();
    // Only the number is checked, since the choice is random: each list must end with one visible
    // part, whichever it is.
    EXPECT_EQ(shown, 1);
  }
}

}  // namespace
