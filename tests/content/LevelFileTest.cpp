// Level files: parsing and checking the text, reading files from disk, and
// building a level root with its markers from the record.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/LevelFile.h"
#include "content/LevelRoot.h"
#include "content/LevelTemplates.h"
#include "game/levels/GameHandler.h"
#include "game/levels/InitIdealCars.h"
#include "game/levels/VehicleCollision.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Collider.h"
#include "tests/support/SceneFixture.h"

using content::LevelData;
using content::LevelFileResult;
using content::LoadLevelFile;
using content::ParseLevel;
using engine::BoxCollider;
using engine::GameObject;
using engine::Vec3;
using game::GameHandler;
using game::InitIdealCars;
using ObjType = InitIdealCars::ObjType;
using PropType = GameHandler::PropType;

namespace {

// Read from the source tree, so the tests below pin the content of level_0.json itself: moving its
// cones or renaming its barrier fails them until the expected values here change too.
const std::string kExamplePath = std::string(CURB_SOURCE_DIR) + "/content/levels/level_0.json";

// Compares each axis on its own within 1e-4, because decimals such as 0.8 or -4.6 have no exact
// float form. A mismatch is reported with `what` and the test goes on, so one run shows each axis
// that is off.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

// Puts each error on its own indented line, to be streamed after a failed check. With no errors it
// returns an empty string, so it can be appended without a condition.
std::string AllErrors(const LevelFileResult& r) {
  std::string s;
  for (const std::string& e : r.errors) s += "\n  " + e;
  return s;
}

// The smallest valid level: only the required keys.
std::string Minimal(const std::string& extra = "") {
  // `extra` is pasted in just before the closing brace, so it has to bring its own leading comma,
  // as in `, "walls": []`. Without it the text is 83 bytes long and says level 3; the NUL byte
  // case and the size tests further down depend on that.
  return R"({"level": 3, "start": {"position": [0, 0.8, -12]}, "bay": {"position": [0, 0, 10]})" + extra + "}";
}

// Gives each test a folder of its own, named after the running test, so files written by one do
// not meet those of another. It must be called from inside a test, since gtest has no current test
// info outside one. Only the test's name is used, not its suite's, so tests of the same name in
// two suites would share a folder. The folder is left in place afterwards.
std::filesystem::path TempDir() {
  // Joined under gtest's own temporary directory; create_directories accepts a folder left by an
  // earlier run, and the files in it are simply overwritten.
  auto dir = std::filesystem::path(testing::TempDir()) /
             ("curb_level_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
  std::filesystem::create_directories(dir);
  return dir;
}

// Writes in binary mode so the file holds exactly text.size() bytes on every platform; the size
// limit tests count on that. The stream is a temporary that closes at the end of its statement, so
// the content is on disk before the path is returned.
std::string WriteFile(const std::filesystem::path& p, const std::string& text) {
  std::ofstream(p, std::ios::binary) << text;
  return p.string();
}

}  // namespace

// --- Parsing ---

TEST(LevelFile, ExampleParsesIntoTheRecord) {
  LevelFileResult r = LoadLevelFile(kExamplePath);
  // The fatal form of the check is needed here: the next lines dereference the optional, which
  // must not happen when parsing failed. The size checks below guard the indexing in the same way.
  ASSERT_TRUE(r.level.has_value()) << AllErrors(r);
  EXPECT_TRUE(r.errors.empty());
  const LevelData& d = *r.level;
  EXPECT_EQ(d.level, 0);
  EXPECT_EQ(d.name, "First bay");
  ExpectNear(d.start.position, {0, 0.8f, -12}, "start");
  ExpectNear(d.bay.position, {0, 0, 10}, "bay");
  ASSERT_EQ(d.parkedCars.size(), 1u);
  ExpectNear(d.parkedCars[0].position, {-4.6f, 0, 10}, "parked car");
  ASSERT_EQ(d.props.size(), 2u);
  EXPECT_EQ(d.props[0].type, PropType::Cone);
  ExpectNear(d.props[1].pose.position, {3, 0, 4}, "second cone");
  ASSERT_EQ(d.obstacles.size(), 1u);
  EXPECT_EQ(d.obstacles[0].name, "Barrier");
  EXPECT_TRUE(d.obstacles[0].fatal);
  ExpectNear(d.obstacles[0].size, {2, 1.2f, 0.6f}, "barrier size");
  ASSERT_EQ(d.walls.size(), 2u);
  ExpectNear(d.walls[1].position, {10, 1, 0}, "right wall");
  // The star and the finish are optionals of their own, so each is checked for presence before it
  // is read. The star is a bare position, while the finish also has a size.
  ASSERT_TRUE(d.star.has_value());
  ExpectNear(*d.star, {0, 1, -2}, "star");
  ASSERT_TRUE(d.finish.has_value());
  ExpectNear(d.finish->size, {8, 2, 1}, "finish size");
  ASSERT_EQ(d.solution.size(), 2u);
  EXPECT_FLOAT_EQ(d.solution[1].z, 10);
}

// A solution point has two spellings: a plain pair of x and z, or an object with the pair under
// "at" and a "reverse" flag. Both may be mixed in one list, and a plain pair counts as driven
// forwards.
TEST(LevelFile, SolutionPointsMayBeReachedBackingUp) {
  LevelFileResult r = ParseLevel(
      Minimal(R"(, "solution": [[0, -12], [0, 9], {"at": [5, 4], "reverse": true}, {"at": [9, 4], "reverse": false}])"),
      "rev.json");
  ASSERT_TRUE(r.level.has_value()) << AllErrors(r);
  const auto& sol = r.level->solution;
  // Four points in file order: the two pairs become entries 0 and 1, the objects entries 2 and 3.
  // Entry 3 says reverse false outright and must read the same as leaving the flag out.
  ASSERT_EQ(sol.size(), 4u);
  EXPECT_FALSE(sol[1].reverse);
  EXPECT_TRUE(sol[2].reverse);
  EXPECT_FLOAT_EQ(sol[2].x, 5);
  EXPECT_FALSE(sol[3].reverse);
}

TEST(LevelFile, OptionalKeysTakeTheirDefaults) {
  // The obstacle gives only its position and size, so that the defaults inside a list entry are
  // covered as well as those at the top level: the name becomes "Obstacle" and fatal becomes
  // false.
  LevelFileResult r = ParseLevel(Minimal(R"(, "obstacles": [{"position": [1, 2, 3], "size": [1, 1, 1]}])"), "min.json");
  ASSERT_TRUE(r.level.has_value()) << AllErrors(r);
  const LevelData& d = *r.level;
  EXPECT_EQ(d.level, 3);
  EXPECT_EQ(d.start.yaw, 0);
  EXPECT_TRUE(d.name.empty());
  EXPECT_TRUE(d.parkedCars.empty() && d.props.empty() && d.walls.empty() && d.solution.empty());
  EXPECT_FALSE(d.star.has_value());
  EXPECT_FALSE(d.finish.has_value());
  ASSERT_EQ(d.obstacles.size(), 1u);
  EXPECT_EQ(d.obstacles[0].name, "Obstacle");
  EXPECT_FALSE(d.obstacles[0].fatal);
}

TEST(LevelFile, EveryPropTypeNameIsRead) {
  // Turns each number into a type, asks PropTypeName for its text and sends that text back through
  // the parser, so the two directions must agree. The bounds are written out by hand: a type
  // numbered above 8 is not covered until the loop is widened. None must stay outside the range,
  // because the parser refuses it.
  for (int t = 1; t <= 8; ++t) {
    auto type = static_cast<PropType>(t);
    std::string name(content::PropTypeName(type));
    LevelFileResult r =
        ParseLevel(Minimal(R"(, "props": [{"type": ")" + name + R"(", "position": [1, 0, 2], "yaw": 45}])"), "p.json");
    ASSERT_TRUE(r.level.has_value()) << name << AllErrors(r);
    ASSERT_EQ(r.level->props.size(), 1u);
    EXPECT_EQ(r.level->props[0].type, type) << name;
    // The yaw is compared exactly, which works because 45 has an exact floating-point form.
    EXPECT_EQ(r.level->props[0].pose.yaw, 45) << name;
  }
}

TEST(LevelFile, LevelNumbersAtBothEndsAreAccepted) {
  // Both ends belong to the range. The error messages in the next test spell the same limits out
  // as 0 and 39, so changing the constants means changing those texts too.
  for (int level : {LevelData::kMinLevel, LevelData::kMaxLevel}) {
    std::string text = R"({"level": )" + std::to_string(level) +
                       R"(, "start": {"position": [0, 0, 0]}, "bay": {"position": [0, 0, 5]}})";
    LevelFileResult r = ParseLevel(text, "edge.json");
    ASSERT_TRUE(r.level.has_value()) << level << AllErrors(r);
    EXPECT_EQ(r.level->level, level);
  }
}

// One refused input. `what` only labels a failure, and `error` need only be the beginning of a
// message, so long tails such as the list of accepted keys can be left off.
struct BadCase {
  const char* what;
  std::string text;
  std::string error;  // the expected message, after "bad.json: "
};

TEST(LevelFile, MalformedInputsGiveASpecificError) {
  // Valid parts to combine with a broken one, so that a case about the level number, for example,
  // has nothing else wrong with it.
  const std::string start = R"("start": {"position": [0, 0, 0]})";
  const std::string bay = R"("bay": {"position": [0, 0, 5]})";
  // The large numbers each meet a different limit. 18446744073709551615 is the largest unsigned
  // 64-bit integer, and the value with twenty nines lies beyond it, so it is reported as 1e+20.
  // 1e38 fits a float but is past 10000 m; 1e39 fits a double but not a float; 1e400 does not even
  // fit a double. The NUL case appends its byte as a std::string, since a C string would end
  // there; it follows the 83 bytes of Minimal(), which makes it byte 84.
  const std::vector<BadCase> cases = {
      {"typo in a top-level key", Minimal(R"(, "parkedCar": [])"), "parkedCar: unknown key (expected one of:"},
      {"typo in a nested key", R"({"level": 1, "start": {"postion": [0, 0, 0]}, )" + bay + "}",
       "start.postion: unknown key (expected one of: position, yaw)"},
      {"missing start", R"({"level": 1, )" + bay + "}", "start: required key is missing"},
      {"missing bay", R"({"level": 1, )" + start + "}", "bay: required key is missing"},
      {"missing level", "{" + start + ", " + bay + "}", "level: required key is missing"},
      {"level above the range", R"({"level": 40, )" + start + ", " + bay + "}",
       "level: must be between 0 and 39, not 40"},
      {"level below the range", R"({"level": -1, )" + start + ", " + bay + "}",
       "level: must be between 0 and 39, not -1"},
      {"level far above any int", R"({"level": 18446744073709551615, )" + start + ", " + bay + "}",
       "level: must be between 0 and 39"},
      {"fractional level", R"({"level": 2.5, )" + start + ", " + bay + "}", "level: must be a whole number, not a fraction"},
      {"level as text", R"({"level": "3", )" + start + ", " + bay + "}", "level: must be a whole number, not string"},
      {"name not a string", Minimal(R"(, "name": 7)"), "name: must be a string, not number"},
      {"unknown prop type", Minimal(R"(, "props": [{"type": "Cnoe", "position": [0, 0, 0]}])"),
       "props[0].type: unknown prop type \"Cnoe\" (expected one of: Cone, Bump"},
      {"prop type None", Minimal(R"(, "props": [{"type": "None", "position": [0, 0, 0]}])"),
       "props[0].type: prop type None places nothing"},
      {"prop type in the wrong case", Minimal(R"(, "props": [{"type": "cone", "position": [0, 0, 0]}])"),
       "props[0].type: unknown prop type \"cone\""},
      {"prop without a type", Minimal(R"(, "props": [{"position": [0, 0, 0]}])"), "props[0].type: required key is missing"},
      {"prop not an object", Minimal(R"(, "props": ["Cone"])"), "props[0]: must be an object, not string"},
      {"props not a list", Minimal(R"(, "props": {"type": "Cone"})"), "props: must be an array, not object"},
      {"position of two numbers", R"({"level": 1, "start": {"position": [0, 0]}, )" + bay + "}",
       "start.position: must be an array of 3 numbers, not 2"},
      {"position not a list", R"({"level": 1, "start": {"position": 5}, )" + bay + "}",
       "start.position: must be an array of 3 numbers"},
      {"text inside a position", R"({"level": 1, "start": {"position": [0, "1", 0]}, )" + bay + "}",
       "start.position[1]: must be a number, not string"},
      {"number too large for a float", R"({"level": 1, "start": {"position": [0, 0, 1e39]}, )" + bay + "}",
       "start.position[2]: number is not finite"},
      {"coordinate far outside any level", R"({"level": 1, "start": {"position": [1e38, 0, 0]}, )" + bay + "}",
       "start.position[0]: must be within 10000 m of the level's origin, not 1e+38"},
      {"edge length far past any level", Minimal(R"(, "walls": [{"position": [0, 0, 0], "size": [1, 1, 20000.5]}])"),
       "walls[0].size[2]: must be within 10000 m"},
      {"solution point far away", Minimal(R"(, "solution": [[0, 0], [0, -12000]])"),
       "solution[1][1]: must be within 10000 m of the level's origin, not -12000"},
      {"level larger than any integer", R"({"level": 99999999999999999999, )" + start + ", " + bay + "}",
       "level: must be between 0 and 39, not 1e+20"},
      {"a NUL byte and more after it", Minimal() + std::string(1, '\0') + "\n{\"level\": 9}",
       "holds a NUL byte at line 1 (byte 84); a level file is plain text"},
      {"number too large for the reader", R"({"level": 1, "start": {"position": [0, 0, 1e400]}, )" + bay + "}",
       "number overflow"},
      {"yaw as text", R"({"level": 1, "start": {"position": [0, 0, 0], "yaw": "left"}, )" + bay + "}",
       "start.yaw: must be a number, not string"},
      {"wall without size", Minimal(R"(, "walls": [{"position": [0, 0, 0]}])"), "walls[0].size: required key is missing"},
      {"wall of zero thickness", Minimal(R"(, "walls": [{"position": [0, 0, 0], "size": [0, 2, 60]}])"),
       "walls[0].size: every edge length must be above zero"},
      {"wall with an obstacle's key", Minimal(R"(, "walls": [{"fatal": true, "position": [0, 0, 0], "size": [1, 1, 1]}])"),
       "walls[0].fatal: unknown key"},
      {"fatal not a flag", Minimal(R"(, "obstacles": [{"fatal": "yes", "position": [0, 0, 0], "size": [1, 1, 1]}])"),
       "obstacles[0].fatal: must be true or false, not string"},
      {"obstacle named like the star", Minimal(R"(, "obstacles": [{"name": "Star", "position": [0, 0, 0], "size": [1, 1, 1]}])"),
       "obstacles[0].name: \"Star\" is reserved"},
      {"obstacle named like the finish",
       Minimal(R"(, "obstacles": [{"name": "Finish Position", "position": [0, 0, 0], "size": [1, 1, 1]}])"),
       "obstacles[0].name: \"Finish Position\" is reserved"},
      {"obstacle name with a slash", Minimal(R"(, "obstacles": [{"name": "a/b", "position": [0, 0, 0], "size": [1, 1, 1]}])"),
       "obstacles[0].name: must not contain '/'"},
      {"empty obstacle name", Minimal(R"(, "obstacles": [{"name": "", "position": [0, 0, 0], "size": [1, 1, 1]}])"),
       "obstacles[0].name: must not be empty"},
      {"star without a position", Minimal(R"(, "star": {})"), "star.position: required key is missing"},
      {"finish without a size", Minimal(R"(, "finish": {"position": [0, 1, 45]})"), "finish.size: required key is missing"},
      {"solution of one point", Minimal(R"(, "solution": [[0, 0]])"), "solution: needs at least two points, not 1"},
      {"solution point with a height", Minimal(R"(, "solution": [[0, 0], [0, 1, 10]])"),
       "solution[1]: must be an array of 2 numbers, not 3"},
      {"reverse point without a place", Minimal(R"(, "solution": [[0, 0], {"reverse": true}])"),
       "solution[1].at: required key is missing"},
      {"reverse flag not a bool", Minimal(R"(, "solution": [[0, 0], {"at": [0, 1], "reverse": 1}])"),
       "solution[1].reverse: must be true or false, not number"},
      {"typo in a reverse point", Minimal(R"(, "solution": [[0, 0], {"at": [0, 1], "revrese": true}])"),
       "solution[1].revrese: unknown key"},
      {"repeated top-level key", Minimal(R"(, "level": 4)"), "level: key appears more than once"},
      {"repeated nested key", R"({"level": 1, "start": {"position": [0, 0, 0], "yaw": 0, "yaw": 90}, )" + bay + "}",
       "start.yaw: key appears more than once"},
      {"repeated key inside a list",
       Minimal(R"(, "props": [{"type": "Cone", "position": [0, 0, 0]}, {"type": "Bus", "type": "Cone", "position": [0, 0, 0]}])"),
       "props[1].type: key appears more than once"},
      {"syntax error on line 3", "{\n  \"level\": 1,\n  \"start\" {}\n}", "parse error at line 3, column"},
      {"trailing comma", Minimal(R"(, "walls": [],)"), "parse error at line 1"},
      {"text after the level", Minimal() + " {}", "parse error at line 1"},
      {"empty text", "", "parse error"},
      {"a list instead of a level", "[1, 2]", "the level must be a JSON object, not array"},
  };
  // Looks for the expected message among all the errors instead of demanding a single one, because
  // one mistake can cause two: "postion" is an unknown key and also leaves the required position
  // missing.
  for (const BadCase& c : cases) {
    LevelFileResult r = ParseLevel(c.text, "bad.json");
    EXPECT_FALSE(r.level.has_value()) << c.what;
    bool found = false;
    // rfind with position 0 can only match at the very start, so this is a test for a prefix. The
    // file name passed to ParseLevel has to lead the message.
    for (const std::string& e : r.errors) found = found || e.rfind("bad.json: " + c.error, 0) == 0;
    EXPECT_TRUE(found) << c.what << ": expected \"bad.json: " << c.error << "...\", got:" << AllErrors(r);
  }
}

TEST(LevelFile, EveryProblemInAFileIsReported) {
  // Three faults are written in the text and the fourth is an absence: there is no bay. All of
  // them must come out of a single call, so checking has to carry on past the first fault and past
  // a section that did not read.
  LevelFileResult r = ParseLevel(
      R"({"level": 99, "start": {"position": [0, 0]}, "props": [{"type": "Nope", "position": [0, 0, 0]}]})", "many.json");
  EXPECT_FALSE(r.level.has_value());
  EXPECT_EQ(r.errors.size(), 4u) << AllErrors(r);  // level, start.position, props[0].type, bay
}

TEST(LevelFile, DeeplyNestedTextIsAnErrorNotACrash) {
  // The brackets balance, so the text is well-formed JSON and only its depth is unusual. Reading
  // or freeing such a value by plain recursion could exhaust the stack. Which error comes back is
  // left open; it only has to carry the file name.
  const size_t depth = 20000;
  std::string text = R"({"level": 1, "name": )" + std::string(depth, '[') + std::string(depth, ']') + "}";
  LevelFileResult r = ParseLevel(text, "deep.json");
  EXPECT_FALSE(r.level.has_value());
  ASSERT_FALSE(r.errors.empty());
  EXPECT_EQ(r.errors[0].rfind("deep.json: ", 0), 0u) << r.errors[0];
}

// Repeated keys deep in the nesting: each is named by a path as long as the
// nesting is deep, so only the first ones are listed (with their paths cut
// to a readable length) and the rest counted. Reading stays linear: a file
// like this used to freeze the level load for many seconds.
TEST(LevelFile, ManyRepeatedKeysDeepDownAreCappedAndCounted) {
  // The innermost object sits under 20000 levels of "n" and holds "k" 2001 times: 2000 from the
  // loop and a last one without a comma. The first is legitimate, so there are 2000 repeats. The
  // whole text is about 156 KB.
  const size_t depth = 20000, repeats = 2000;
  std::string text = R"({"level": 1, "name": )";
  for (size_t i = 0; i < depth; ++i) text += R"({"n": )";
  text += "{";
  for (size_t i = 0; i < repeats; ++i) text += R"("k": 1, )";
  text += R"("k": 1})" + std::string(depth, '}') + "}";
  // Were the text over the size limit it would be refused before parsing, and none of the counting
  // below would be exercised.
  ASSERT_LT(text.size(), content::kMaxLevelFileBytes);

  LevelFileResult r = ParseLevel(text, "dups.json");
  EXPECT_FALSE(r.level.has_value());
  ASSERT_EQ(r.errors.size(), 26u) << "25 listed and one line counting the rest";
  // Stops one short of the end, because the last entry is the line that counts the rest and has no
  // path. An uncut path would run to some 40000 characters, two for each level, so the bound of
  // 200 proves the shortening.
  for (size_t i = 0; i + 1 < r.errors.size(); ++i) {
    EXPECT_LT(r.errors[i].size(), 200u) << r.errors[i].substr(0, 300);
    EXPECT_EQ(r.errors[i].rfind("dups.json: name.n.n.n", 0), 0u) << r.errors[i].substr(0, 300);
    // The cut keeps both ends of the path: where the trouble starts in the file, and the key that
    // is repeated.
    EXPECT_NE(r.errors[i].find("n.n...n.n"), std::string::npos) << "the middle is cut: " << r.errors[i];
    EXPECT_TRUE(r.errors[i].ends_with(".n.n.k: key appears more than once")) << r.errors[i];
  }
  // 2000 repeats, plus the name's type and the missing start and bay; 25
  // of the 2003 listed.
  EXPECT_EQ(r.errors.back(), "dups.json: and 1978 more error(s) not listed");
}

TEST(LevelFile, TextOverTheLimitIsRefusedUnparsed) {
  // A valid level followed by spaces, which JSON allows, so size is the only ground for refusing
  // it. The text is 83 bytes over the limit. Exactly one error shows that parsing was not
  // attempted as well.
  std::string text = Minimal() + std::string(content::kMaxLevelFileBytes, ' ');
  LevelFileResult r = ParseLevel(text, "huge.json");
  EXPECT_FALSE(r.level.has_value());
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_NE(r.errors[0].find("over the limit"), std::string::npos) << r.errors[0];
}

// --- Files on disk ---

TEST(LevelFile, AValidFileOnDiskLoads) {
  std::string path = WriteFile(TempDir() / "level_03.json", Minimal());
  LevelFileResult r = LoadLevelFile(path);
  ASSERT_TRUE(r.level.has_value()) << AllErrors(r);
  EXPECT_EQ(r.level->level, 3);
}

TEST(LevelFile, AFileJustAtTheLimitIsRead) {
  std::string text = Minimal();
  // Pads to exactly the limit, taking the level's own length off the number of spaces. The limit
  // is therefore inclusive: a size equal to it is read, and only a larger one is refused.
  text += std::string(content::kMaxLevelFileBytes - text.size(), ' ');
  LevelFileResult r = LoadLevelFile(WriteFile(TempDir() / "full.json", text));
  EXPECT_TRUE(r.level.has_value()) << AllErrors(r);
}

TEST(LevelFile, BadFilesGiveAnErrorNamingThem) {
  auto dir = TempDir();
  // `path` is used twice: it is what gets loaded, and it must also lead the error message. For the
  // empty path the message therefore begins with the colon.
  struct FileCase {
    const char* what;
    std::string path;
    std::string error;
  };
  std::vector<FileCase> cases = {
      {"missing file", (dir / "nothing_here.json").string(), "cannot read the level file"},
      {"a folder", dir.string(), "is not a regular file"},
      {"too big", WriteFile(dir / "big.json", Minimal() + std::string(content::kMaxLevelFileBytes, ' ')),
       "file is " + std::to_string(Minimal().size() + content::kMaxLevelFileBytes) + " bytes, over the limit"},
      {"malformed", WriteFile(dir / "broken.json", "{\"level\": 1,\n"), "parse error at line 2"},
      {"empty path", "", "cannot read the level file"},
  };
  // A device never ends; it must be refused, not read.
  if (std::filesystem::exists("/dev/zero")) cases.push_back({"a device", "/dev/zero", "is not a regular file"});
  for (const FileCase& c : cases) {
    LevelFileResult r = LoadLevelFile(c.path);
    EXPECT_FALSE(r.level.has_value()) << c.what;
    // Exactly one error is allowed, so a file that cannot be read must not also draw complaints
    // about missing keys. The check is fatal because the next line reads the first entry.
    ASSERT_EQ(r.errors.size(), 1u) << c.what << AllErrors(r);
    EXPECT_EQ(r.errors[0].rfind(c.path + ": " + c.error, 0), 0u) << c.what << ": " << r.errors[0];
  }
}

// --- Building the level root ---

namespace {

// A scene with a game handler and a "Levels" object for the built root to hang under. The pointers
// are null until Build has run, so a test calls it before touching them.
struct LevelScene : testing_support::SceneFixture {
  GameHandler* gh = nullptr;
  GameObject* holder = nullptr;
  content::LevelRoot built;

  // `templates` wires the handler with the real bay, parked car and prop
  // templates so markers can place them.
  void Build(const LevelData& d, bool templates = false) {
    // The order matters: LevelRoot::Build takes the handler by reference, so the handler must
    // exist, and have its templates when they are wanted, before the root is built. Tests that
    // only inspect the inactive root leave the templates out.
    StartScene([&](engine::Scene& s) {
      GameObject& h = s.CreateObject("GameHandler");
      h.setTag(std::string(GameHandler::kTag));
      gh = &h.AddComponent<GameHandler>();
      if (templates) {
        content::LevelTemplates t = content::LevelTemplates::Register(s.engine().resources());
        gh->parkingPlace = t.parkingPlace;
        gh->idealVehicle = t.idealVehicle;
        gh->props = t.props;
      }
      holder = &s.CreateObject("Levels");
      built = content::LevelRoot::Build(*holder, d, *gh);
    });
  }
};

// Uses EXPECT because gtest's fatal checks return without a value and cannot be used in a function
// that returns one. If the file fails to load, the failure is recorded and an empty record is
// handed back, so the caller never dereferences a missing level.
LevelData Example() {
  LevelFileResult r = LoadLevelFile(kExamplePath);
  EXPECT_TRUE(r.level.has_value()) << AllErrors(r);
  return r.level.value_or(LevelData{});
}

}  // namespace

TEST(LevelRoot, BuildsAnInactiveRootWithMarkers) {
  // Starts from the shipped level and changes the number, the start's yaw and the props, so that
  // the root's name, the turned start and the Bus marker can only have come from the record passed
  // in.
  LevelData d = Example();
  d.level = 7;
  d.start.yaw = 90;
  d.props.push_back({PropType::Bus, {{5, 0, 20}, 180}});
  LevelScene f;
  f.Build(d);
  ASSERT_NE(f.built.root, nullptr);
  GameObject& root = *f.built.root;
  EXPECT_EQ(root.name(), "Level 7");
  EXPECT_EQ(root.parent(), f.holder);
  // The root has to be built inactive, so that nothing in it acts until the level is shown;
  // ShownLevelPlacesWhatItsMarkersStandFor covers the moment of showing.
  EXPECT_FALSE(root.activeSelf());
  ExpectNear(root.transform().localPosition(), {0, 0, 0}, "root at the origin");

  struct Expected {
    const char* name;
    ObjType type;
    PropType prop;
    Vec3 at;
  };
  // Numbering starts at 1 and runs separately for each kind of prop: the Bus is third in the list
  // of props, yet it is "Bus Marker 1". Markers that are not props must carry PropType::None.
  const Expected markers[] = {
      {"Start Marker", ObjType::Player, PropType::None, {0, 0.8f, -12}},
      {"Bay Marker", ObjType::ParkingPlace, PropType::None, {0, 0, 10}},
      {"Parked Car Marker 1", ObjType::IdealVehicle, PropType::None, {-4.6f, 0, 10}},
      {"Cone Marker 1", ObjType::Propes, PropType::Cone, {-3, 0, 2}},
      {"Cone Marker 2", ObjType::Propes, PropType::Cone, {3, 0, 4}},
      {"Bus Marker 1", ObjType::Propes, PropType::Bus, {5, 0, 20}},
  };
  for (const Expected& e : markers) {
    GameObject* m = root.FindChild(e.name);
    ASSERT_NE(m, nullptr) << e.name;
    auto* init = m->GetComponent<InitIdealCars>();
    ASSERT_NE(init, nullptr) << e.name;
    EXPECT_EQ(init->objType, e.type) << e.name;
    EXPECT_EQ(init->propType, e.prop) << e.name;
    // Each marker must refer to the very handler given to Build, not merely to some handler.
    EXPECT_EQ(init->gameHandler.get(), f.gh) << e.name;
    ExpectNear(m->transform().localPosition(), e.at, e.name);
  }
  // `start` is the marker object itself and not a copy, so its transform gives the position and
  // yaw the level starts from.
  EXPECT_EQ(f.built.start, root.FindChild("Start Marker"));
  EXPECT_NEAR(f.built.start->transform().localEulerAngles().y, 90, 0.01f);
  EXPECT_NEAR(root.FindChild("Bus Marker 1")->transform().localEulerAngles().y, 180, 0.01f);
}

TEST(LevelRoot, BuildsWallsObstaclesStarAndFinish) {
  LevelData d = Example();
  // The shipped level has only a fatal obstacle. This adds one with fatal false, to show that the
  // flag decides whether a VehicleCollision is attached.
  d.obstacles.push_back({"Crate", false, {2, 0.5f, 30}, {1, 1, 1}});
  LevelScene f;
  f.Build(d);
  GameObject& root = *f.built.root;

  // The two flags separate three groups: walls and harmless obstacles are solid and do not react,
  // a fatal obstacle is solid and reacts, and the star and the finish are triggers that react.
  struct Box {
    const char* path;
    Vec3 at, size;
    bool trigger, reacts;  // reacts: has a VehicleCollision
  };
  // A slash in a path steps down to a child, which fits the parser's refusal of obstacle names
  // containing one. The record holds no size for the star, so its 1.2 m edges come from the
  // builder.
  const Box boxes[] = {
      {"Wall 1", {-10, 1, 0}, {0.5f, 2, 60}, false, false},
      {"Wall 2", {10, 1, 0}, {0.5f, 2, 60}, false, false},
      {"Barrier", {7, 0.6f, -4}, {2, 1.2f, 0.6f}, false, true},
      {"Crate", {2, 0.5f, 30}, {1, 1, 1}, false, false},
      {"Star Holder/Star", {0, 1, -2}, {1.2f, 1.2f, 1.2f}, true, true},
      {"Finish Position", {0, 1, 45}, {8, 2, 1}, true, true},
  };
  for (const Box& b : boxes) {
    GameObject* o = root.FindChild(b.path);
    ASSERT_NE(o, nullptr) << b.path;
    auto* box = o->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr) << b.path;
    EXPECT_EQ(box->isTrigger(), b.trigger) << b.path;
    // The size is read from the collider itself, in its own units, not from the object's scale.
    ExpectNear(box->size(), b.size, b.path);
    ExpectNear(o->transform().localPosition(), b.at, b.path);
    EXPECT_EQ(o->GetComponent<game::VehicleCollision>() != nullptr, b.reacts) << b.path;
    EXPECT_EQ(o->GetComponent<InitIdealCars>(), nullptr) << b.path;
  }
  // The sound source is on the holder, one level above the star's collider, and must not be set to
  // play on awake.
  auto* sound = root.FindChild("Star Holder")->GetComponent<engine::AudioSource>();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->playOnAwake());
}

TEST(LevelRoot, AMinimalLevelHasOnlyItsTwoMarkers) {
  LevelFileResult r = ParseLevel(Minimal(), "min.json");
  ASSERT_TRUE(r.level.has_value()) << AllErrors(r);
  LevelScene f;
  f.Build(*r.level);
  GameObject& root = *f.built.root;
  EXPECT_EQ(root.name(), "Level 3");
  // An exact count shows that absent parts leave no empty objects behind. The order is fixed as
  // well: the start marker first, then the bay marker.
  ASSERT_EQ(root.childCount(), 2u);
  EXPECT_EQ(root.child(0)->name(), "Start Marker");
  EXPECT_EQ(root.child(1)->name(), "Bay Marker");
  EXPECT_EQ(root.FindChild("Star Holder"), nullptr);
  EXPECT_EQ(root.FindChild("Finish Position"), nullptr);
}

TEST(LevelRoot, ShownLevelPlacesWhatItsMarkersStandFor) {
  LevelScene f;
  f.Build(Example(), true);
  GameObject& root = *f.built.root;
  // Counted after building but before the level is shown, so the difference below is purely what
  // the markers add.
  size_t rootsBefore = f.scene().roots().size();
  root.SetActive(true);
  // The check comes after a full frame, so the markers have had their chance to place things and
  // to be removed.
  f.Frames(1);
  // The bay, the parked car and both cones are placed and their markers gone.
  for (const char* marker : {"Bay Marker", "Parked Car Marker 1", "Cone Marker 1", "Cone Marker 2"})
    EXPECT_EQ(root.FindChild(marker), nullptr) << marker;
  // Placed objects become roots of the scene, not children of the level. Four are expected: one
  // bay, one parked car and two cones. The start marker adds none.
  EXPECT_EQ(f.scene().roots().size(), rootsBefore + 4);
  for (Vec3 at : {Vec3{0, 0, 10}, Vec3{-4.6f, 0, 10}, Vec3{-3, 0, 2}, Vec3{3, 0, 4}}) {
    bool placed = false;
    for (const auto& o : f.scene().roots()) {
      Vec3 p = o->transform().position();
      // Only x and z are compared, in world space, so the height at which a template stands does
      // not matter. Any root at the right spot counts, whatever its name.
      placed = placed || (std::fabs(p.x - at.x) < 1e-3f && std::fabs(p.z - at.z) < 1e-3f);
    }
    EXPECT_TRUE(placed) << "nothing placed at x=" << at.x << " z=" << at.z;
  }
}
