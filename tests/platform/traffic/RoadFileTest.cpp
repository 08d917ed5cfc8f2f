// The road file reader: a good file gives the network it describes; each
// mistake is named by file and line, and a file with any gives no network.

#include <gtest/gtest.h>

#include <string>

#include "platform/traffic/RoadFile.h"

namespace {

using namespace engine;

// Two lanes into a junction, each going on into a lane out of it.
const char* kGood = R"({"lanes": [
  {"id": "main-in", "points": [[-100, 0, 0], [-8, 0, 0]], "speedLimit": 13, "next": ["main-out"]},
  {"id": "main-out", "points": [[-8, 0, 0], [0, 0, 0], [100, 0, 0]], "speedLimit": 13},
  {"id": "side-in", "points": [[0, 0, -100], [0, 0, -8]], "speedLimit": 8, "next": ["side-out"]},
  {"id": "side-out", "points": [[0, 0, -8], [0, 0, 100]], "speedLimit": 8}],
 "junctions": [
  {"id": "cross", "at": [0, 0, 0], "radius": 9,
   "approaches": [{"lane": "main-in", "giveWay": false}, {"lane": "side-in", "giveWay": true}]}]})";

// ReadRoadText parses kGood straight from memory; its second argument is the name that error
// messages carry. The lengths and positions expected below are worked out from the points in kGood
// and must change with them.
TEST(RoadFile, AGoodFileGivesItsLanesAndJunctions) {
  RoadFileResult r = ReadRoadText(kGood, "roads/cross.json");
  // The streamed front() is evaluated only when the assertion fails, that is when errors is not
  // empty, so it is never called on an empty list.
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  // This has to be an ASSERT because the next line dereferences the network; an EXPECT would carry
  // on without one.
  ASSERT_TRUE(r.network);
  const RoadNetwork& n = *r.network;
  ASSERT_EQ(n.lanes.size(), 4u);
  // Find turns an id into an index into lanes. The results serve as subscripts without a check, so
  // the ids must match those in kGood.
  int mainIn = n.Find("main-in"), sideIn = n.Find("side-in"), mainOut = n.Find("main-out");
  // Length is summed along the points: main-in runs from x = -100 to -8, which is 92, and main-out
  // has two segments, 8 + 100 = 108.
  EXPECT_FLOAT_EQ(n.lanes[mainIn].length(), 92);
  EXPECT_FLOAT_EQ(n.lanes[mainOut].length(), 108);
  // The text names the next lane by id, the network holds its index. main-out is described after
  // main-in, so this also covers a reference to a lane further down the file.
  EXPECT_EQ(n.lanes[mainIn].next, std::vector<int>{mainOut});
  ASSERT_EQ(n.junctions.size(), 1u);
  EXPECT_FLOAT_EQ(n.junctions[0].radius, 9);
  EXPECT_FLOAT_EQ(n.junctions[0].gapSeconds, 4);  // left out: the default
  // A lane holds the index of the junction it is an approach of, here the first one. main-out
  // leaves the junction and is no approach, so it has -1 below.
  EXPECT_EQ(n.lanes[mainIn].junction, 0);
  EXPECT_FALSE(n.lanes[mainIn].giveWay);
  EXPECT_TRUE(n.lanes[sideIn].giveWay);
  EXPECT_EQ(n.lanes[mainOut].junction, -1);
  // Queries along the polyline and back to it.
  Vec3 p = n.PointAt(mainOut, 58);
  // main-out starts at x = -8, so 58 m along it is x = 50: 8 m use up the first segment and the
  // other 50 lie on the second.
  EXPECT_NEAR(p.x, 50, 1e-4);
  // The point is 2 m beside main-out at x = 30, which is 30 + 8 = 38 m from that lane's start.
  // side-out, on x = 0, is 30 m away and must lose.
  LanePoint near = n.Nearest({30, 0, 2});
  EXPECT_EQ(near.lane, mainOut);
  EXPECT_NEAR(near.s, 38, 1e-4);
  EXPECT_NEAR(near.distance, 2, 1e-4);
}

// One broken road text and the start of a message it must cause. The newlines inside text matter,
// because they decide the line number that error expects.
struct BadCase {
  const char* name;
  const char* text;
  const char* error;  // the one line expected (among possibly others)
};

TEST(RoadFile, EachMistakeIsNamedByFileAndLine) {
  // The first row expects just the place, leaving the wording of the syntax error open; the others
  // spell out the message too.
  const BadCase cases[] = {
      {"not JSON", "{\"lanes\": [\n  {\"id\": \"a\",,}]}", "roads/bad.json:2: "},
      {"not an object", "[1, 2]", "roads/bad.json:1: a road file: expected object, not list"},
      {"no lanes", "{\"junctions\": []}", "roads/bad.json:1: a road file needs \"lanes\""},
      {"empty lanes", "{\"lanes\": []}", "roads/bad.json:1: a road file needs at least one lane"},
      {"unknown key",
       "{\"lanes\": [\n {\"id\": \"a\", \"points\": [[0,0,0],[1,0,0]], \"speedLimit\": 5,\n  \"speed\": 3}]}",
       "roads/bad.json:3: a lane has no key \"speed\""},
      {"one point", "{\"lanes\": [\n {\"id\": \"a\",\n  \"points\": [[0,0,0]], \"speedLimit\": 5}]}",
       "roads/bad.json:3: lane \"a\" needs at least two points"},
      {"point of two numbers", "{\"lanes\": [\n {\"id\": \"a\", \"points\": [[0,0,0],\n [1,0]], \"speedLimit\": 5}]}",
       "roads/bad.json:3: lane \"a\" point: expected [x, y, z]"},
      {"text speed", "{\"lanes\": [\n {\"id\": \"a\", \"points\": [[0,0,0],[1,0,0]],\n \"speedLimit\": \"fast\"}]}",
       "roads/bad.json:3: a lane \"speedLimit\": expected number, not text"},
      {"negative speed", "{\"lanes\": [\n {\"id\": \"a\", \"points\": [[0,0,0],[1,0,0]],\n \"speedLimit\": -4}]}",
       "roads/bad.json:3: a lane \"speedLimit\": expected a positive number"},
      {"zero length", "{\"lanes\": [\n {\"id\": \"a\", \"points\": [[1,0,0],[1,0,0]], \"speedLimit\": 5}]}",
       "roads/bad.json:2: lane \"a\" has no length"},
      {"same id twice",
       "{\"lanes\": [{\"id\": \"a\", \"points\": [[0,0,0],[1,0,0]], \"speedLimit\": 5},\n"
       " {\"id\": \"a\", \"points\": [[1,0,0],[2,0,0]], \"speedLimit\": 5}]}",
       "roads/bad.json:2: a second lane \"a\""},
      {"next names nothing",
       "{\"lanes\": [{\"id\": \"a\", \"points\": [[0,0,0],[1,0,0]], \"speedLimit\": 5,\n \"next\": [\"b\"]}]}",
       "roads/bad.json:2: lane \"a\": no lane \"b\""},
      {"next starts elsewhere",
       "{\"lanes\": [{\"id\": \"a\", \"points\": [[0,0,0],[10,0,0]], \"speedLimit\": 5, \"next\": [\"b\"]},\n"
       " {\"id\": \"b\", \"points\": [[20,0,0],[30,0,0]], \"speedLimit\": 5}]}",
       "roads/bad.json:1: lane \"b\" does not start where lane \"a\" ends"},
      {"junction lane unknown",
       "{\"lanes\": [{\"id\": \"a\", \"points\": [[0,0,0],[10,0,0]], \"speedLimit\": 5}],\n"
       " \"junctions\": [{\"id\": \"j\", \"at\": [10,0,0],\n \"approaches\": [{\"lane\": \"x\", \"giveWay\": true}]}]}",
       "roads/bad.json:3: junction \"j\": no lane \"x\""},
      {"give way not a bool",
       "{\"lanes\": [{\"id\": \"a\", \"points\": [[0,0,0],[10,0,0]], \"speedLimit\": 5}],\n"
       " \"junctions\": [{\"id\": \"j\", \"at\": [10,0,0],\n \"approaches\": [{\"lane\": \"a\", \"giveWay\": 1}]}]}",
       "roads/bad.json:3: an approach \"giveWay\": expected true or false, not number"},
      {"lane at two junctions",
       "{\"lanes\": [{\"id\": \"a\", \"points\": [[0,0,0],[10,0,0]], \"speedLimit\": 5}],\n"
       " \"junctions\": [{\"id\": \"j\", \"at\": [10,0,0], \"approaches\": [{\"lane\": \"a\", \"giveWay\": true}]},\n"
       "  {\"id\": \"k\", \"at\": [10,0,0], \"approaches\": [{\"lane\": \"a\",\n \"giveWay\": true}]}]}",
       "roads/bad.json:3: lane \"a\" already ends at a junction"},
      {"junction without a place",
       "{\"lanes\": [{\"id\": \"a\", \"points\": [[0,0,0],[10,0,0]], \"speedLimit\": 5}],\n"
       " \"junctions\": [{\"id\": \"j\", \"approaches\": []}]}",
       "roads/bad.json:2: a junction needs \"at\""},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.name);
    RoadFileResult r = ReadRoadText(c.text, "roads/bad.json");
    EXPECT_FALSE(r.network);
    bool found = false;
    std::string all;
    for (const std::string& e : r.errors) {
      // rfind with start 0 can match only at position 0, which makes this a starts-with test. The
      // |= keeps an earlier match when later errors differ.
      found |= e.rfind(c.error, 0) == 0;
      all += e + "\n";
    }
    // Further errors do not fail a case, since one mistake may cause several; the whole list is
    // printed when the wanted one is absent.
    EXPECT_TRUE(found) << "wanted: " << c.error << "\ngot:\n" << all;
  }
}

TEST(RoadFile, AMissingFileIsAnErrorNotACrash) {
  // The first argument is the path to open, the second the name shown in messages. With no text
  // read there is no line to point at, and the message says 0.
  RoadFileResult r = ReadRoadFile("/nonexistent/roads/none.json", "roads/none.json");
  EXPECT_FALSE(r.network);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], "roads/none.json:0: cannot read the road file");
}

}  // namespace
