// The taxi records as a designer writes them in a scene file: a mission's
// paths and numbers, and the mistakes the scene builder names by line.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/taxi/GameManager.h"
#include "game/taxi/MissionManager.h"
#include "game/taxi/TaxiClasses.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneFile.h"
#include "platform/ui/Text.h"
#include "tests/support/SceneFixture.h"

namespace {

struct RecordScene {
  testing_support::SceneFixture f;
  engine::SceneFileBuild built;
  // The registry must be in the services before Build runs, because the scene text refers to
  // components by class name. Ownership passes to the engine's services.
  RecordScene() {
    auto reg = std::make_unique<engine::ClassRegistry>();
    game::RegisterTaxiClasses(*reg);
    // Added by hand because the first test's clock object names this class.
    reg->Add<engine::Text>("Text");
    f.engine.services().Own(std::move(reg));
  }
  // No file is read: "missions.json" is only the label that error messages carry in front of the
  // line number. The result is kept in `built`, so tests can look at the errors afterwards.
  void Build(const std::string& text) {
    f.StartScene([&](engine::Scene& s) { built = engine::SceneFile::BuildText(s, text, "missions.json"); });
  }
  // Gives null when there is no object called Manager at the top level, so callers assert on it
  // before use.
  game::MissionManager* manager() {
    engine::GameObject* o = f.engine.FindPath("Manager");
    return o ? o->GetComponent<game::MissionManager>() : nullptr;
  }
};

TEST(MissionRecords, AMissionReadsItsPathsAndNumbers) {
  RecordScene r;
  r.Build(R"({"objects": [
    {"name": "Start", "position": [5, 0, 6]},
    {"name": "A"}, {"name": "B"},
    {"name": "Row", "children": [{"name": "Clock", "components": [{"class": "Text"}]}]},
    {"name": "Manager", "components": [{"class": "MissionManager", "canvasUi": {"timer": "Row/Clock"},
      "missions": [{"checkCheckPoint": true, "checkMinSpeed": true, "minSpeed": 12.5, "completeTime": 30,
                    "startPosition": "Start", "checkPoints": ["A", "B"], "missionGuid": ["two gates"]}]}]}]})");
  // The message after << is evaluated only when the assertion fails, that is, when the list has a
  // first element to show.
  ASSERT_TRUE(r.built.errors.empty()) << r.built.errors.front();
  game::MissionManager* m = r.manager();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->missions.size(), 1u);
  const game::Mission& mission = m->missions[0];
  EXPECT_TRUE(mission.checkCheckPoint);
  EXPECT_TRUE(mission.checkMinSpeed);
  EXPECT_FALSE(mission.checkMaxSpeed) << "left out: the default";
  EXPECT_FLOAT_EQ(mission.minSpeed, 12.5f);
  // The length is copied even though this mission leaves out checkCompleteTime.
  EXPECT_FLOAT_EQ(m->currentTime, 30) << "the countdown starts at the mission's length";
  ASSERT_EQ(mission.checkPoints.size(), 2u);
  // Index 1 holding "B" shows that the paths became object references and kept the order written.
  EXPECT_EQ(mission.checkPoints[1]->name(), "B");
  EXPECT_EQ(mission.startPosition->name(), "Start");
  EXPECT_EQ(mission.missionGuid, std::vector<std::string>{"two gates"});
  // The path names an object but the field refers to its Text component, so the check goes back
  // from the component to its object.
  EXPECT_EQ(m->canvasUi.timer->gameObject().name(), "Clock");
}

TEST(MissionRecords, MistakesAreNamedByLineAndTheRestIsBuilt) {
  struct Case {
    const char* name;
    const char* field;  // the manager's or the hub's field, as written
    const char* says;
  };
  const Case cases[] = {
      {"unknown mission key (named at the mission's line)", R"("missions": [{"checkCheckPoint": true,
        "minSpeeed": 3}])",
       "missions.json:2: MissionManager.missions: item 0: a mission: no field \"minSpeeed\""},
      {"wrong type", R"("missions": [{"completeTime": "soon"}])", "item 0: completeTime: expected a number"},
      {"path to nothing", R"("missions": [{"checkPoints": ["Nowhere"]}])", "no object at path \"Nowhere\""},
      {"display record", R"("canvasUi": {"clock": "Row"})", "a mission display: no field \"clock\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordScene r;
    // "After" stands behind the faulty manager on purpose: finding it proves that the builder went
    // on past the mistake.
    r.Build(std::string(R"({"objects": [{"name": "Row"},
      {"name": "Manager", "components": [{"class": "MissionManager", )") +
            c.field + R"(}]}, {"name": "After"}]})");
    ASSERT_FALSE(r.built.errors.empty());
    bool found = false;
    // Any of the errors may match, so a case does not depend on how many there are or on their
    // order.
    for (const auto& e : r.built.errors) found = found || e.find(c.says) != std::string::npos;
    EXPECT_TRUE(found) << r.built.errors.front() << " (" << r.built.errors.size() << " errors)";
    EXPECT_NE(r.f.engine.FindPath("After"), nullptr) << "the rest is built";
  }
}

// Key names are case-sensitive: cashPerKM is accepted in the first hub and cashPerKm refused in
// the second. Exactly one error means the first hub's keys raised none.
TEST(MissionRecords, TheHubsTaxiValuesAndAMisspeltOne) {
  RecordScene r;
  r.Build(R"({"objects": [{"name": "Hub", "components": [{"class": "GameManager",
    "texiModeValues": {"cashPerKM": 2, "timeStayOnMark": 3}}]},
    {"name": "Other", "components": [{"class": "GameManager", "texiModeValues": {"cashPerKm": 2}}]}]})");
  engine::GameObject* hub = r.f.engine.FindPath("Hub");
  ASSERT_NE(hub, nullptr);
  EXPECT_FLOAT_EQ(hub->GetComponent<game::GameManager>()->texiModeValues.cashPerKM, 2);
  EXPECT_FLOAT_EQ(hub->GetComponent<game::GameManager>()->texiModeValues.timeStayOnMark, 3);
  ASSERT_EQ(r.built.errors.size(), 1u);
  EXPECT_NE(r.built.errors[0].find("taxi values: no field \"cashPerKm\""), std::string::npos) << r.built.errors[0];
}

}  // namespace
