/*
 * Plays an automation script against a running GameApp, one command after another. Run parses the
 * text first, then Exec finds each line's command in the table and calls its handler. Handlers act
 * on the engine, its input devices or the store, and those that take time step the game with
 * app_.Frame(). A handler that cannot do its work leaves a message in error_ through Fail and
 * returns false; Run then prints it with the script's name and line and stops. A quit, from the
 * script or the game, ends the run early but counts as success.
 */
#include "app/curbster/ScriptRunner.h"

#include "app/curbster/ScriptText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <ostream>
#include <sstream>

#include "game/taxi/TaxiAutopilot.h"
#include "game/taxi/TaxiMode.h"
#include "game/ui/Autopilot.h"
#include "game/ui/MobileInput.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTester.h"

namespace curbster {

using namespace script_text;

ScriptRunner::ScriptRunner(GameApp& app, std::ostream& out, std::ostream& err)
    : app_(app), out_(out), err_(err), pointer_(app.engine()) {}

// The whole script is parsed before its first command runs, so a quote left open on the last line
// means that nothing has been played.
int ScriptRunner::Run(std::istream& in, const std::string& scriptName) {
  ParseResult parsed = ParseScript(in);
  if (!parsed.script) {
    err_ << scriptName << ":" << parsed.error.line << ": " << parsed.error.message << "\n";
    return 1;
  }
  return Run(*parsed.script, scriptName);
}

int ScriptRunner::Run(const std::string& text, const std::string& scriptName) {
  std::istringstream in(text);
  return Run(in, scriptName);
}

int ScriptRunner::Run(const Script& script, const std::string& scriptName) {
  // Taken again at each Run: when one runner plays several scripts in a row, as the parking demo
  // does, the mark moves to the start of the latest.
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

// Returns false so that a handler can report and leave in one statement, `return Fail(...)`.
bool ScriptRunner::Fail(std::string message) {
  error_ = std::move(message);
  return false;
}

// Rounds up, so a wait is not cut short by part of a frame: 0.5 s is 30 frames, 0.01 s is 1 and 0
// s is none. The small amount taken off keeps a rounding error just above a whole number from
// adding a frame.
int64_t ScriptRunner::FramesFor(double seconds) const {
  return static_cast<int64_t>(std::ceil(seconds / GameApp::kFrameSeconds - 1e-6));
}

// Stops early once the game asks to quit. The handler still finishes, releasing what it holds, and
// Run ends the script after it.
void ScriptRunner::RunFrames(int64_t n) {
  for (int64_t i = 0; i < n && !app_.engine().quitRequested(); ++i) app_.Frame();
}

// Token 0 is there because ParseScript leaves out lines without tokens.
bool ScriptRunner::Exec(const ScriptLine& l) {
  const std::string& cmd = l.tokens[0].text;
  for (const Command& c : Commands())
    if (c.name == cmd) return (this->*c.run)(l);
  return Fail("unknown command '" + cmd + "' (curbster --help-script lists them)");
}

bool ScriptRunner::CmdQuit(const ScriptLine&) {
  quit_ = true;
  return true;
}

bool ScriptRunner::CmdFrames(const ScriptLine& l) {
  auto n = l.tokens.size() == 2 ? Integer(l.tokens[1].text) : std::nullopt;
  // The cap is a time turned into frames, so it follows kMaxCommandSeconds and the frame time.
  const int64_t maxFrames = FramesFor(kMaxCommandSeconds);
  if (!n || *n < 0 || *n > maxFrames)
    return Fail("expected: frames N (a whole number of frames, 0 to " + std::to_string(maxFrames) + ")");
  RunFrames(*n);
  return true;
}

bool ScriptRunner::CmdWait(const ScriptLine& l) {
  auto s = l.tokens.size() == 2 ? Seconds(l.tokens[1].text) : std::nullopt;
  if (!s) return Fail("expected: wait SECONDS (0 to " + SecondsLimitText() + ")");
  RunFrames(FramesFor(*s));
  return true;
}

bool ScriptRunner::ResolveScene(const Token& t, int& index) {
  auto& scenes = app_.engine().scenes();
  // Only a bare number is an index. In quotes it is a name, so `load-scene "2"` looks for a scene
  // called 2.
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
    auto s = Seconds(l.tokens[2].text);
    if (!s) return Fail("the time limit must be 0 to " + SecondsLimitText() + " seconds, found " + Quote(l.tokens[2].text));
    limit = *s;
  }
  auto& scenes = app_.engine().scenes();
  // The scene is checked before each frame, so one that is already active passes without running
  // any, even with a limit of 0. With a limit of 1 s, 60 frames run and the scene is checked once
  // more after the last.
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

// On null the message is already set, so callers just return false.
engine::GameObject* ScriptRunner::ObjectAt(const std::string& path) {
  engine::GameObject* o = app_.engine().FindPath(path);
  if (!o) Fail("no object at path " + Quote(path) + " in scene '" + app_.engine().scenes().active().name() + "'");
  return o;
}

// Runs no frame itself: a script that needs what the next frames bring puts `frames` or `wait`
// after the press.
bool ScriptRunner::CmdPress(const ScriptLine& l) {
  if (l.tokens.size() != 2) return Fail("expected: press PATH");
  engine::GameObject* o = ObjectAt(l.tokens[1].text);
  if (!o) return false;
  engine::UiHitTester tester(app_.engine());
  engine::PressResult r = tester.Press(*o);
  if (!r.pressed()) return Fail("cannot press " + Quote(l.tokens[1].text) + ": " + r.message);
  return true;
}

// Down and up at the control's centre, as a finger would: a held control
// (pedal, steering button) acts on the down and lets go on the up; a
// button's click completes with the release.
bool ScriptRunner::CmdHold(const ScriptLine& l) {
  auto secs = l.tokens.size() == 3 ? Number(l.tokens[2].text) : std::nullopt;
  if (!secs || *secs < 0) return Fail("expected: hold PATH SECONDS");
  engine::GameObject* o = ObjectAt(l.tokens[1].text);
  if (!o) return false;
  auto* control = o->GetComponent<engine::Selectable>();
  if (!control) return Fail(Quote(l.tokens[1].text) + " is not a control");
  engine::Vec2 centre;
  // Reach checks the control and gives the point to press; the finger then goes down and up at
  // that same point.
  engine::PressResult reach = pointer_.tester().Reach(*control, centre);
  if (!reach.pressed()) return Fail("cannot hold " + Quote(l.tokens[1].text) + ": " + reach.message);
  constexpr engine::UiPointer::PointerId kFinger = 0;
  engine::PressResult down = pointer_.Down(kFinger, centre);
  if (!down.pressed()) return Fail("cannot hold " + Quote(l.tokens[1].text) + ": " + down.message);
  // At least one frame runs even for 0 s, so the game gets a frame with the control held before
  // the release.
  RunFrames(std::max<int64_t>(1, FramesFor(*secs)));
  pointer_.Up(kFinger, centre);
  app_.Frame();  // the release reaches the game
  return true;
}

// Returns the first match on an active object, else the first on an inactive one, else null.
// Callers that need an active object check that themselves, as CmdDrive does.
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
  // A path is assumed only when the second argument looks like CLASS.OPERATION and the first does
  // not. So in `call Menu.Open Other.Close` the last word is the argument for Menu.Open, not the
  // operation to call.
  bool withPath = t.size() >= 3 && IsClassOp(t[2].text) && !IsClassOp(t[1].text);
  size_t opAt = withPath ? 2 : 1;
  // The operation may be followed by one argument at most: 2 or 3 tokens without a path, 3 or 4
  // with one.
  if (t.size() < opAt + 1 || t.size() > opAt + 2 || !IsClassOp(t[opAt].text))
    return Fail("expected: call CLASS.OPERATION [ARG] or call PATH CLASS.OPERATION [ARG]");
  const std::string& classOp = t[opAt].text;
  // Split at the first dot: `Menu.Open` gives the class Menu and the operation Open.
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
    // An argument for an operation that takes none is refused here, before anything is called. A
    // missing table or an unknown operation is let through, since Call's own result gives the
    // message for it below.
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
  // Setting the value from code would pass by what stops a player, so a hidden or greyed-out
  // slider is refused first.
  if (!o->activeInHierarchy() || !s->interactable()) return Fail(Quote(l.tokens[1].text) + " is inactive or not interactable");
  s->SetValue(static_cast<float>(*v));
  return true;
}

bool ScriptRunner::CmdKey(const ScriptLine& l) {
  auto secs = l.tokens.size() == 3 ? Seconds(l.tokens[2].text) : std::nullopt;
  if (!secs) return Fail("expected: key NAME SECONDS (0 to " + SecondsLimitText() + ")");
  auto key = engine::KeyFromName(l.tokens[1].text);
  if (!key)
    return Fail("unknown key " + Quote(l.tokens[1].text) +
                " (escape, up, down, left, right, space, shift, 1, 2, 3, r, c, k, w, a, s, d)");
  engine::Keyboard& keys = app_.keyboard();
  keys.SetHeld(*key, true);
  // A time of 0 still holds the key for one frame, which makes it a tap.
  RunFrames(std::max<int64_t>(1, FramesFor(*secs)));
  keys.SetHeld(*key, false);
  app_.Frame();  // the release reaches the game
  return true;
}

bool ScriptRunner::CmdDrag(const ScriptLine& l) {
  // The count is checked first: GCC 12 at -O2 with ThreadSanitizer takes
  // "size() == 4 ? Number(...) : nullopt" for a maybe-uninitialised read.
  const std::string usage = "expected: drag DX DY SECONDS (pixels, y down; 0 to " + SecondsLimitText() + " s)";
  if (l.tokens.size() != 4) return Fail(usage);
  auto dx = Number(l.tokens[1].text), dy = Number(l.tokens[2].text), secs = Seconds(l.tokens[3].text);
  if (!dx || !dy || !secs) return Fail(usage);
  // Held for the whole time, the movement spread evenly over its frames.
  engine::PrimaryPointer& p = app_.primaryPointer();
  // At least one frame, also because the movement is divided by this count below.
  int64_t frames = std::max<int64_t>(1, FramesFor(*secs));
  p.SetHeld(true);
  for (int64_t i = 0; i < frames && !app_.engine().quitRequested(); ++i) {
    // Added before the frame that is to see it. `drag 400 0 0.5` makes 30 steps of about 13.3
    // pixels to the right.
    p.AddMotion(static_cast<float>(*dx / static_cast<double>(frames)), static_cast<float>(*dy / static_cast<double>(frames)));
    app_.Frame();
  }
  p.SetHeld(false);
  app_.Frame();  // the release reaches the game
  return true;
}

bool ScriptRunner::CmdDrive(const ScriptLine& l) {
  const auto& t = l.tokens;
  const std::string usage = "expected: drive THROTTLE STEER drive|park|reverse SECONDS (0 to " + SecondsLimitText() + ")";
  if (t.size() != 5) return Fail(usage);
  auto throttle = Number(t[1].text), steer = Number(t[2].text), secs = Seconds(t[4].text);
  if (!throttle || !steer || !secs) return Fail(usage);
  // The numbers are the positions of the gear selector, which is itself set like a slider; -1
  // marks an unknown word.
  int gear = t[3].text == "drive" ? 0 : t[3].text == "park" ? 1 : t[3].text == "reverse" ? 2 : -1;
  if (gear < 0) return Fail("the gear is drive, park or reverse, found " + Quote(t[3].text));
  // FindBehaviour can return an inactive one or null, and the cast keeps null as null, so the next
  // check covers both cases.
  auto* controls = dynamic_cast<game::MobileInput*>(FindBehaviour("MobileInput"));
  if (!controls || !controls->gameObject().activeInHierarchy())
    return Fail("no active driving controls in scene '" + app_.engine().scenes().active().name() + "'");
  // The same controls a player uses: the selector, the throttle slider, the wheel.
  if (controls->gearBox) controls->gearBox->SetValue(static_cast<float>(gear));
  if (controls->accelSlider) controls->accelSlider->SetValue(static_cast<float>(*throttle));
  controls->SetSteerWheel(static_cast<float>(*steer));
  RunFrames(FramesFor(*secs));
  // Throttle and wheel are let go but the gear stays where it was put. `drive 0 0 park 0`
  // therefore runs no frame and only shifts the selector.
  if (controls->accelSlider) controls->accelSlider->SetValue(0);
  controls->SetSteerWheel(0);
  return true;
}

bool ScriptRunner::CmdAutopilot(const ScriptLine& l) {
  if (l.tokens.size() > 2) return Fail("expected: autopilot [SECONDS]");
  double limit = kAutopilotLimitSeconds;
  if (l.tokens.size() == 2) {
    auto s = Seconds(l.tokens[1].text);
    if (!s) return Fail("the time limit must be 0 to " + SecondsLimitText() + " seconds, found " + Quote(l.tokens[1].text));
    limit = *s;
  }
  std::string why;
  // The kind of scene picks the driver: with a TaxiMode object present it is a taxi ride,
  // otherwise a parking level. Both are used alike: Begin may refuse with a reason, then Run
  // drives, stepping the game through the callback for at most the given number of frames.
  if (app_.engine().FindObjectOfType<game::TaxiMode>()) {
    // In the city: one taxi ride, from the offer to the ride-complete popup
    // (or the time trial's time-over popup).
    game::TaxiAutopilot taxi;
    if (!taxi.Begin(app_.engine(), &why)) return Fail("cannot drive: " + why);
    taxi.Run([this] { app_.Frame(); }, FramesFor(limit));
    if (taxi.state() == game::TaxiAutopilot::State::Failed) return Fail("the autopilot found no way along the roads");
    // Still driving after Run means the frames ran out. States other than Failed and Driving count
    // as success.
    if (taxi.state() == game::TaxiAutopilot::State::Driving)
      return Fail("the autopilot did not finish the ride within " + std::to_string(static_cast<int>(limit)) + " s");
    return true;
  }
  game::Autopilot pilot;
  if (!pilot.Begin(app_.engine(), &why)) return Fail("cannot drive: " + why);
  // The callback goes through app_.Frame() rather than the engine alone, so the ads and the
  // window, if there is one, keep up with the drive.
  pilot.Run([this] { app_.Frame(); }, FramesFor(limit));
  if (pilot.state() == game::Autopilot::State::Failed) return Fail("the autopilot failed the level");
  if (pilot.state() == game::Autopilot::State::Driving)
    return Fail("the autopilot did not finish the level within " + std::to_string(static_cast<int>(limit)) + " s");
  return true;
}

// The type word decides how the value is read. A value that does not parse fails before the store
// is touched, so the old one stays.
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
    // Kept as a float, so digits beyond float precision are lost: 0.1 is stored as the nearest
    // float.
    store.SetFloat(t[2].text, static_cast<float>(*v));
  } else if (t[1].text == "text") {
    // Stored as the token stands, with no number check: `set text KEY 5` writes the text 5. A
    // value with blanks has to be in quotes, or the token count above refuses the line.
    store.SetString(t[2].text, t[3].text);
  } else {
    return Fail("expected int, float or text, found " + Quote(t[1].text));
  }
  return true;
}







}  // namespace curbster
