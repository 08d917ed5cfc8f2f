// The script runner's checks and dumps: expect, expect-scene,
// expect-active/inactive, expect-text, expect-interactable/not-interactable,
// expect-color, expect-glow, expect-near, expect-log, expect-no-log and dump.

#include <cmath>
#include <cstdio>
#include <ostream>

#include "app/curbster/ScriptRunner.h"
#include "app/curbster/ScriptText.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace curbster {

using namespace script_text;

// The type of the stored entry picks the comparison: text must match exactly, while int and float
// entries are compared as numbers. KEY has to be present unless the bare word absent is asked for.
bool ScriptRunner::CmdExpect(const ScriptLine& l) {
  const auto& t = l.tokens;
  if (t.size() != 4 || t[2].text != "==") return Fail("expected: expect KEY == VALUE");
  const std::string& key = t[1].text;
  const Token& want = t[3];
  // Holds a copy of the entry and stays empty when no key matches, which is how the checks below
  // tell a missing key from one with an empty value.
  std::optional<engine::StoreEntry> have;
  for (auto& e : app_.store().Entries())
    if (e.key == key) have = e;
  auto describe = [&]() -> std::string {
    if (!have) return "absent";
    return std::string(TypeWord(have->type)) + " " +
           (have->type == engine::ValueType::String ? Quote(have->value) : have->value);
  };
  // Only the unquoted word tests for a missing key. Written as "absent" in quotes, it is compared
  // with the stored value like other text.
  if (!want.quoted && want.text == "absent") {
    if (have) return Fail("expected " + key + " absent, found " + describe());
    return true;
  }
  if (!have) return Fail("expected " + key + " == " + want.text + ", found absent");
  // Quotes are optional on the wanted side for text entries: a stored text 5 matches both 5 and
  // "5".
  if (have->type == engine::ValueType::String) {
    if (have->value != want.text) return Fail("expected " + key + " == " + Quote(want.text) + ", found " + describe());
    return true;
  }
  // A quoted value gives no number on purpose, so an int 3 does not match "3". Unquoted, int 2
  // matches 2.0, and a float may differ by up to 1e-4, which absorbs rounding in its stored text.
  auto w = want.quoted ? std::nullopt : Number(want.text);
  auto h = Number(have->value);
  if (!w || !h || std::fabs(*w - *h) > 1e-4)
    return Fail("expected " + key + " == " + want.text + ", found " + describe());
  return true;
}

bool ScriptRunner::CmdExpectScene(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: expect-scene INDEX|NAME");
  int index = 0;
  if (!ResolveScene(l.tokens[1], index)) return false;
  auto& active = app_.engine().scenes().active();
  // The build index decides, so a scene given by name is first turned into its index by
  // ResolveScene. The names serve only the message.
  if (active.buildIndex() != index)
    return Fail("expected scene " + std::to_string(index) + " (" + *app_.engine().scenes().NameOf(index) +
                "), found scene " + std::to_string(active.buildIndex()) + " (" + active.name() + ")");
  return true;
}

// Shared by expect-active and expect-inactive. It tests the state that takes the parents into
// account, so an object whose own flag is on still counts as inactive under a parent that is off.
bool ScriptRunner::ExpectActive(const ScriptLine& l, bool wantActive) {
  if (l.tokens.size() != 2) return Fail(std::string("expected: ") + (wantActive ? "expect-active" : "expect-inactive") + " PATH");
  engine::GameObject* o = ObjectAt(l.tokens[1].text);
  if (!o) return false;
  bool active = o->activeInHierarchy();
  if (active != wantActive)
    return Fail("expected " + Quote(l.tokens[1].text) + (wantActive ? " active" : " inactive") + ", found " +
                (active ? "active" : o->activeSelf() ? "inactive (a parent is inactive)" : "inactive"));
  return true;
}

bool ScriptRunner::CmdExpectText(const ScriptLine& l) {
  if (l.tokens.size() != 3) return Fail("expected: expect-text PATH TEXT");
  engine::GameObject* o = ObjectAt(l.tokens[1].text);
  if (!o) return false;
  // A button's label sits on a child: the first text in the subtree counts.
  auto* text = o->GetComponentInChildren<engine::Text>(true);
  // A text component with an empty string is not this case: it goes on to the comparison and
  // matches a wanted "".
  if (!text) return Fail(Quote(l.tokens[1].text) + " shows no text");
  if (text->text() != l.tokens[2].text)
    return Fail("expected text " + Quote(l.tokens[2].text) + ", found " + Quote(text->text()));
  return true;
}

// Unlike expect-text, this asks for the control on the named object itself, so PATH must lead to
// the control and not to a panel around it.
bool ScriptRunner::ExpectInteractable(const ScriptLine& l, bool want) {
  const char* name = want ? "expect-interactable" : "expect-not-interactable";
  if (l.tokens.size() != 2) return Fail(std::string("expected: ") + name + " PATH");
  engine::GameObject* o = ObjectAt(l.tokens[1].text);
  if (!o) return false;
  auto* control = o->GetComponent<engine::Selectable>();
  if (!control) return Fail(Quote(l.tokens[1].text) + " is not a control");
  // The flag the control shows (greyed out or not), whether or not its panel is open.
  if (control->interactable() != want)
    return Fail("expected " + Quote(l.tokens[1].text) + (want ? " interactable" : " not interactable") + ", found " +
                (want ? "not interactable" : "interactable"));
  return true;
}

namespace {

// Checks the "R G B [A]" after the path (alpha 1 when left out) against
// `have`, within half a step of 8-bit colour: what a designer can tell
// apart. Empty when they match, else what to report.
std::string ColourCheck(const std::vector<Token>& t, const char* command, const char* what, bool withAlpha,
                        engine::Color have) {
  // Five tokens are the command, the path and three channels; a sixth is accepted only when the
  // command compares alpha. The check also keeps the index into want below within its four slots,
  // as callers have only made sure of the path.
  if (t.size() != 5 && !(withAlpha && t.size() == 6))
    return std::string("expected: ") + command + " PATH R G B" + (withAlpha ? " [A]" : "") + " (0..1 each)";
  float want[4] = {0, 0, 0, 1};
  std::string wanted;
  for (size_t i = 2; i < t.size(); ++i) {
    auto v = Number(t[i].text);
    if (!v) return "expected a number, found " + Quote(t[i].text);
    want[i - 2] = static_cast<float>(*v);
    wanted += (i > 2 ? " " : "") + t[i].text;
  }
  const float found[4] = {have.r, have.g, have.b, have.a};
  // The limit is about 0.00196 a channel: for a wanted 0.5, a found 0.501 passes and 0.503 does
  // not. Alpha is compared even when the script left it out, against the 1 that want starts with.
  for (int i = 0; i < 4; ++i)
    if (std::fabs(found[i] - want[i]) > 0.5f / 255.f) {
      char text[96];
      std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", found[0], found[1], found[2], found[3]);
      return std::string("expected ") + what + " " + wanted + " on " + Quote(t[1].text) + ", found " + text;
    }
  return {};
}

}  // namespace

bool ScriptRunner::CmdExpectColor(const ScriptLine& l) {
  // The object is looked up before the channels are counted, so a null here means either that the
  // path is missing from the command or that the lookup failed.
  engine::GameObject* o = l.tokens.size() >= 2 ? ObjectAt(l.tokens[1].text) : nullptr;
  // An empty error_ means no lookup has reported anything, so the usage text is given; otherwise
  // the message already there is kept rather than overwritten.
  if (!o) return error_.empty() ? Fail("expected: expect-color PATH R G B [A] (0..1 each)") : false;
  auto* g = o->GetComponent<engine::Graphic>();
  if (!g) return Fail(Quote(l.tokens[1].text) + " has no image or text");
  std::string why = ColourCheck(l.tokens, "expect-color", "colour", true, g->color());
  // An empty string from ColourCheck means a match and ends the expression with true; otherwise
  // the result of Fail is returned.
  return why.empty() || Fail(why);
}

// The light a lamp or a lit part gives off is its mesh's emission; the
// alpha of an emission means nothing, so it is not compared.
bool ScriptRunner::CmdExpectGlow(const ScriptLine& l) {
  engine::GameObject* o = l.tokens.size() >= 2 ? ObjectAt(l.tokens[1].text) : nullptr;
  if (!o) return error_.empty() ? Fail("expected: expect-glow PATH R G B (0..1 each)") : false;
  auto* mesh = o->GetComponent<engine::MeshRenderer>();
  if (!mesh) return Fail(Quote(l.tokens[1].text) + " has no mesh");
  // A copy, so that changing the alpha for the comparison leaves the material as the game set it.
  engine::Color glow = mesh->material.emission;
  // ColourCheck compares four channels and expects alpha 1 when none is written, so this makes the
  // fourth one always agree.
  glow.a = 1;
  std::string why = ColourCheck(l.tokens, "expect-glow", "glow", false, glow);
  return why.empty() || Fail(why);
}

bool ScriptRunner::CmdExpectNear(const ScriptLine& l) {
  const auto& t = l.tokens;
  // A wrong word count and an unreadable number both end up as an empty optional, so one test
  // covers them. Zero is allowed and asks for the very same position.
  auto metres = t.size() == 4 ? Number(t[3].text) : std::nullopt;
  if (!metres || *metres < 0) return Fail("expected: expect-near PATH OTHER-PATH METRES");
  engine::GameObject* a = ObjectAt(t[1].text);
  if (!a) return false;
  engine::GameObject* b = ObjectAt(t[2].text);
  if (!b) return false;
  engine::Vec3 pa = a->transform().position(), pb = b->transform().position();
  // Measured between the two transform positions, so the size of the objects does not count. A
  // distance equal to METRES still passes.
  double d = engine::Distance(pa, pb);
  if (d > *metres) {
    char found[160];
    std::snprintf(found, sizeof found, "%.2f m apart (%.2f %.2f %.2f and %.2f %.2f %.2f)", d, pa.x, pa.y, pa.z, pb.x,
                  pb.y, pb.z);
    return Fail("expected " + Quote(t[1].text) + " within " + t[3].text + " m of " + Quote(t[2].text) + ", found " + found);
  }
  return true;
}

bool ScriptRunner::CmdExpectLog(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: expect-log TEXT");
  // logStart_ is where the search begins, which keeps lines logged before the script from
  // satisfying the check.
  if (!app_.engine().log().Contains(l.tokens[1].text, logStart_))
    return Fail("expected a log line containing " + Quote(l.tokens[1].text) + ", found none since the script began");
  return true;
}

bool ScriptRunner::CmdExpectNoLog(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: expect-no-log TEXT");
  // Covers only what has been logged up to this command. A line that appears later in the run is
  // not noticed, so the check belongs after the steps it is meant to watch.
  if (app_.engine().log().Contains(l.tokens[1].text, logStart_))
    return Fail("expected no log line containing " + Quote(l.tokens[1].text) + ", found one since the script began");
  return true;
}

bool ScriptRunner::CmdDump(const ScriptLine& l) {
  // With a wrong number of words this matches none of the three names, so that mistake and an
  // unknown name both end at the usage message.
  const std::string what = l.tokens.size() == 2 ? l.tokens[1].text : "";
  if (what == "prefs") {
    for (auto& e : app_.store().Entries())
      out_ << e.key << " = " << TypeWord(e.type) << " "
           << (e.type == engine::ValueType::String ? Quote(e.value) : e.value) << "\n";
  } else if (what == "scene") {
    out_ << "scene " << app_.engine().scenes().active().buildIndex() << " " << Quote(app_.engine().scenes().active().name()) << "\n";
    auto print = [&](engine::GameObject& o) {
      int depth = 0;
      // Counts the parents up to the root to indent the line: a root object gets 2 spaces, its
      // child 4 and a grandchild 6.
      for (auto* p = o.parent(); p; p = p->parent()) ++depth;
      out_ << std::string(static_cast<size_t>(depth) * 2 + 2, ' ') << o.name();
      if (!o.activeSelf()) out_ << " [inactive]";
      if (o.tag() != "Untagged") out_ << " tag=" << o.tag();
      for (const auto& c : o.components()) out_ << " <" << c->typeName() << ">";
      out_ << "\n";
      return true;
    };
    app_.engine().scenes().active().ForEach(print);
    out_ << "surviving scene loads:\n";
    app_.engine().scenes().persistent().ForEach(print);
  } else if (what == "log") {
    auto& log = app_.engine().log();
    // Starts at the oldest line the log reports rather than at logStart_, so lines from before the
    // script are printed too, unlike what expect-log searches.
    for (uint64_t i = log.begin(); i < log.end(); ++i) out_ << (log.at(i)->error ? "ERROR: " : "") << log.at(i)->text << "\n";
  } else {
    return Fail("expected: dump prefs|scene|log");
  }
  // Pushes the dump out at once, so it is not left in the buffer if a later command stops the
  // process abruptly.
  out_.flush();
  return true;
}

}  // namespace curbster
