/*
 * Builds small scenes from JSON text and checks what comes out: objects, component fields,
 * references by path, button bindings and templates. The tests share a fixture whose registry maps
 * class names to types, and a test behaviour, Gauge, that offers a field table and an operation
 * table. Text goes through Build into the scene, faults are collected with file name and line, and
 * the results are then looked up by path. The last test stands apart, reading templates from a
 * real file to show that self-containing ones come to an end.
 */
#include "platform/scene/SceneFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/ClassRegistry.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFields.h"
#include "tests/support/SceneFixture.h"

namespace {

using engine::GameObject;

// A behaviour with one field of each kind a scene file sets.
class Gauge : public engine::Behaviour {
 public:
  int count = 0;
  float rate = 0;
  std::string label;
  engine::Vec3 offset;
  engine::Color tint;
  engine::Ref<GameObject> target;
  // Given in the file as an object's path, like target, but resolved to the Text component on that
  // object.
  engine::Ref<engine::Text> readout;
  std::vector<engine::Ref<GameObject>> marks;
  // Neither bumps nor lastSaid is in the field table, so a scene file cannot set them; they change
  // only when a binding calls Bump or Say.
  int bumps = 0;
  std::string lastSaid;

  std::string_view typeName() const override { return "Gauge"; }
  const engine::OperationTable* operations() const override {
    // Bump takes nothing and Say takes a string, so a button can call the first as it is and the
    // second with an "arg" in its binding.
    static const engine::OperationTable t =
        engine::OperationsOf<Gauge>().Add("Bump", &Gauge::Bump).Add("Say", &Gauge::Say).Build();
    return &t;
  }
  const engine::FieldTable* fields() const override {
    // Required() applies to the field added just before it, so readout is the one that must be
    // set. The build does not need it; CheckRequired looks for it afterwards.
    static const engine::FieldTable t = engine::FieldsOf<Gauge>()
                                            .Add("count", &Gauge::count)
                                            .Add("rate", &Gauge::rate)
                                            .Add("label", &Gauge::label)
                                            .Add("offset", &Gauge::offset)
                                            .Add("tint", &Gauge::tint)
                                            .Add("target", &Gauge::target)
                                            .Add("readout", &Gauge::readout)
                                            .Required()
                                            .Add("marks", &Gauge::marks)
                                            .Build();
    return &t;
  }
  void Bump() { ++bumps; }
  void Say(const std::string& s) { lastSaid = s; }
};

struct SceneFileTest : ::testing::Test {
  testing_support::SceneFixture fx;
  engine::SceneFileBuild built;

  // Only the classes registered here can be named in a scene. "Gizmo" is left out, and a test
  // relies on that to get an unknown class.
  SceneFileTest() {
    auto reg = std::make_unique<engine::ClassRegistry>();
    reg->Add<Gauge>("Gauge");
    reg->Add<engine::Text>("Text");
    reg->Add<engine::Image>("Image");
    reg->Add<engine::Button>("Button");
    reg->Add<engine::Canvas>("Canvas");
    reg->Add<engine::RectTransform>("RectTransform");
    fx.engine.services().Own(std::move(reg));
  }
  // Replaces built with the new result. The file name is made up and serves as the prefix of the
  // messages.
  void Build(const std::string& text) {
    fx.StartScene([&](engine::Scene& s) { built = engine::SceneFile::BuildText(s, text, "test.json"); });
  }
  // Null when the object is not there.
  Gauge* GaugeAt(std::string_view path) {
    GameObject* o = fx.engine.FindPath(path);
    return o ? o->GetComponent<Gauge>() : nullptr;
  }
};

TEST_F(SceneFileTest, BuildsObjectsFieldsAndBindings) {
  // Hub comes first and refers to Canvas, Canvas/Go and Canvas/Readout, which are described after
  // it. References and bindings can therefore only be resolved once the whole tree stands.
  Build(R"({"objects": [
    {"name": "Hub", "tag": "Hub", "position": [1, 2, 3], "rotation": [0, 90, 0],
     "components": [{"class": "Gauge", "count": 7, "rate": 0.3, "label": "hi", "offset": [4, 5, 6],
                     "tint": "#FF8000", "target": "Canvas/Go", "readout": "Canvas/Readout",
                     "marks": ["Canvas", "Canvas/Go"]}]},
    {"name": "Canvas", "rect": "stretch", "components": [{"class": "Canvas"}],
     "children": [
       {"name": "Readout", "rect": {"pin": [1, 0], "size": [200, 70], "offset": [-20, 60]},
        "components": [{"class": "Text", "text": "0", "fontSize": 56}]},
       {"name": "Go", "active": false, "components": [{"class": "Image"},
         {"class": "Button", "onClick": [{"target": "Hub", "call": "Gauge.Bump"},
                                         {"target": "Hub", "call": "Gauge.Say", "arg": "go"}]}]}]}]})");
  EXPECT_TRUE(built.errors.empty()) << built.errors.front();
  Gauge* g = GaugeAt("Hub");
  ASSERT_TRUE(g);
  EXPECT_EQ(g->count, 7);
  EXPECT_FLOAT_EQ(g->rate, 0.3f);
  EXPECT_EQ(g->label, "hi");
  EXPECT_EQ(g->offset, (engine::Vec3{4, 5, 6}));
  // In #FF8000 the green part is hex 80, which is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(g->tint.g, 128.f / 255.f, 1e-6);
  EXPECT_EQ(g->target.get(), fx.engine.FindPath("Canvas/Go"));
  EXPECT_EQ(g->readout.get(), fx.engine.FindPath("Canvas/Readout")->GetComponent<engine::Text>());
  ASSERT_EQ(g->marks.size(), 2u);
  EXPECT_EQ(g->gameObject().tag(), "Hub");
  EXPECT_NEAR(g->transform().localEulerAngles().y, 90, 1e-3);
  auto* rect = fx.engine.FindPath("Canvas/Readout")->GetComponent<engine::RectTransform>();
  // The pin [1, 0] becomes the anchor, so the rectangle hangs on that corner and keeps its 200 by
  // 70 size.
  EXPECT_EQ(rect->anchorMin(), (engine::Vec2{1, 0}));
  EXPECT_EQ(rect->sizeDelta(), (engine::Vec2{200, 70}));
  EXPECT_FALSE(fx.engine.FindPath("Canvas/Go")->activeSelf());

  // Go was built inactive, as the file asks, and is switched on before the click.
  fx.engine.FindPath("Canvas/Go")->SetActive(true);
  EXPECT_TRUE(fx.engine.FindPath("Canvas/Go")->GetComponent<engine::Button>()->Click());
  // Both bindings of the one click ran: Bump raised the count, and Say received the "go" written
  // in the file.
  EXPECT_EQ(g->bumps, 1);
  EXPECT_EQ(g->lastSaid, "go");

  // The same table reads the values back as a scene file writes them.
  const engine::FieldTable* t = g->fields();
  // The float is written in its short form, 0.3, and not with the digits that a float's rounding
  // would add.
  EXPECT_EQ(engine::json::Write(t->Find("rate")->write(*g)), "0.3");
  // A reference to a component goes back to the path of its object, the same text the file gave.
  EXPECT_EQ(engine::json::Write(t->Find("readout")->write(*g)), "\"Canvas/Readout\"");
}

TEST_F(SceneFileTest, EachFaultNamesItsLineAndTheRestIsBuilt) {
  Build(R"({"objects": [
    {"name": "Hub", "components": [
      {"class": "Gauge", "readout": "Canvas/Readout",
       "count": "seven",
       "target": "Canvas/Nowhere"}]},
    {"name": "Canvas", "components": [{"class": "Canvas"}], "children": [
      {"name": "Readout", "components": [{"class": "Text"}]},
      {"name": "Go", "components": [{"class": "Image"},
        {"class": "Button", "onClick": [{"target": "Hub", "call": "Gauge.Bump"},
                                        {"target": "Hub", "call": "Gauge.Bmup"}]}]},
      {"name": "Odd", "components": [{"class": "Gizmo"}, {"class": "Text", "colour": "#fff"}]}]}]})");
  ASSERT_EQ(built.errors.size(), 5u);
  EXPECT_EQ(built.errors[0], "test.json:11: unknown class \"Gizmo\"");
  EXPECT_EQ(built.errors[1], "test.json:11: Text has no field \"colour\"");
  EXPECT_EQ(built.errors[2], "test.json:4: Gauge.count: expected a whole number, not text");
  EXPECT_EQ(built.errors[3], "test.json:5: Gauge.target: no object at path \"Canvas/Nowhere\"");
  EXPECT_EQ(built.errors[4], "test.json:10: Button.onClick: Gauge has no operation \"Bmup\"");
  // Each error also goes to the engine's log, word for word.
  for (const std::string& e : built.errors) EXPECT_TRUE(fx.engine.log().Contains(e)) << e;
  // What was right is there: the readout, the good binding, the Odd object.
  Gauge* g = GaugeAt("Hub");
  ASSERT_TRUE(g);
  EXPECT_TRUE(g->readout);
  EXPECT_TRUE(fx.engine.FindPath("Canvas/Odd"));
  // The misspelt binding is left out and the good one beside it still runs, so one click raises
  // bumps to 1.
  EXPECT_TRUE(fx.engine.FindPath("Canvas/Go")->GetComponent<engine::Button>()->Click());
  EXPECT_EQ(g->bumps, 1);
}

TEST_F(SceneFileTest, BadJsonIsOneMessageWithItsLine) {
  Build("{\"objects\": [\n  {\"name\": \"A\"},\n  {\"name\": }\n]}");
  ASSERT_EQ(built.errors.size(), 1u);
  EXPECT_EQ(built.errors[0].rfind("test.json:3: ", 0), 0u) << built.errors[0];
}

TEST_F(SceneFileTest, TemplatesAreBuiltThenOverriddenAndMerged) {
  // The template is a function that fills a new root object, run for each use. It sets the
  // starting values that the scene may then override: a count of 1 and a Face child that reads
  // "face".
  fx.engine.resources().AddTemplate("Dial", [](GameObject& root) {
    root.AddComponent<Gauge>().count = 1;
    root.CreateChild("Face").AddComponent<engine::Text>("face");
  });
  // A key under "set" is an optional child path, then class and field: "Face/Text.text" is the
  // text field of the Text on Face. The path "./Face" starts from the object itself, while
  // "Right/Face" starts from the top of the scene. A listed child whose name already exists is
  // merged into it, and a component of a class already there is changed instead of added twice.
  Build(R"({"objects": [
    {"template": "Dial", "name": "Left", "components": [{"class": "Gauge", "count": 5}],
     "set": {"Face/Text.text": "left", "Gauge.readout": "./Face"},
     "children": [{"name": "Face", "components": [{"class": "Text", "fontSize": 12}]}, {"name": "Needle"}]},
    {"template": "Dial", "name": "Right", "set": {"Gauge.readout": "Right/Face"}}]})");
  EXPECT_TRUE(built.errors.empty()) << built.errors.front();
  GameObject* left = fx.engine.FindPath("Left");
  ASSERT_TRUE(left);
  EXPECT_EQ(left->GetComponent<Gauge>()->count, 5);
  EXPECT_EQ(left->childCount(), 2u);  // Face merged, Needle added
  auto* face = fx.engine.FindPath("Left/Face")->GetComponent<engine::Text>();
  // The text came from "set" and the font size from "children", and both landed on the one Text
  // that the template made.
  EXPECT_EQ(face->text(), "left");
  EXPECT_EQ(face->fontSize(), 12);
  EXPECT_EQ(left->GetComponent<Gauge>()->readout.get(), face);
  // Right gives no count and no text, so it keeps the template's values; what was done to Left did
  // not leak into it.
  EXPECT_EQ(GaugeAt("Right")->count, 1);
  EXPECT_EQ(fx.engine.FindPath("Right/Face")->GetComponent<engine::Text>()->text(), "face");
}

TEST_F(SceneFileTest, AMissingRequiredReferenceIsReportedOnceAfterTheBuild) {
  Build("{\"objects\": [\n{\"name\": \"Hub\",\n \"components\": [{\"class\": \"Gauge\"}]}]}");
  auto missing = engine::SceneFile::CheckRequired(fx.scene(), built.origins, fx.engine.log());
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0], "test.json:3: Gauge.readout on \"Hub\" is required but not set");
}

}  // namespace

namespace {

// A templates file whose template holds itself, directly and through
// another: instantiating either ends with one line, not a stack overflow.
TEST(SceneFileTemplates, ATemplateThatHoldsItselfIsCutWithItsLine) {
  testing_support::SceneFixture fx;
  // An empty registry will do, since these templates hold only names and children and no
  // components.
  auto reg = std::make_unique<engine::ClassRegistry>();
  fx.engine.services().Own(std::move(reg));
  std::filesystem::path file = std::filesystem::temp_directory_path() / "curbster-self-template.json";
  {
    // The block closes the file before it is read. Loop holds itself directly; A holds B, and B
    // holds A twice, so each round of that pair would double the work if it were not cut.
    std::ofstream out(file);
    out << "{\"templates\": [\n"
           "  {\"name\": \"Loop\", \"children\": [{\"template\": \"Loop\", \"name\": \"Inner\"}]},\n"
           "  {\"name\": \"A\", \"children\": [{\"template\": \"B\"}]},\n"
           "  {\"name\": \"B\", \"children\": [{\"template\": \"A\"}, {\"template\": \"A\"}]}\n"
           "]}\n";
  }
  // Registering finds no fault: the loop only shows when a template is instantiated.
  EXPECT_TRUE(engine::SceneFile::RegisterTemplates(fx.engine, file, "t.json").empty());
  fx.StartScene([](engine::Scene& s) {
    s.Instantiate(*s.engine().resources().FindTemplate("Loop"));
    s.Instantiate(*s.engine().resources().FindTemplate("A"));
  });
  EXPECT_TRUE(fx.engine.log().Contains("t.json:2: template \"Loop\" holds itself"));
  EXPECT_TRUE(fx.engine.FindPath("Loop/Inner"));
  // The inner object itself is made, but the template is not unfolded again inside it. Hence
  // Loop/Inner exists and Loop/Inner/Inner does not; in the same way A/B/A is there, without a
  // further B below it.
  EXPECT_FALSE(fx.engine.FindPath("Loop/Inner/Inner"));
  EXPECT_TRUE(fx.engine.FindPath("A/B/A"));
  EXPECT_FALSE(fx.engine.FindPath("A/B/A/B"));
  std::filesystem::remove(file);
}

}  // namespace
