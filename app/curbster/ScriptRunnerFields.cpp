// The runner's field commands: set-field and expect-field, through the same
// field tables the scene files are read with.

#include "app/curbster/ScriptRunner.h"
#include "app/curbster/ScriptText.h"
#include "platform/core/FieldTable.h"
#include "platform/scene/FieldAccess.h"

namespace curbster {

using namespace script_text;

namespace {
// As `expect` does for stored numbers.
constexpr double kFieldTolerance = 1e-4;
}  // namespace

bool ScriptRunner::CmdSetField(const ScriptLine& l) {
  const auto& t = l.tokens;
  if (t.size() != 4) return Fail("expected: set-field PATH CLASS.FIELD VALUE");
  engine::GameObject* o = ObjectAt(t[1].text);
  if (!o) return false;
  // A null field means the address did not resolve, and at.error then carries the reason that is
  // reported.
  engine::FieldAddress at = engine::FindField(*o, t[2].text);
  if (!at.field) return Fail(at.error);
  // SetField answers with a message, and an empty one means the value was taken. The address is
  // put in front because the message is reported on its own.
  std::string e = engine::SetField(app_.engine(), *o, at, engine::LooseValue(t[3].text));
  if (!e.empty()) return Fail(t[2].text + ": " + e);
  return true;
}

bool ScriptRunner::CmdExpectField(const ScriptLine& l) {
  const auto& t = l.tokens;
  if (t.size() != 4) return Fail("expected: expect-field PATH CLASS.FIELD VALUE");
  engine::GameObject* o = ObjectAt(t[1].text);
  if (!o) return false;
  engine::FieldAddress at = engine::FindField(*o, t[2].text);
  if (!at.field) return Fail(at.error);
  // The field's own write function turns the current value into JSON, so both sides are compared
  // in the same form. The tolerance is there for floats: 0.1 held as a float is about 0.1000000015
  // and should still match 0.1.
  engine::json::Value have = at.field->write(*at.component);
  engine::json::Value want = engine::LooseValue(t[3].text);
  if (!engine::NearlyEqual(have, want, kFieldTolerance))
    return Fail("expected " + t[2].text + " of " + Quote(t[1].text) + " to be " + engine::json::Write(want) +
                ", found " + engine::json::Write(have));
  return true;
}

}  // namespace curbster
