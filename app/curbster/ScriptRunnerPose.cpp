// The script runner's checks of where objects are: expect-position (world,
// metres), expect-angles (local Euler angles, degrees, as the engine
// reports them: 0..360) and expect-absent (nothing at the path, e.g. an
// object removed by the game).

#include <cmath>
#include <cstdio>

#include "app/curbster/ScriptRunner.h"
#include "app/curbster/ScriptText.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace curbster {

using namespace script_text;

namespace {

std::string Show(engine::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.3f, %.3f, %.3f)", v.x, v.y, v.z);
  return buf;
}

// Angles compare the short way round: 359.99 is 0.01 from 0.
float AngleGap(float a, float b) {
  float d = std::fmod(std::fabs(a - b), 360.f);
  return d > 180 ? 360 - d : d;
}

}  // namespace

bool ScriptRunner::CmdExpectPose(const ScriptLine& l, bool angles) {
  const auto& t = l.tokens;
  const std::string usage = std::string("expected: ") + (angles ? "expect-angles" : "expect-position") + " PATH X Y Z [TOLERANCE]";
  if (t.size() != 5 && t.size() != 6) return Fail(usage);
  auto x = Number(t[2].text), y = Number(t[3].text), z = Number(t[4].text);
  auto tol = t.size() == 6 ? Number(t[5].text) : std::optional<double>(angles ? 0.5 : 0.05);
  if (!x || !y || !z || !tol || *tol < 0) return Fail(usage);
  engine::GameObject* o = ObjectAt(t[1].text);
  if (!o) return false;
  const engine::Vec3 want{static_cast<float>(*x), static_cast<float>(*y), static_cast<float>(*z)};
  const engine::Vec3 have = angles ? o->transform().localEulerAngles() : o->transform().position();
  const float gaps[3] = {angles ? AngleGap(have.x, want.x) : std::fabs(have.x - want.x),
                         angles ? AngleGap(have.y, want.y) : std::fabs(have.y - want.y),
                         angles ? AngleGap(have.z, want.z) : std::fabs(have.z - want.z)};
  for (float g : gaps)
    if (g > *tol)
      return Fail("expected " + Quote(t[1].text) + (angles ? " at angles " : " at ") + Show(want) + " within " +
                  t.back().text + ", found " + Show(have));
  return true;
}

bool ScriptRunner::CmdExpectAbsent(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: expect-absent PATH");
  if (app_.engine().FindPath(l.tokens[1].text))
    return Fail("expected nothing at " + Quote(l.tokens[1].text) + ", found an object");
  return true;
}

}  // namespace curbster
