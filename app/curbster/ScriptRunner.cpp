#include "app/curbster/ScriptRunner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "game/ui/MobileInput.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTester.h"

namespace curbster {

namespace {

std::optional<double> Number(const std::string& s) {
  if (s.empty()) return std::nullopt;
  char* end = nullptr;
  double v = std::strtod(s.c_str(), &end);
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> Integer(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// "Class.Operation" with identifier characters on both sides.
bool IsClassOp(const std::string& s) {
  size_t dot = s.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == s.size() || s.find('.', dot + 1) != std::string::npos)
    return false;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    bool ident = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (i != dot && !ident) return false;
  }
  return !(s[0] >= '0' && s[0] <= '9');
}

std::string Quote(const std::string& s) { return "\"" + s + "\""; }

// The script's own words for the stored types.
const char* TypeWord(engine::ValueType t) {
  switch (t) {
    case engine::ValueType::Int: return "int";
    case engine::ValueType::Float: return "float";
    case engine::ValueType::String: return "text";
  }
  return "?";
}

}  // namespace

ScriptRunner::ScriptRunner(GameApp& app, std::ostream& out, std::ostream& err) : app_(app), out_(out), err_(err) {}

int ScriptRunner::Run(const Script& script, const std::string& scriptName) {
  logStart_ = app_.engine().log().end();
  for (const ScriptLine& line : script.lines) {
    error_.clear();
    if (!Exec(line)) {
      err_ << scriptName << ":" << line.number << ": " << line.source << "\n  " << error_ << "\n";
      return 1;
    }
    if (quit_ || app_.engine().quitRequested()) break;
  }
  return 0;
}

bool ScriptRunner::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

int64_t ScriptRunner::FramesFor(double seconds) const {
  return static_cast<int64_t>(std::ceil(seconds / GameApp::kFrameSeconds - 1e-6));
}

void ScriptRunner::RunFrames(int64_t n) {
  for (int64_t i = 0; i < n && !app_.engine().quitRequested(); ++i) app_.Frame();
}

bool ScriptRunner::Exec(const ScriptLine& l) {
  const std::string& cmd = l.tokens[0].text;
  if (cmd == "frames") return CmdFrames(l);
  if (cmd == "wait") return CmdWait(l);
  if (cmd == "wait-scene") return CmdWaitScene(l);
  if (cmd == "load-scene") return CmdLoadScene(l);
  if (cmd == "press") return CmdPress(l);
  if (cmd == "call") return CmdCall(l);
  if (cmd == "slider") return CmdSlider(l);
  if (cmd == "set") return CmdSet(l);
  if (cmd == "expect") return CmdExpect(l);
  if (cmd == "expect-scene") return CmdExpectScene(l);
  if (cmd == "expect-active") return CmdExpectActive(l, true);
  if (cmd == "expect-inactive") return CmdExpectActive(l, false);
  if (cmd == "expect-text") return CmdExpectText(l);
  if (cmd == "expect-log") return CmdExpectLog(l);
  if (cmd == "dump") return CmdDump(l);
  if (cmd == "quit") {
    quit_ = true;
    return true;
  }
  if (cmd == "key") return CmdKey(l);
  if (cmd == "drive") return CmdDrive(l);
  if (cmd == "autopilot" || cmd == "screenshot")
    return Fail("command '" + cmd + "' needs the level solutions or the renderer, which this build does not have yet");
  return Fail("unknown command '" + cmd + "'");
}

bool ScriptRunner::CmdFrames(const ScriptLine& l) {
  auto n = l.tokens.size() == 2 ? Integer(l.tokens[1].text) : std::nullopt;
  if (!n || *n < 0) return Fail("expected: frames N (a whole number of frames, 0 or more)");
  RunFrames(*n);
  return true;
}

bool ScriptRunner::CmdWait(const ScriptLine& l) {
  auto s = l.tokens.size() == 2 ? Number(l.tokens[1].text) : std::nullopt;
  if (!s || *s < 0) return Fail("expected: wait SECONDS (0 or more)");
  RunFrames(FramesFor(*s));
  return true;
}

bool ScriptRunner::ResolveScene(const Token& t, int& index) {
  auto& scenes = app_.engine().scenes();
  if (auto n = t.quoted ? std::nullopt : Integer(t.text)) {
    if (!scenes.NameOf(*n)) return Fail("no scene with index " + t.text + " (the list has " + std::to_string(scenes.count()) + ")");
    index = *n;
    return true;
  }
  index = scenes.IndexOf(t.text);
  if (index < 0) return Fail("no scene named " + Quote(t.text));
  return true;
}

bool ScriptRunner::CmdWaitScene(const ScriptLine& l) {
  if (l.tokens.size() < 2 || l.tokens.size() > 3) return Fail("expected: wait-scene INDEX|NAME [SECONDS]");
  int index = 0;
  if (!ResolveScene(l.tokens[1], index)) return false;
  double limit = kWaitSceneLimitSeconds;
  if (l.tokens.size() == 3) {
    auto s = Number(l.tokens[2].text);
    if (!s || *s < 0) return Fail("the time limit must be a number of seconds, found " + Quote(l.tokens[2].text));
    limit = *s;
  }
  auto& scenes = app_.engine().scenes();
  for (int64_t i = 0, n = FramesFor(limit); scenes.active().buildIndex() != index; ++i) {
    if (i >= n || app_.engine().quitRequested())
      return Fail("expected scene " + std::to_string(index) + " (" + *scenes.NameOf(index) + ") within " +
                  l.tokens.back().text + " s, found scene " + std::to_string(scenes.active().buildIndex()) +
                  " (" + scenes.active().name() + ")");
    app_.Frame();
  }
  return true;
}

bool ScriptRunner::CmdLoadScene(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: load-scene INDEX|NAME");
  int index = 0;
  if (!ResolveScene(l.tokens[1], index)) return false;
  app_.engine().scenes().Load(index);
  app_.Frame();  // the load takes effect at the end of this frame
  return true;
}

engine::GameObject* ScriptRunner::ObjectAt(const std::string& path) {
  engine::GameObject* o = app_.engine().FindPath(path);
  if (!o) Fail("no object at path " + Quote(path) + " in scene '" + app_.engine().scenes().active().name() + "'");
  return o;
}

bool ScriptRunner::CmdPress(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: press PATH");
  engine::GameObject* o = ObjectAt(l.tokens[1].text);
  if (!o) return false;
  engine::UiHitTester tester(app_.engine());
  engine::PressResult r = tester.Press(*o);
  if (!r.pressed()) return Fail("cannot press " + Quote(l.tokens[1].text) + ": " + r.message);
  return true;
}

engine::Behaviour* ScriptRunner::FindBehaviour(std::string_view className) {
  engine::Behaviour* active = nullptr;
  engine::Behaviour* inactive = nullptr;
  app_.engine().ForEachObject([&](engine::GameObject& o) {
    for (const auto& c : o.components()) {
      auto* b = dynamic_cast<engine::Behaviour*>(c.get());
      if (!b || b->typeName() != className) continue;
      if (o.activeInHierarchy()) {
        active = b;
        return false;
      }
      if (!inactive) inactive = b;
    }
    return true;
  });
  return active ? active : inactive;
}

bool ScriptRunner::CmdCall(const ScriptLine& l) {
  const auto& t = l.tokens;
  bool withPath = t.size() >= 3 && IsClassOp(t[2].text) && !IsClassOp(t[1].text);
  size_t opAt = withPath ? 2 : 1;
  if (t.size() < opAt + 1 || t.size() > opAt + 2 || !IsClassOp(t[opAt].text))
    return Fail("expected: call CLASS.OPERATION [ARG] or call PATH CLASS.OPERATION [ARG]");
  const std::string& classOp = t[opAt].text;
  std::string cls = classOp.substr(0, classOp.find('.'));
  std::string op = classOp.substr(classOp.find('.') + 1);
  engine::Behaviour* target = nullptr;
  if (withPath) {
    engine::GameObject* o = ObjectAt(t[1].text);
    if (!o) return false;
    for (const auto& c : o->components())
      if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()); b && b->typeName() == cls) {
        target = b;
        break;
      }
    if (!target) return Fail("no behaviour " + cls + " on " + Quote(t[1].text));
  } else {
    target = FindBehaviour(cls);
    if (!target) return Fail("no behaviour of class " + cls + " in the scene");
  }
  engine::OpArg arg;
  if (t.size() == opAt + 2) {
    const engine::OperationTable* table = target->operations();
    const engine::Operation* o = table ? table->Resolve(op, engine::OpArg(t[opAt + 1].text)) : nullptr;
    if (o && o->param == engine::ParamType::None)
      return Fail(cls + "." + op + " takes no argument, found " + Quote(t[opAt + 1].text));
    arg = t[opAt + 1].text;
  }
  switch (target->Call(op, arg)) {
    case engine::CallResult::Ok: return true;
    case engine::CallResult::NoSuchOperation: return Fail(cls + " has no operation named " + Quote(op));
    case engine::CallResult::BadArgument: {
      const engine::Operation* o = target->operations()->Resolve(op, arg);
      return Fail(cls + "." + op + " takes " + std::string(engine::ParamTypeName(o->param)) + ", found " +
                  (t.size() == opAt + 2 ? Quote(t[opAt + 1].text) : std::string("no argument")));
    }
  }
  return true;
}

bool ScriptRunner::CmdSlider(const ScriptLine& l) {
  auto v = l.tokens.size() == 3 ? Number(l.tokens[2].text) : std::nullopt;
  if (!v) return Fail("expected: slider PATH VALUE");
  engine::GameObject* o = ObjectAt(l.tokens[1].text);
  if (!o) return false;
  auto* s = o->GetComponent<engine::Slider>();
  if (!s) return Fail(Quote(l.tokens[1].text) + " is not a slider");
  if (!o->activeInHierarchy() || !s->interactable()) return Fail(Quote(l.tokens[1].text) + " is inactive or not interactable");
  s->SetValue(static_cast<float>(*v));
  return true;
}

bool ScriptRunner::CmdKey(const ScriptLine& l) {
  auto secs = l.tokens.size() == 3 ? Number(l.tokens[2].text) : std::nullopt;
  if (!secs || *secs < 0) return Fail("expected: key NAME SECONDS");
  auto key = engine::KeyFromName(l.tokens[1].text);
  if (!key)
    return Fail("unknown key " + Quote(l.tokens[1].text) +
                " (escape, up, down, left, right, space, shift, 1, 2, 3, r, c, k, w, a, s, d)");
  engine::Keyboard& keys = app_.keyboard();
  keys.SetHeld(*key, true);
  RunFrames(std::max<int64_t>(1, FramesFor(*secs)));
  keys.SetHeld(*key, false);
  app_.Frame();  // the release reaches the game
  return true;
}

bool ScriptRunner::CmdDrive(const ScriptLine& l) {
  const auto& t = l.tokens;
  const char* usage = "expected: drive THROTTLE STEER drive|park|reverse SECONDS";
  if (t.size() != 5) return Fail(usage);
  auto throttle = Number(t[1].text), steer = Number(t[2].text), secs = Number(t[4].text);
  if (!throttle || !steer || !secs || *secs < 0) return Fail(usage);
  int gear = t[3].text == "drive" ? 0 : t[3].text == "park" ? 1 : t[3].text == "reverse" ? 2 : -1;
  if (gear < 0) return Fail("the gear is drive, park or reverse, found " + Quote(t[3].text));
  auto* controls = dynamic_cast<game::MobileInput*>(FindBehaviour("MobileInput"));
  if (!controls || !controls->gameObject().activeInHierarchy())
    return Fail("no active driving controls in scene '" + app_.engine().scenes().active().name() + "'");
  // The same controls a player uses: the selector, the throttle slider, the wheel.
  if (controls->gearBox) controls->gearBox->SetValue(static_cast<float>(gear));
  if (controls->accelSlider) controls->accelSlider->SetValue(static_cast<float>(*throttle));
  controls->SetSteerWheel(static_cast<float>(*steer));
  RunFrames(FramesFor(*secs));
  if (controls->accelSlider) controls->accelSlider->SetValue(0);
  controls->SetSteerWheel(0);
  return true;
}

bool ScriptRunner::CmdSet(const ScriptLine& l) {
  const auto& t = l.tokens;
  if (t.size() != 4) return Fail("expected: set int|float|text KEY VALUE");
  auto& store = app_.store();
  if (t[1].text == "int") {
    auto v = Integer(t[3].text);
    if (!v) return Fail("expected a whole number, found " + Quote(t[3].text));
    store.SetInt(t[2].text, *v);
  } else if (t[1].text == "float") {
    auto v = Number(t[3].text);
    if (!v) return Fail("expected a number, found " + Quote(t[3].text));
    store.SetFloat(t[2].text, static_cast<float>(*v));
  } else if (t[1].text == "text") {
    store.SetString(t[2].text, t[3].text);
  } else {
    return Fail("expected int, float or text, found " + Quote(t[1].text));
  }
  return true;
}

bool ScriptRunner::CmdExpect(const ScriptLine& l) {
  const auto& t = l.tokens;
  if (t.size() != 4 || t[2].text != "==") return Fail("expected: expect KEY == VALUE");
  const std::string& key = t[1].text;
  const Token& want = t[3];
  std::optional<engine::StoreEntry> have;
  for (auto& e : app_.store().Entries())
    if (e.key == key) have = e;
  auto describe = [&]() -> std::string {
    if (!have) return "absent";
    return std::string(TypeWord(have->type)) + " " +
           (have->type == engine::ValueType::String ? Quote(have->value) : have->value);
  };
  if (!want.quoted && want.text == "absent") {
    if (have) return Fail("expected " + key + " absent, found " + describe());
    return true;
  }
  if (!have) return Fail("expected " + key + " == " + want.text + ", found absent");
  if (have->type == engine::ValueType::String) {
    if (have->value != want.text) return Fail("expected " + key + " == " + Quote(want.text) + ", found " + describe());
    return true;
  }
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
  if (active.buildIndex() != index)
    return Fail("expected scene " + std::to_string(index) + " (" + *app_.engine().scenes().NameOf(index) +
                "), found scene " + std::to_string(active.buildIndex()) + " (" + active.name() + ")");
  return true;
}

bool ScriptRunner::CmdExpectActive(const ScriptLine& l, bool wantActive) {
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
  if (!text) return Fail(Quote(l.tokens[1].text) + " shows no text");
  if (text->text() != l.tokens[2].text)
    return Fail("expected text " + Quote(l.tokens[2].text) + ", found " + Quote(text->text()));
  return true;
}

bool ScriptRunner::CmdExpectLog(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: expect-log TEXT");
  if (!app_.engine().log().Contains(l.tokens[1].text, logStart_))
    return Fail("expected a log line containing " + Quote(l.tokens[1].text) + ", found none since the script began");
  return true;
}

bool ScriptRunner::CmdDump(const ScriptLine& l) {
  const std::string what = l.tokens.size() == 2 ? l.tokens[1].text : "";
  if (what == "prefs") {
    for (auto& e : app_.store().Entries())
      out_ << e.key << " = " << TypeWord(e.type) << " "
           << (e.type == engine::ValueType::String ? Quote(e.value) : e.value) << "\n";
  } else if (what == "scene") {
    out_ << "scene " << app_.engine().scenes().active().buildIndex() << " " << Quote(app_.engine().scenes().active().name()) << "\n";
    auto print = [&](engine::GameObject& o) {
      int depth = 0;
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
    for (uint64_t i = log.begin(); i < log.end(); ++i) out_ << (log.at(i)->error ? "ERROR: " : "") << log.at(i)->text << "\n";
  } else {
    return Fail("expected: dump prefs|scene|log");
  }
  out_.flush();
  return true;
}

}  // namespace curbster
