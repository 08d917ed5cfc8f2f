// The script language's command list: what the runner dispatches on, what
// `curbster --help-script` prints, and what the README shows (a test keeps
// the README's copy equal to this one). A new command is one row here.

#include <sstream>

#include "app/curbster/ScriptRunner.h"

namespace curbster {

// Each row gives the name, the usage, the summary and the handler, in that order. Exec compares
// the name exactly and passes the handler the whole line, with the command name still at token 0.
// The usage is only text and nothing parses it: a handler checks its own token count, so a changed
// argument list has to be changed in both places. For example, `frames 10` arrives as two tokens,
// and CmdFrames asks for exactly two.
std::span<const ScriptRunner::Command> ScriptRunner::Commands() {
  using R = ScriptRunner;
  // Static because the returned span points into this array, which therefore has to outlive the
  // call. The limits and tolerances in the summaries are written out by hand. The 30 s of
  // wait-scene, for one, is really set by kWaitSceneLimitSeconds in its handler, so the two have
  // to be changed together.
  static const Command kCommands[] = {
      {"frames", "frames N", "run N frames", &R::CmdFrames},
      {"wait", "wait SECONDS", "run frames for SECONDS of unscaled time", &R::CmdWait},
      {"wait-scene", "wait-scene INDEX|NAME [SECS]", "run until that scene is the active one (default limit 30 s), else fail",
       &R::CmdWaitScene},
      {"load-scene", "load-scene INDEX|NAME", "load a scene directly", &R::CmdLoadScene},
      {"press", "press PATH", "click the control at PATH; fails if it is inactive, not interactable or covered",
       &R::CmdPress},
      {"hold", "hold PATH SECONDS", "hold the control at PATH down for SECONDS (pointer down, frames, pointer up)",
       &R::CmdHold},
      {"call", "call [PATH] CLASS.OPERATION [ARG]",
       "call an operation on the behaviour at PATH, or on the first of that class (active ones first)", &R::CmdCall},
      {"slider", "slider PATH VALUE", "set a slider and fire its change", &R::CmdSlider},
      {"key", "key NAME SECONDS",
       "hold a key (escape, up, down, left, right, space, shift, 1, 2, 3, r, c, k, w, a, s, d, f5)", &R::CmdKey},
      {"drag", "drag DX DY SECONDS", "hold the primary pointer and move it DX, DY pixels (y down), then let go",
       &R::CmdDrag},
      {"drive", "drive THROTTLE STEER GEAR SECS", "drive with the driving controls; GEAR is drive, park or reverse",
       &R::CmdDrive},
      {"autopilot", "autopilot [SECS]",
       "drive the level along its solution path until it ends or SECS pass (default 90 s)", &R::CmdAutopilot},
      {"set", "set int|float|text KEY VALUE", "write the key-value store", &R::CmdSet},
      {"expect", "expect KEY == VALUE", "check a stored key (numbers within 1e-4, texts exactly; absent for none)",
       &R::CmdExpect},
      {"expect-scene", "expect-scene INDEX|NAME", "check the active scene", &R::CmdExpectScene},
      {"expect-active", "expect-active PATH", "check an object is active in the hierarchy", &R::CmdExpectActive},
      {"expect-inactive", "expect-inactive PATH", "check an object is not active in the hierarchy",
       &R::CmdExpectInactive},
      {"expect-text", "expect-text PATH TEXT", "check what a text control shows", &R::CmdExpectText},
      {"expect-interactable", "expect-interactable PATH", "check a control is usable (not greyed out)",
       &R::CmdExpectInteractable},
      {"expect-not-interactable", "expect-not-interactable PATH", "check a control is greyed out",
       &R::CmdExpectNotInteractable},
      {"expect-color", "expect-color PATH R G B [A]", "check an image's or text's colour (0..1 per channel, within 1/510)",
       &R::CmdExpectColor},
      {"expect-glow", "expect-glow PATH R G B", "check the light a mesh gives off (0..1 per channel, within 1/510)",
       &R::CmdExpectGlow},
      {"expect-near", "expect-near PATH OTHER METRES", "check two objects stand within METRES of each other",
       &R::CmdExpectNear},
      {"expect-position", "expect-position PATH X Y Z [TOL]",
       "check an object's world position (metres; default within 0.05; \"_\" skips an axis)", &R::CmdExpectPosition},
      {"expect-angles", "expect-angles PATH X Y Z [TOL]",
       "check its local Euler angles (degrees, 0..360; default within 0.5)", &R::CmdExpectAngles},
      {"expect-absent", "expect-absent PATH", "check that nothing is at PATH (an object the game removed)",
       &R::CmdExpectAbsent},
      {"set-field", "set-field PATH CLASS.FIELD V",
       "set a published field, V as in a scene file (JSON; bare text is a text)", &R::CmdSetField},
      {"expect-field", "expect-field PATH CLASS.FIELD V", "check a published field (numbers within 1e-4)",
       &R::CmdExpectField},
      {"expect-log", "expect-log TEXT", "a log line containing TEXT has been written since the script began",
       &R::CmdExpectLog},
      {"dump", "dump prefs|scene|log", "print the store, the object tree, or the log", &R::CmdDump},
      {"screenshot", "screenshot FILE", "write the current frame as PNG (window and off-screen runs)",
       &R::CmdScreenshot},
      {"quit", "quit", "end the script here", &R::CmdQuit},
  };
  // The span takes its length from the array, so a new row needs no count to be updated.
  return kCommands;
}

// Prints one line for each row, in the order of the table, so moving a row also moves its line in
// the help.
std::string ScriptRunner::HelpText() {
  constexpr size_t kSummaryColumn = 31;  // characters, where the summaries line up
  std::ostringstream out;
  for (const Command& c : Commands()) {
    std::string line(c.usage);
    // Pads the usage up to the summary column: `frames N` is 8 characters and gets 23 blanks. A
    // usage of 31 characters or more gets one blank, so its summary starts further right; `call
    // [PATH] CLASS.OPERATION [ARG]` has 33. Without the size test the unsigned subtraction would
    // wrap round to a huge count.
    line.append(line.size() < kSummaryColumn ? kSummaryColumn - line.size() : 1, ' ');
    out << line << c.summary << "\n";
  }
  return out.str();
}

}  // namespace curbster
