// The cars as the player sees them in the real driving scene: lamps that
// follow the pedals and the gearbox, the gear text following the selector,
// and eight distinct silhouettes dressed from the vehicle file over an
// unchanged collision box.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "content/VehicleCatalog.h"
#include "content/VehicleModel.h"
#include "game/levels/VehicleLamps.h"
#include "game/levels/VehicleMenu.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "tests/app/DrivingSupport.h"

using game::VehicleLamps;
using testing_support::DrivingRun;

namespace {

using Kind = VehicleLamps::Kind;

// A lamp counts as lit when its mesh's emission equals the lamp's own lit colour exactly. Lamps
// without a mesh are skipped, and a kind with no lamp left reads as unlit, because any stays
// false. When only some of a kind are lit, any and all differ and the check below fails.
bool Lit(const VehicleLamps& lamps, Kind kind) {
  bool any = false, all = true;
  for (const VehicleLamps::Lamp& l : lamps.lamps) {
    if (l.kind != kind || !l.mesh) continue;
    bool lit = l.mesh->material.emission == l.lit;
    any = any || lit;
    all = all && lit;
  }
  EXPECT_EQ(any, all) << "the lamps of one kind light together";
  return all && any;
}

// Reads the text on the display, not the selector itself, so at least one frame has to run between
// a change of gear and this call.
std::string GearText(DrivingRun& run) { return run.e.FindPath("Canves/Display/Gear")->GetComponent<engine::Text>()->text(); }

// One car goes through the selector's positions in turn, each step starting from the state the
// last one left: 1 is park, 0 is drive and 2 is reverse. Frames or seconds run after each change,
// before the lamps and the text are read.
TEST(VehicleLook, LampsAndTheGearTextFollowTheSelectorAndThePedals) {
  DrivingRun run;
  auto* lamps = run.car().GetComponent<VehicleLamps>();
  ASSERT_NE(lamps, nullptr);
  ASSERT_EQ(lamps->lamps.size(), 5u) << "two head, two tail lamps and a reverse lamp";
  run.Frames(2);
  EXPECT_EQ(GearText(run), "Gear: P") << "the selector starts on park";
  EXPECT_TRUE(Lit(*lamps, Kind::Head));
  EXPECT_FALSE(Lit(*lamps, Kind::Reverse));

  run.Gear(0);
  run.Pedal(0.6f);
  run.Seconds(1.5);
  EXPECT_EQ(GearText(run), "Gear: D");
  EXPECT_FALSE(Lit(*lamps, Kind::Tail)) << "no brake lamps under throttle";
  EXPECT_FALSE(Lit(*lamps, Kind::Reverse));
  // The throttle is let go before the handbrake is set, and releasing the handbrake alone must
  // then put the lamps out. That ties the light to the handbrake and not to the pedal.
  run.Pedal(0);
  run.controls->SetEbrake(1);
  run.Seconds(1);
  EXPECT_TRUE(Lit(*lamps, Kind::Tail)) << "the handbrake lights the brake lamps";
  run.controls->SetEbrake(0);
  run.Frames(2);
  EXPECT_FALSE(Lit(*lamps, Kind::Tail));

  run.Gear(2);
  run.Pedal(0.5f);
  run.Seconds(1.5);
  EXPECT_EQ(GearText(run), "Gear: R");
  EXPECT_TRUE(Lit(*lamps, Kind::Reverse));
  run.Pedal(0);
  run.Gear(1);
  run.Frames(2);
  EXPECT_EQ(GearText(run), "Gear: P");

  // A switch on the component itself; a single frame must be enough for the lamps to follow it.
  lamps->headlights = false;
  run.Frames(1);
  EXPECT_FALSE(Lit(*lamps, Kind::Head));
}

TEST(VehicleLook, TheSpeedReadsInItsUnitAndTheNeedleStaysInMph) {
  DrivingRun run;
  auto* menu = run.e.FindObjectOfType<game::VehicleMenu>();
  ASSERT_NE(menu, nullptr);
  const char* unitPath = "Canves/Display/Speed Unit";
  EXPECT_EQ(run.e.FindPath(unitPath)->GetComponent<engine::Text>()->text(), "mph") << "the C locale reads in mph";
  menu->speedUnit = "km/h";
  run.body().Teleport({0, 60, 0}, engine::Quat::Identity());  // high in the air: nothing slows it much
  // 55.5 m/s is 199.8 km/h, shown as 199 with the fraction dropped, and about 124.15 mph, which
  // puts the needle at 124. The two figures lie far apart, so a needle that followed the chosen
  // unit would fail the last check.
  run.body().SetVelocity({55.5f, 0, 0});
  run.Frames(1);
  EXPECT_EQ(menu->speedText->text(), "199");
  EXPECT_EQ(run.e.FindPath(unitPath)->GetComponent<engine::Text>()->text(), "km/h");
  EXPECT_FLOAT_EQ(menu->needleRotation, 124);
}

TEST(VehicleLook, NoCrashIndicatorIsUnderAControl) {
  DrivingRun run;
  std::vector<engine::Selectable*> controls;
  run.e.FindPath("Canves")->GetComponentsInChildren(controls);
  ASSERT_FALSE(controls.empty());
  for (const char* crash : {"Canves/Display/Crash 1", "Canves/Display/Crash 2", "Canves/Display/Crash 3"}) {
    engine::GameObject* shown = run.e.FindPath(crash);
    ASSERT_NE(shown, nullptr) << crash;
    // Switched on first, so the indicator is measured in the state in which the player sees it.
    shown->SetActive(true);
    engine::Rect r = shown->GetComponent<engine::RectTransform>()->ScreenRect();
    for (engine::Selectable* c : controls) {
      engine::Rect o = c->gameObject().GetComponent<engine::RectTransform>()->ScreenRect();
      // Two rectangles are apart when one ends at or before the start of the other on either axis.
      // Edges that only touch pass: x 0 with width 10 beside x 10 gives 10 >= 10.
      bool apart = r.x >= o.x + o.width || o.x >= r.x + r.width || r.y >= o.y + o.height || o.y >= r.y + r.height;
      EXPECT_TRUE(apart) << crash << " overlaps " << c->gameObject().name();
    }
  }
}

TEST(VehicleLook, TheGearTextNamesTheSelectorsLetter) {
  struct Case {
    int selector, slot;
    bool automatic;
    const char* text;
  };
  // Selector 1 reads P and 2 reads R whatever the slot. With the selector on 0 an automatic goes
  // by its slot: 0 is R, 1 is N, and 2 or 5 is D. A manual shows the slot less one, so slot 4
  // reads 3 and slot 2 reads 1, while slot 0 is R.
  const Case cases[] = {
      {1, 3, true, "Gear: P"},  {1, 0, true, "Gear: P"},  {2, 3, true, "Gear: R"}, {0, 0, true, "Gear: R"},
      {0, 1, true, "Gear: N"},  {0, 2, true, "Gear: D"},  {0, 5, true, "Gear: D"}, {0, 4, false, "Gear: 3"},
      {-1, 2, false, "Gear: 1"}, {-1, 0, false, "Gear: R"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::VehicleMenu::GearLabel(c.selector, c.slot, c.automatic), c.text)
        << c.selector << " " << c.slot << " " << c.automatic;
}

// What a dressed body looks like, as a comparable list of its meshes.
template <class T>
std::vector<T*> Own(const engine::GameObject& o) {
  // Only components on the object itself are looked at, not those of its children; classes derived
  // from T match too. The pointers are borrowed and end with the object.
  std::vector<T*> out;
  for (const auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
  return out;
}

// One text per mesh on the root, in component order, so wheels, being child objects, are left out.
// Shape, size and the centre's height and depth are compared; colour and sideways position are
// not, so two cars that differ only in those count as alike.
std::vector<std::string> Outline(engine::GameObject& root) {
  std::vector<std::string> out;
  for (auto* m : Own<engine::MeshRenderer>(root))
    out.push_back(std::to_string(static_cast<int>(m->shape)) + " " + std::to_string(m->size.x) + " " +
                  std::to_string(m->size.y) + " " + std::to_string(m->size.z) + " " + std::to_string(m->center.y) +
                  " " + std::to_string(m->center.z));
  return out;
}

TEST(VehicleLook, EachShowroomCarHasItsOwnSilhouetteOverTheSameCollisionBox) {
  DrivingRun run(false);
  const auto& entries = content::VehicleCatalog::Of(run.e).vehicles;
  ASSERT_EQ(entries.size(), 8u);
  // Equal outlines merge into one entry, so a size of eight at the end proves that every pair of
  // cars differs.
  std::set<std::vector<std::string>> outlines;
  for (const content::VehicleEntry& v : entries) {
    SCOPED_TRACE(v.name);
    engine::GameObject* car = run.e.Instantiate(v.name);
    ASSERT_NE(car, nullptr);
    // Windows, lamps and trim make a body of many parts; the box the
    // physics sees is the file's, not the look's.
    auto outline = Outline(*car);
    EXPECT_GE(outline.size(), 12u);
    outlines.insert(outline);
    auto* box = car->GetComponent<engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), v.colliderSize);
    // Tyre, rim and a spoke bar on every wheel, which the controller turns.
    for (const char* wheel : {"Wheel FL", "Wheel FR", "Wheel RL", "Wheel RR"}) {
      engine::GameObject* w = car->FindChild(wheel);
      ASSERT_NE(w, nullptr) << wheel;
      // The three meshes must sit on the wheel object itself, since Own does not look into
      // children.
      EXPECT_EQ(Own<engine::MeshRenderer>(*w).size(), 3u) << wheel;
    }
    // Each car goes before the next is built. Its outline is held as text, so it outlives the car
    // and can still be compared after the loop.
    run.e.DestroyImmediate(car);
  }
  EXPECT_EQ(outlines.size(), 8u) << "no two cars are dressed alike";
}

}  // namespace
