// The script runner's checks of where objects are: expect-position (world,
// metres), expect-angles (local Euler angles, degrees, as the engine
// reports them: 0..360) and expect-absent (nothing at the path, e.g. an
// object removed by the game). An axis written "_" is not checked (where
// a thing lands sideways after a crash is not the point).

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

bool ScriptRunner::ExpectPose(const ScriptLine& l, bool angles) {
  const auto& t = l.tokens;
  const std::string usage =
      std::string("expected: ") + (angles ? "expect-angles" : "expect-position") + " PATH X|_ Y|_ Z|_ [TOLERANCE]";
  if (t.size() != 5 && t.size() != 6) return Fail(usage);
  bool check[3];
  double wanted[3];
  for (int i = 0; i < 3; ++i) {
    const std::string& w = t[2 + static_cast<size_t>(i)].text;
    check[i] = w != "_";
    auto n = check[i] ? Number(w) : std::optional<double>(0);
    if (!n) return Fail(usage);
    wanted[i] = *n;
  }
  auto tol = t.size() == 6 ? Number(t[5].text) : std::optional<double>(angles ? 0.5 : 0.05);
  if (!tol || *tol < 0) return Fail(usage);
  engine::GameObject* o = ObjectAt(t[1].text);
  if (!o) return false;
  const engine::Vec3 want{static_cast<float>(wanted[0]), static_cast<float>(wanted[1]), static_cast<float>(wanted[2])};
  const engine::Vec3 have = angles ? o->transform().localEulerAngles() : o->transform().position();
  const float gaps[3] = {angles ? AngleGap(have.x, want.x) : std::fabs(have.x - want.x),
                         angles ? AngleGap(have.y, want.y) : std::fabs(have.y - want.y),
                         angles ? AngleGap(have.z, want.z) : std::fabs(have.z - want.z)};
  for (int i = 0; i < 3; ++i)
    if (check[i] && gaps[i] > *tol)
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
