// The engine components a scene file sets beyond the UI: colliders, rigid
// bodies, follow rigs and vehicle parts through their field tables, and a
// control bound to an operation's form without an argument.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/OrbitFollowCamera.h"
#include "platform/camera/SmoothFollowCamera.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Slider.h"
#include "platform/vehicle/VehicleDamage.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;
using engine::Vec3;

// Takes a reset with or without the value it was reset from.
class Dial : public engine::Behaviour {
 public:
  // Counts calls of the form without an argument, apart from lastValue, so a test can tell which
  // Reset a binding reached.
  int plainResets = 0;
  // Written by both Reset(float) and Aim. It starts at -1, a value no test here sends, so an
  // untouched dial can be told from one that was called.
  float lastValue = -1;
  std::string_view typeName() const override { return "Dial"; }
  // One table, built on the first call and shared by all dials. Two entries carry the name Reset;
  // the casts are needed because &Dial::Reset alone does not say which overload is meant. Which
  // entry a binding gets depends on its "arg".
  const engine::OperationTable* operations() const override {
    static const engine::OperationTable t = engine::OperationsOf<Dial>()
                                                .Add("Reset", static_cast<void (Dial::*)()>(&Dial::Reset))
                                                .Add("Reset", static_cast<void (Dial::*)(float)>(&Dial::Reset))
                                                .Add("Aim", &Dial::Aim)
                                                .Build();
    return &t;
  }
  void Reset() { ++plainResets; }
  void Reset(float v) { lastValue = v; }
  void Aim(float v) { lastValue = v; }
};

// Holds an engine that knows the classes named in these scenes. Each test calls Build once with
// its JSON, looks at built.errors, and then reads the components through At.
struct EngineFieldsTest : ::testing::Test {
  testing_support::SceneFixture fx;
  engine::Physics physics;
  // The outcome of the last Build; its errors carry the file name and line of each fault.
  engine::SceneFileBuild built;

  // The registry has to be in place before Build, since a scene names its components by class name
  // and an unregistered name is an error.
  EngineFieldsTest() {
    physics.Install(fx.engine);
    auto reg = std::make_unique<engine::ClassRegistry>();
    reg->Add<engine::BoxCollider>("BoxCollider");
    reg->Add<engine::SphereCollider>("SphereCollider");
    reg->Add<engine::CapsuleCollider>("CapsuleCollider");
    reg->Add<engine::Rigidbody>("Rigidbody");
    reg->Add<engine::OrbitFollowCamera>("OrbitFollowCamera");
    reg->Add<engine::SmoothFollowCamera>("SmoothFollowCamera");
    reg->Add<engine::VehicleDamage>("VehicleDamage");
    reg->Add<engine::Slider>("Slider");
    reg->Add<Dial>("Dial");
    // The engine owns the registry from here on, and reg is left empty.
    fx.engine.services().Own(std::move(reg));
  }
  // The build runs inside the scene's start. "test.json" is no file on disk; it is the name that
  // the error messages begin with.
  void Build(const std::string& text) {
    fx.StartScene([&](engine::Scene& s) { built = engine::SceneFile::BuildText(s, text, "test.json"); });
  }
  // Null when there is no object at the path. Several tests use the result straight away, so a
  // wrong path there ends in a crash rather than a failed check.
  template <class T>
  T* At(std::string_view path) {
    GameObject* o = fx.engine.FindPath(path);
    return o ? o->GetComponent<T>() : nullptr;
  }
};

TEST_F(EngineFieldsTest, PhysicsCameraAndVehicleFieldsAreSetAndReadBack) {
  Build(R"({"objects": [
    {"name": "Crate", "components": [
      {"class": "BoxCollider", "size": [2, 1, 4], "center": [0, 0.5, 0], "isTrigger": true},
      {"class": "Rigidbody", "mass": 80, "isKinematic": true, "useGravity": false, "drag": 0.5, "angularDrag": 0.2}]},
    {"name": "Ball", "components": [{"class": "SphereCollider", "radius": 0.75}]},
    {"name": "Pole", "components": [{"class": "CapsuleCollider", "radius": 0.2, "height": 3, "axis": "X"}]},
    {"name": "Camera", "components": [
      {"class": "OrbitFollowCamera", "distance": 8, "maxPitch": 60, "stayFlat": false},
      {"class": "SmoothFollowCamera", "height": 4, "rotationDamping": 0.5}]},
    {"name": "Car", "components": [{"class": "VehicleDamage", "minImpactSpeed": 6, "minSecondsBetweenHits": 2}]}]})");
  // The message is only evaluated when the assertion fails, which means there is an error for
  // front() to return.
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  auto* box = At<engine::BoxCollider>("Crate");
  ASSERT_TRUE(box);
  EXPECT_EQ(box->size(), (Vec3{2, 1, 4}));
  EXPECT_EQ(box->center(), (Vec3{0, 0.5f, 0}));
  EXPECT_TRUE(box->isTrigger());
  auto* body = At<engine::Rigidbody>("Crate");
  EXPECT_FLOAT_EQ(body->mass(), 80);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_FALSE(body->useGravity());
  EXPECT_FLOAT_EQ(body->drag(), 0.5f);
  EXPECT_FLOAT_EQ(At<engine::SphereCollider>("Ball")->radius(), 0.75f);
  // X differs from the default axis, Y, so the check cannot pass on a field that was never set.
  auto* pole = At<engine::CapsuleCollider>("Pole");
  EXPECT_EQ(pole->axis(), engine::CapsuleAxis::X);
  EXPECT_FLOAT_EQ(pole->height(), 3);
  auto* orbit = At<engine::OrbitFollowCamera>("Camera");
  EXPECT_FLOAT_EQ(orbit->settings().distance, 8);
  EXPECT_FLOAT_EQ(orbit->settings().maxPitch, 60);
  EXPECT_FALSE(orbit->settings().stayFlat);
  EXPECT_FLOAT_EQ(orbit->settings().height, engine::OrbitFollowCamera::Settings{}.height);  // left alone
  // Both rigs sit on the Camera object and both have a height. The file gives it to this one only,
  // so 4 here and the default on the orbit rig show that the two do not mix.
  auto* follow = At<engine::SmoothFollowCamera>("Camera");
  EXPECT_FLOAT_EQ(follow->settings().height, 4);
  EXPECT_FLOAT_EQ(follow->settings().rotationDamping, 0.5f);
  auto* damage = At<engine::VehicleDamage>("Car");
  EXPECT_FLOAT_EQ(damage->minImpactSpeed, 6);
  EXPECT_FLOAT_EQ(damage->minSecondsBetweenHits, 2);

  // Each table writes back what it read, as the runner and the editor show it.
  EXPECT_EQ(engine::json::Write(box->fields()->Find("size")->write(*box)), "[2,1,4]");
  EXPECT_EQ(engine::json::Write(pole->fields()->Find("axis")->write(*pole)), "\"X\"");
  EXPECT_EQ(engine::json::Write(orbit->fields()->Find("distance")->write(*orbit)), "8");
}

TEST_F(EngineFieldsTest, AWrongValueNamesItsLineAndKeepsTheDefault) {
  Build(
      "{\"objects\": [\n{\"name\": \"Pole\", \"components\": [\n"
      "{\"class\": \"CapsuleCollider\", \"axis\": \"W\"},\n"
      "{\"class\": \"OrbitFollowCamera\",\n \"distance\": \"far\"}]}]}");
  ASSERT_EQ(built.errors.size(), 2u);
  EXPECT_EQ(built.errors[0], "test.json:3: CapsuleCollider.axis: expected one of \"X\", \"Y\", \"Z\"");
  // rfind from position 0 can only match at the start, so this checks the prefix and leaves the
  // rest of the wording open.
  EXPECT_EQ(built.errors[1].rfind("test.json:5: OrbitFollowCamera.distance: ", 0), 0u) << built.errors[1];
  // A bad value costs just that field: both components are still added, with their defaults.
  EXPECT_EQ(At<engine::CapsuleCollider>("Pole")->axis(), engine::CapsuleAxis::Y);
  EXPECT_FLOAT_EQ(At<engine::OrbitFollowCamera>("Pole")->settings().distance,
                  engine::OrbitFollowCamera::Settings{}.distance);
}

TEST_F(EngineFieldsTest, ANullArgumentCallsTheOperationWithoutOne) {
  // The two bindings differ only in "arg". A null picks the Reset without a parameter; leaving
  // "arg" out passes on the slider's own value.
  Build(R"({"objects": [
    {"name": "Dial", "components": [{"class": "Dial"}]},
    {"name": "Knob", "components": [{"class": "Slider", "onValueChanged": [
      {"target": "Dial", "call": "Dial.Reset", "arg": null},
      {"target": "Dial", "call": "Dial.Reset"}]}]}]})");
  ASSERT_TRUE(built.errors.empty()) << built.errors.front();
  // One change of the slider runs both bindings, so plainResets goes to 1 and lastValue to 0.5
  // from the same call.
  At<engine::Slider>("Knob")->SetValue(0.5f);
  auto* dial = At<Dial>("Dial");
  EXPECT_EQ(dial->plainResets, 1);         // the form without an argument
  EXPECT_FLOAT_EQ(dial->lastValue, 0.5f);  // the form that takes the slider's value
}

TEST_F(EngineFieldsTest, ANullArgumentToAnOperationThatNeedsOneIsAnError) {
  Build(
      "{\"objects\": [\n{\"name\": \"Dial\", \"components\": [{\"class\": \"Dial\"}]},\n"
      "{\"name\": \"Knob\", \"components\": [{\"class\": \"Slider\",\n"
      " \"onValueChanged\": {\"target\": \"Dial\", \"call\": \"Dial.Aim\", \"arg\": null}}]}]}");
  ASSERT_EQ(built.errors.size(), 1u);
  EXPECT_EQ(built.errors[0], "test.json:4: Slider.onValueChanged: Dial.Aim takes float, not null");
  // The faulty binding is dropped during the build, so moving the slider later cannot call Aim
  // with a made-up value.
  EXPECT_EQ(At<engine::Slider>("Knob")->onValueChanged.bindingCount(), 0u);
}

}  // namespace
