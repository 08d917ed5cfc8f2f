// The ring course files: the shipped courses read, and mistakes are named
// with their file and line.

#include "content/RingCourseFile.h"

#include <gtest/gtest.h>

#include <filesystem>

using content::RingCourseFile;
using content::RingCourseResult;

namespace {

// Every line gets its own newline, so a failed check prints the whole error list one mistake to a
// line. An empty list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

TEST(RingCourseFile, TheShippedCoursesRead) {
  const size_t rings[] = {9, 10, 11};
  for (int n = 1; n <= 3; ++n) {
    SCOPED_TRACE(n);
    auto path = std::filesystem::path(CURB_SOURCE_DIR) / "content" / "rings" / ("ring_" + std::to_string(n) + ".json");
    RingCourseResult r = RingCourseFile::Load(path, n);
    // Must stay an ASSERT: the lines below dereference r.course, which is empty when the file is
    // refused.
    ASSERT_TRUE(r.course) << Joined(r.errors);
    EXPECT_EQ(r.course->number, n);
    EXPECT_EQ(r.course->name, "Ring Level " + std::to_string(n));
    // n counts from 1 and the array from 0, so course 3 is checked against rings[2], which is 11.
    // A change to a shipped course's ring count has to be matched in that array.
    EXPECT_EQ(r.course->rings.size(), rings[n - 1]);
    EXPECT_FLOAT_EQ(r.course->rings[0].y, 0);
  }
}

TEST(RingCourseFile, ACourseIsItsRingsOnTheGroundInOrder) {
  // Each pair is [x, z], so [1, -20] becomes x = 1 and z = -20. The last argument has to agree
  // with "ring": 2, since a differing number is itself a mistake.
  RingCourseResult r = RingCourseFile::Parse(R"({"ring": 2, "rings": [[1, -20], [0.5, 3], [-4, 12]]})", "ring_2.json", 2);
  ASSERT_TRUE(r.course) << Joined(r.errors);
  ASSERT_EQ(r.course->rings.size(), 3u);
  EXPECT_FLOAT_EQ(r.course->rings[0].x, 1);
  EXPECT_FLOAT_EQ(r.course->rings[0].z, -20);
  EXPECT_FLOAT_EQ(r.course->rings[2].x, -4);
  EXPECT_FLOAT_EQ(r.course->rings[2].z, 12);
}

struct Mistake {
  const char* what;
  const char* text;
  const char* message;  // with the file name and line
};

const Mistake kMistakes[] = {
    {"cut off", "{\"ring\": 1,\n \"rings\": [[0, 0],", "ring_1.json:2: parse error"},
    {"misspelt key", "{\"ring\": 1,\n \"ringz\": [[0, 0], [0, 20]]}", "ring_1.json:2: unknown key \"ringz\""},
    {"no rings", "{\"ring\": 1}", "ring_1.json:1: a ring course needs \"rings\""},
    {"one ring", "{\"ring\": 1,\n \"rings\": [[0, 0]]}", "ring_1.json:2: \"rings\": expected a list of 2 to 200"},
    {"a ring of three numbers", "{\"ring\": 1, \"rings\": [[0, 0],\n [0, 1, 20]]}", "ring_1.json:2: \"rings\": a ring centre is [x, z]"},
    {"text for a number", "{\"ring\": 1, \"rings\": [[0, 0],\n [\"a\", 20]]}", "ring_1.json:2: \"rings\": expected a number"},
    {"too far away", "{\"ring\": 1, \"rings\": [[0, 0],\n [0, 1e6]]}", "ring_1.json:2: \"rings\": 1e+06 is outside"},
    {"two rings in one place", "{\"ring\": 1, \"rings\": [[0, 0],\n [0, 0.5]]}", "ring_1.json:2: \"rings\": a ring must stand at least 1 m"},
    {"another course's number", "{\n\"ring\": 3, \"rings\": [[0, 0], [0, 20]]}", "ring_1.json:2: \"ring\": the file is named for course 1 but says 3"},
    {"a fraction for its number", "{\"ring\": 1.5, \"rings\": [[0, 0], [0, 20]]}", "ring_1.json:1: \"ring\": expected a whole number"},
};

TEST(RingCourseFile, EachMistakeIsNamedWithItsFileAndLine) {
  for (const Mistake& m : kMistakes) {
    SCOPED_TRACE(m.what);
    RingCourseResult r = RingCourseFile::Parse(m.text, "ring_1.json", 1);
    EXPECT_FALSE(r.course);
    std::string all = Joined(r.errors);
    // A substring match, so a message may stop before the full wording ends and other errors may
    // stand beside it.
    EXPECT_NE(all.find(m.message), std::string::npos) << all;
  }
}

TEST(RingCourseFile, AMissingFileIsAnErrorNotACrash) {
  RingCourseResult r = RingCourseFile::Load("/nonexistent/ring_4.json", 4);
  EXPECT_FALSE(r.course);
  ASSERT_EQ(r.errors.size(), 1u);
  EXPECT_EQ(r.errors[0], "ring_4.json:0: no such file");
}

}  // namespace
