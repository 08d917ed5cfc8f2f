// Both rigs together: switching between them, and losing the target.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/platform/camera/CameraTestSupport.h"

using namespace engine;
using testing_support::AimError;
using testing_support::ChaseScene;
using testing_support::Near;
using testing_support::Rig;

namespace {

OrbitFollowCamera::Settings OrbitAt6() {
  OrbitFollowCamera::Settings s;
  s.distance = 6;
  s.height = 2;
  s.damping = 0.5f;
  return s;
}

SmoothFollowCamera::Settings SmoothAt10() {
  SmoothFollowCamera::Settings s;
  s.distance = 10;
  s.height = 5;
  s.heightDamping = 0.5f;
  s.rotationDamping = 0.5f;
  return s;
}

Vec3 SmoothPlace(Vec3 at, float heading) {
  return at + Quat::AngleAxis(heading, Vec3::Up()) * Vec3{0, 0, -10} + Vec3{0, 5, 0};
}
Vec3 OrbitPlace(Vec3 at, float heading) {
  return at + Quat::AngleAxis(heading, Vec3::Up()) * Vec3{0, 2, -6};
}

// Swaps the rigs from its Update, as a camera button in the game would.
class Switcher : public Behaviour {
 public:
  std::string_view typeName() const override { return "Switcher"; }
  void Update() override {
    if (!armed) return;
    armed = false;
    toOn->setEnabled(true);
    toOff->setEnabled(false);
  }
  bool armed = false;
  Behaviour* toOn = nullptr;
  Behaviour* toOff = nullptr;
};

TEST(CameraRigs, EnablingARigJumpsToItsOwnPlacementAndTheOtherLetsGo) {
  ChaseScene f(Rig::Orbit, OrbitAt6(), SmoothAt10());
  auto& sw = f.car->AddComponent<Switcher>();
  f.Seconds(1);
  for (int i = 0; i < 30; ++i) {
    f.orbit->Orbit(1, 0);  // swing the orbit rig round; it must keep this
    f.Frames(1);
  }
  const float yaw = f.orbit->yaw();

  // Switch from Update in the same frame the car jumps: the new rig is not
  // started until next frame, so it must place the camera when enabled.
  f.target().SetPositionAndRotation({20, 0, 0}, Quat::Euler(0, 45, 0));
  sw.toOn = f.smooth;
  sw.toOff = f.orbit;
  sw.armed = true;
  f.Frames(1);
  EXPECT_TRUE(Near(f.camera().position(), SmoothPlace({20, 0, 0}, 45), 1e-3f));
  EXPECT_LT(AimError(f.camera(), {20, 0, 0}), 0.1f);
  f.Seconds(1);  // the orbit rig no longer moves the camera
  EXPECT_TRUE(Near(f.camera().position(), SmoothPlace({20, 0, 0}, 45), 1e-3f));

  // And back, between frames: the orbit rig returns to its own placement,
  // swung round as it was, not to where it was last seen.
  f.orbit->setEnabled(true);
  f.smooth->setEnabled(false);
  EXPECT_EQ(f.orbit->yaw(), yaw);
  const Vec3 want = Vec3{20, 0, 0} + Quat::AngleAxis(45 + yaw, Vec3::Up()) * Vec3{0, 0, -6} + Vec3{0, 2, 0};
  EXPECT_TRUE(Near(f.camera().position(), want, 1e-3f));
  f.Frames(1);
  EXPECT_TRUE(Near(f.camera().position(), want, 1e-3f));
}

TEST(CameraRigs, WithoutATargetTheCameraStaysWhereItIs) {
  struct Case {
    const char* what;
    bool followAtStart;
    void (*lose)(ChaseScene&);
  };
  const Case cases[] = {
      {"never had one", false, [](ChaseScene&) {}},
      {"target destroyed at frame end", true, [](ChaseScene& f) { f.engine.Destroy(f.car); }},
      {"target destroyed now", true, [](ChaseScene& f) { f.engine.DestroyImmediate(f.car); }},
      {"target cleared", true,
       [](ChaseScene& f) {
         f.orbit->Init(nullptr);
         f.smooth->Init(nullptr);
       }},
  };
  for (Rig rig : {Rig::Orbit, Rig::Smooth}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << (rig == Rig::Orbit ? "orbit: " : "smooth: ") << c.what);
      ChaseScene f(rig, OrbitAt6(), SmoothAt10(), c.followAtStart);
      f.target().SetPosition({0, 0, 30});
      f.Seconds(0.5);  // on the way to the car, not there yet
      c.lose(f);
      f.Frames(1);
      const Vec3 pos = f.camera().position();
      const Quat rot = f.camera().rotation();
      if (!c.followAtStart) {
        EXPECT_EQ(pos, (Vec3{0, 3, -10}));
      }
      f.Seconds(1);
      if (rig == Rig::Orbit) f.orbit->Orbit(1, 1);  // input with nothing to orbit
      f.Frames(1);
      EXPECT_EQ(f.camera().position(), pos);
      EXPECT_EQ(f.camera().rotation(), rot);

      // A new target picks the camera up again, straight behind it.
      GameObject& bus = f.scene().CreateObject("Bus");
      bus.transform().SetPosition({-40, 0, 0});
      if (rig == Rig::Orbit) f.orbit->Init(&bus);
      else f.smooth->Init(&bus);
      const Vec3 want = rig == Rig::Orbit ? OrbitPlace({-40, 0, 0}, 0) : SmoothPlace({-40, 0, 0}, 0);
      EXPECT_TRUE(Near(f.camera().position(), want, 1e-3f));
    }
  }
}

}  // namespace
