// Level files place registered templates ("pieces") with their fields set
// through the same field tables as a scene file's "set": reading them, and
// building them under the level root.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelRoot.h"
#include "content/PropTemplates.h"
#include "game/levels/GameHandler.h"
#include "game/props/BarrierOpeningScript.h"
#include "game/props/WallsCollide.h"
#include "game/props/box_out.h"
#include "platform/physics/Physics.h"
#include "tests/support/SceneFixture.h"

using content::LevelData;
using content::LevelFileResult;
using content::ParseLevel;
using engine::GameObject;

namespace {

// `pieces` is the whole JSON value, brackets included, so a test can also pass something that is
// not a list.
std::string WithPieces(const std::string& pieces) {
  return R"({"level": 12, "start": {"position": [0, 0.8, -12]}, "bay": {"position": [0, 0, 10]}, "pieces": )" +
         pieces + "}";
}

// Takes the bare list, because errors come from two places here: from parsing, and later from
// building the root.
std::string AllErrors(const std::vector<std::string>& errors) {
  std::string s;
  for (const std::string& e : errors) s += "\n  " + e;
  return s;
}

// Keeps what LevelRoot::Build returned, the root and its errors, for checks after the scene has
// started. The root stays inactive until a test activates it.
struct PieceScene : testing_support::SceneFixture {
  GameObject* root = nullptr;
  std::vector<std::string> errors;

  void Build(const LevelData& d) {
    // Pieces are looked up by template name while the root is being built, so the templates have
    // to be registered before the scene starts.
    content::RegisterPropTemplates(engine.resources());
    StartScene([&](engine::Scene& s) {
      GameObject& h = s.CreateObject("GameHandler");
      h.setTag(std::string(game::GameHandler::kTag));
      auto& gh = h.AddComponent<game::GameHandler>();
      content::LevelRoot built = content::LevelRoot::Build(s.CreateObject("Levels"), d, gh);
      root = built.root;
      errors = built.errors;
    });
  }
};

}  // namespace

TEST(LevelPieces, ArePlacedWithTheirFieldsSetAndWakeWhenTheLevelIsShown) {
  LevelFileResult r = ParseLevel(WithPieces(R"([
      {"template": "Barrier Gate", "name": "Gate A", "position": [1, 0, 20], "yaw": 90,
       "set": {"BarrierOpeningScript.rotationSpeed": 40, "BarrierOpeningScript.maxAngel": 60}},
      {"template": "Launch Pad", "position": [-3, 0.02, 8], "set": {"Pad/box_out.frequency": 4}},
      {"template": "Sliding Wall", "name": "Slider", "position": [0, 0, 30],
       "set": {"WallsCollide.speed": 3, "WallsCollide.minlimit": 0.5, "WallsCollide.maxlimit": 2}}])"),
                                 "level_12.json");
  ASSERT_TRUE(r.level) << AllErrors(r.errors);
  ASSERT_EQ(r.level->pieces.size(), 3u);
  EXPECT_EQ(r.level->pieces[1].name, "");  // keeps the template's
  PieceScene f;
  f.Build(*r.level);
  EXPECT_TRUE(f.errors.empty()) << AllErrors(f.errors);
  ASSERT_NE(f.root, nullptr);

  // A given name replaces the template's own, so the gate is found as "Gate A", while the launch
  // pad without one keeps "Launch Pad".
  GameObject* gate = f.root->FindChild("Gate A");
  ASSERT_NE(gate, nullptr);
  EXPECT_NEAR(gate->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(gate->transform().position().z, 20, 1e-4);
  EXPECT_NEAR(gate->transform().localEulerAngles().y, 90, 1e-3);
  auto* script = gate->GetComponent<game::BarrierOpeningScript>();
  ASSERT_NE(script, nullptr);
  EXPECT_FLOAT_EQ(script->rotationSpeed, 40);
  EXPECT_FLOAT_EQ(script->maxAngel, 60);
  // In "Pad/box_out.frequency" the part before the slash leads to a child of the piece, and the
  // rest names the component and its field. The value must therefore be found on the child.
  GameObject* pad = f.root->FindChild("Launch Pad/Pad");
  ASSERT_NE(pad, nullptr);
  EXPECT_FLOAT_EQ(pad->GetComponent<game::box_out>()->frequency, 4);

  // The wall's cycle starts when its level is shown, not while the scene
  // is built: hidden for a second, it has not moved.
  GameObject* slider = f.root->FindChild("Slider");
  ASSERT_NE(slider, nullptr);
  EXPECT_FALSE(slider->activeInHierarchy());
  f.Frames(60);
  EXPECT_NEAR(slider->transform().position().z, 30, 1e-4);
  EXPECT_FLOAT_EQ(slider->GetComponent<game::WallsCollide>()->time, 0);
  f.root->SetActive(true);
  f.Frames(60);
  // A little under the full second of 60 frames, to leave room for rounding and for the first
  // frame.
  EXPECT_GT(slider->GetComponent<game::WallsCollide>()->time, 0.9f);
  // By the sum given here the wall should be near z = 31.5: half a second at 3 m/s is 1.5 m from
  // 30. The bound of 30.5 only asks for clear movement.
  EXPECT_GT(slider->transform().position().z, 30.5f);  // 0.5 s of rest, then 3 m/s along its forward
}

TEST(LevelPieces, FaultsAtBuildNameTheFileAndTheFieldAndTheRestIsBuilt) {
  // Parsing accepts all of this, since it does not know which templates, children or fields exist.
  // These faults can only show at build, and they still name the file because the name given to
  // ParseLevel is carried along.
  LevelFileResult r = ParseLevel(WithPieces(R"([
      {"template": "Barrier Gaet", "position": [0, 0, 5]},
      {"template": "Launch Pad", "name": "Pad A", "position": [0, 0, 9],
       "set": {"Plate/box_out.frequency": 2, "Pad/box_out.frequncy": 2, "Pad/Spinner.speed": 1,
               "Pad/box_out.launchSpeed": "fast", "Pad/box_out.compressSpeed": 0.25}}])"),
                                 "levels/level_12.json");
  ASSERT_TRUE(r.level) << AllErrors(r.errors);
  PieceScene f;
  f.Build(*r.level);
  const std::vector<std::string> expected = {
      "levels/level_12.json: pieces[0].template: no template named \"Barrier Gaet\"",
      "levels/level_12.json: pieces[1].set.Plate/box_out.frequency: \"Launch Pad\" has no child \"Plate\"",
      "levels/level_12.json: pieces[1].set.Pad/box_out.frequncy: box_out has no field \"frequncy\"",
      "levels/level_12.json: pieces[1].set.Pad/Spinner.speed: \"Levels/Level 12/Pad A/Pad\" has no Spinner",
      "levels/level_12.json: pieces[1].set.Pad/box_out.launchSpeed: expected a number",
  };
  // With the count equal and each expected text found, no extra error can hide. The count is five:
  // one for the first piece and four for the second, whose compressSpeed is valid.
  ASSERT_EQ(f.errors.size(), expected.size()) << AllErrors(f.errors);
  // Settings are read in key order, not file order.
  for (const std::string& e : expected) {
    bool found = false;
    // Matches by prefix and in any position, so neither the order of the errors nor a longer
    // ending matters.
    for (const std::string& got : f.errors) found = found || got.rfind(e, 0) == 0;
    EXPECT_TRUE(found) << e << AllErrors(f.errors);
  }
  // What did read is set; the bad piece is left out, the good one built.
  GameObject* pad = f.root->FindChild("Pad A/Pad");
  ASSERT_NE(pad, nullptr);
  // One bad setting must not discard the others on the same piece: 0.25 is applied although four
  // settings beside it failed.
  EXPECT_FLOAT_EQ(pad->GetComponent<game::box_out>()->compressSpeed, 0.25f);
  EXPECT_EQ(f.root->FindChild("Barrier Gaet"), nullptr);
}

TEST(LevelPieces, MalformedPiecesAreRefusedWhenTheFileIsRead) {
  // Faults in the shape of the text, found without looking at the registered templates. A setting
  // needs both a class and a field: "speed" has no dot and so no class, and "Pad/box_out." has
  // nothing after its dot.
  const struct {
    const char* what;
    std::string pieces;
    std::string error;
  } cases[] = {
      {"no template", R"([{"position": [0, 0, 0]}])", "pieces[0].template: required key is missing"},
      {"template not a name", R"([{"template": 3, "position": [0, 0, 0]}])", "pieces[0].template: must be a template name"},
      {"empty template", R"([{"template": "", "position": [0, 0, 0]}])", "pieces[0].template: must be a template name"},
      {"no position", R"([{"template": "Pole"}])", "pieces[0].position: required key is missing"},
      {"typo in a key", R"([{"template": "Pole", "position": [0, 0, 0], "sett": {}}])", "pieces[0].sett: unknown key"},
      {"set not an object", R"([{"template": "Pole", "position": [0, 0, 0], "set": [1]}])",
       "pieces[0].set: must be an object"},
      {"setting without a class", R"([{"template": "Pole", "position": [0, 0, 0], "set": {"speed": 1}}])",
       "pieces[0].set.speed: a setting is named \"[Child/Path/]Class.field\""},
      {"setting without a field", R"([{"template": "Pole", "position": [0, 0, 0], "set": {"Pad/box_out.": 1}}])",
       "pieces[0].set.Pad/box_out.: a setting is named"},
      {"reserved name", R"([{"template": "Pole", "name": "Star", "position": [0, 0, 0]}])", "pieces[0].name: \"Star\" is reserved"},
      {"bad yaw", R"([{"template": "Pole", "position": [0, 0, 0], "yaw": "left"}])", "pieces[0].yaw: must be a number"},
      {"pieces not a list", R"({"template": "Pole"})", "pieces: must be an array"},
  };
  for (const auto& c : cases) {
    LevelFileResult r = ParseLevel(WithPieces(c.pieces), "level_12.json");
    EXPECT_FALSE(r.level) << c.what;
    // Stricter than a search through the list: each mistake must give one message and no follow-up
    // errors.
    ASSERT_EQ(r.errors.size(), 1u) << c.what << AllErrors(r.errors);
    EXPECT_EQ(r.errors[0].rfind("level_12.json: " + c.error, 0), 0u) << c.what << ": " << r.errors[0];
  }
}

TEST(LevelPieces, WallsAndObstaclesTurnWithTheirYaw) {
  LevelFileResult r = ParseLevel(
      R"({"level": 1, "start": {"position": [0, 0.8, -12]}, "bay": {"position": [0, 0, 10]},
          "walls": [{"position": [3, 1, 0], "size": [0.5, 2, 10], "yaw": 90}],
          "obstacles": [{"position": [0, 0.5, 4], "size": [2, 1, 0.5], "yaw": 45}],
          "finish": {"position": [0, 1, 40], "size": [8, 2, 1], "yaw": 10}})",
      "level_1.json");
  // A single error also proves that the yaw on the wall and on the obstacle was accepted in the
  // same text.
  ASSERT_EQ(r.errors.size(), 1u) << AllErrors(r.errors);  // the finish does not turn
  EXPECT_EQ(r.errors[0].rfind("level_1.json: finish.yaw: unknown key", 0), 0u) << r.errors[0];
  // The same level without the finish, because one refused key means no record at all and nothing
  // to build.
  r = ParseLevel(R"({"level": 1, "start": {"position": [0, 0.8, -12]}, "bay": {"position": [0, 0, 10]},
          "walls": [{"position": [3, 1, 0], "size": [0.5, 2, 10], "yaw": 90}],
          "obstacles": [{"position": [0, 0.5, 4], "size": [2, 1, 0.5], "yaw": 45}]})",
                 "level_1.json");
  ASSERT_TRUE(r.level) << AllErrors(r.errors);
  PieceScene f;
  f.Build(*r.level);
  GameObject* wall = f.root->FindChild("Wall 1");
  ASSERT_NE(wall, nullptr);
  EXPECT_NEAR(wall->transform().localEulerAngles().y, 90, 1e-3);
  // The obstacle has no name in the text, so it is found under the default one.
  GameObject* obstacle = f.root->FindChild("Obstacle");
  ASSERT_NE(obstacle, nullptr);
  EXPECT_NEAR(obstacle->transform().localEulerAngles().y, 45, 1e-3);
}

// The ramp's surface, probed from above: it climbs from the ground to
// 0.4 m over 4 m, stays up for 2 m, and comes down again; nothing sticks up
// where a wheel meets it.
TEST(LevelPieces, TheRampRisesAndFallsSmoothlyAlongItsLength) {
  // The fixture is declared first, so the physics object installed into its engine is destroyed
  // before the engine is.
  testing_support::SceneFixture f;
  engine::Physics physics;
  physics.Install(f.engine);
  content::RegisterPropTemplates(f.engine.resources());
  f.StartScene([&](engine::Scene& s) {
    GameObject& ramp = s.Instantiate(*f.engine.resources().FindTemplate("Ramp"));
    ramp.transform().SetLocalPosition({0, 0, 10});
  });
  // Lets the ramp, placed during scene start, reach the physics world before it is probed.
  f.Frames(2);
  const struct {
    // A height of -1 marks a spot where the ray must hit nothing. The others follow from a slope
    // of 0.1 m per metre between 5 m and 1 m from the middle: at -3 the surface has climbed for 2
    // m and stands at 0.2 m, and at -1.1 for 3.9 m and stands at 0.39 m.
    float z, height;  // m along the ramp from its middle; m of its surface
  } probes[] = {{-5.5f, -1}, {-4.9f, 0.01f}, {-3, 0.2f}, {-1.1f, 0.39f}, {0, 0.4f}, {1.1f, 0.39f}, {3, 0.2f}, {5.5f, -1}};
  for (const auto& p : probes) {
    engine::RaycastHit hit;
    // The ray starts 3 m up and runs 5 m down, to 2 m below the ground, so a miss means there is
    // no surface at all. It runs 1.5 m to the side of the middle line, and the ramp's centre is at
    // z = 10.
    bool found = physics.Raycast({1.5f, 3, 10 + p.z}, {0, -1, 0}, 5, hit);
    if (p.height < 0) {
      EXPECT_FALSE(found) << "beyond the ramp at " << p.z;
      continue;
    }
    EXPECT_TRUE(found) << p.z;
    // `hit` is only meaningful after a hit. Skipping the probe, rather than ending the test, still
    // lets the remaining ones report.
    if (!found) continue;
    EXPECT_NEAR(hit.point.y, p.height, 0.03f) << "at " << p.z;
    // On a slope of 0.1 the upward part of the normal is 1 / sqrt(1.01), about 0.995, and on the
    // flat top it is 1. A steeper edge, beyond a slope of roughly 0.14, falls below 0.99.
    EXPECT_GT(hit.normal.y, 0.99f) << "no step at " << p.z;
  }
}
