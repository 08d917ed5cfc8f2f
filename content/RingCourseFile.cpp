/*
 * Turns a course's JSON text into a RingCourse, gathering problems in a JsonChecker rather than
 * stopping at the first. Load reads the file and hands its text to Parse, whose result holds a
 * course only when no error was recorded.
 */
#include "content/RingCourseFile.h"

#include "content/JsonChecker.h"

namespace content {

using engine::json::Value;

std::string RingCourseFile::SceneName(int number) { return "Ring Level " + std::to_string(number); }

RingCourseResult RingCourseFile::Parse(std::string_view text, std::string_view sourceName, int expectedNumber) {
  JsonChecker c{std::string(sourceName)};
  RingCourse course;
  std::optional<Value> doc = c.Parse(text);
  if (doc && c.Object(*doc, "a ring course", {"ring", "rings"})) {
    // A wrong number is recorded but does not end the parse, so mistakes in the ring list show up
    // in the same run.
    if (const Value* n = c.Required(*doc, "a ring course", "ring"); n && c.Read(*n, "ring", course.number)) {
      if (course.number < 1) c.Error(n->line, "\"ring\": a course number starts at 1");
      else if (expectedNumber > 0 && course.number != expectedNumber)
        c.Error(n->line, "\"ring\": the file is named for course " + std::to_string(expectedNumber) + " but says " +
                             std::to_string(course.number));
    }
    const Value* rings = c.Required(*doc, "a ring course", "rings");
    if (rings && (!rings->isArray() || rings->items.size() < 2 || rings->items.size() > kMaxRings)) {
      c.Error(rings->line, "\"rings\": expected a list of 2 to " + std::to_string(kMaxRings) + " ring centres [x, z]");
    } else if (rings) {
      for (const Value& r : rings->items) {
        float xz[2] = {};
        bool ok = r.isArray() && r.items.size() == 2;
        for (size_t i = 0; ok && i < 2; ++i) ok = c.Number(r.items[i], "rings", -10000, 10000, xz[i]);
        if (!ok) {
          if (!r.isArray() || r.items.size() != 2) c.Error(r.line, "\"rings\": a ring centre is [x, z] in metres");
          // A malformed centre is left out, so the next one is measured from the last centre kept:
          // with ring 2 malformed, ring 3 is compared with ring 1.
          continue;
        }
        engine::Vec3 at{xz[0], 0, xz[1]};
        if (!course.rings.empty() && (at - course.rings.back()).Length() < kMinSpacing)
          c.Error(r.line, "\"rings\": a ring must stand at least 1 m from the one before");
        // A centre that is too close is still added and becomes the next reference: x = 0, 0.5,
        // 1.2 gives two errors, for gaps of 0.5 and 0.7 m.
        course.rings.push_back(at);
      }
    }
  }
  course.name = SceneName(course.number);
  RingCourseResult out;
  out.errors = c.TakeErrors();
  if (out.errors.empty()) out.course = std::move(course);
  return out;
}

RingCourseResult RingCourseFile::Load(const std::filesystem::path& path, int expectedNumber) {
  JsonChecker c{path.filename().string()};
  std::optional<std::string> text = c.ReadText(path);
  if (!text) return {std::nullopt, c.TakeErrors()};
  return Parse(*text, path.filename().string(), expectedNumber);
}

}  // namespace content
