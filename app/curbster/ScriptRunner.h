#pragma once
// Plays a script against a running game (see Script.h for the format). A
// failed command prints its line, what was expected and what was found, and
// ends the run with a non-zero exit code.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "app/curbster/GameApp.h"
#include "app/curbster/Script.h"
#include "platform/ui/UiPointer.h"

namespace curbster {

class ScriptRunner {
 public:
  static constexpr double kWaitSceneLimitSeconds = 30;
  static constexpr double kAutopilotLimitSeconds = 90;

  // One command of the script language: its word, how it is written, what
  // it does, and the member that runs it.
  struct Command {
    std::string_view name;
    std::string_view usage;
    std::string_view summary;
    bool (ScriptRunner::*run)(const ScriptLine&);
  };
  // Every command the runner accepts, in the order the help lists them.
  static std::span<const Command> Commands();
  // The command list as `--help-script` prints it and the README shows it:
  // one line a command, the usage padded to a column, then the summary.
  static std::string HelpText();

  ScriptRunner(GameApp& app, std::ostream& out, std::ostream& err);
  // 0 when the script ran to its end or to `quit`, 1 when a command failed.
  int Run(const Script& script, const std::string& scriptName);
  // Parses `in` and runs it; a script that does not parse is reported on
  // the error stream as "NAME:LINE: message" and runs nothing (1).
  int Run(std::istream& in, const std::string& scriptName);
  int Run(const std::string& text, const std::string& scriptName);

 private:
  bool Exec(const ScriptLine& line);
  bool Fail(std::string message);
  void RunFrames(int64_t n);
  int64_t FramesFor(double seconds) const;
  bool ResolveScene(const Token& t, int& index);
  engine::GameObject* ObjectAt(const std::string& path);
  engine::Behaviour* FindBehaviour(std::string_view className);

  bool CmdFrames(const ScriptLine& l);
  bool CmdWait(const ScriptLine& l);
  bool CmdWaitScene(const ScriptLine& l);
  bool CmdLoadScene(const ScriptLine& l);
  bool CmdPress(const ScriptLine& l);
  bool CmdHold(const ScriptLine& l);
  bool CmdCall(const ScriptLine& l);
  bool CmdSlider(const ScriptLine& l);
  bool CmdKey(const ScriptLine& l);
  bool CmdDrag(const ScriptLine& l);
  bool CmdDrive(const ScriptLine& l);
  bool CmdAutopilot(const ScriptLine& l);
  bool CmdSet(const ScriptLine& l);
  bool CmdExpect(const ScriptLine& l);
  bool CmdExpectScene(const ScriptLine& l);
  bool CmdExpectActive(const ScriptLine& l) { return ExpectActive(l, true); }
  bool CmdExpectInactive(const ScriptLine& l) { return ExpectActive(l, false); }
  bool ExpectActive(const ScriptLine& l, bool wantActive);
  bool CmdExpectText(const ScriptLine& l);
  bool CmdExpectInteractable(const ScriptLine& l) { return ExpectInteractable(l, true); }
  bool CmdExpectNotInteractable(const ScriptLine& l) { return ExpectInteractable(l, false); }
  bool ExpectInteractable(const ScriptLine& l, bool want);
  bool CmdExpectColor(const ScriptLine& l);
  bool CmdExpectGlow(const ScriptLine& l);
  bool CmdExpectNear(const ScriptLine& l);
  bool CmdExpectLog(const ScriptLine& l);
  bool ExpectPose(const ScriptLine& l, bool angles);  // ScriptRunnerPose.cpp
  bool CmdExpectPosition(const ScriptLine& l) { return ExpectPose(l, false); }
  bool CmdExpectAngles(const ScriptLine& l) { return ExpectPose(l, true); }
  bool CmdExpectAbsent(const ScriptLine& l);
  bool CmdSetField(const ScriptLine& l);
  bool CmdExpectField(const ScriptLine& l);
  bool CmdDump(const ScriptLine& l);
  bool CmdExpectNoLog(const ScriptLine& l);
  bool CmdScreenshot(const ScriptLine& l);
  bool CmdQuit(const ScriptLine& l);

  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  std::string error_;
  uint64_t logStart_ = 0;
  // The runner's own finger on the UI, for `hold`.
  engine::UiPointer pointer_;
  bool quit_ = false;
};

}  // namespace curbster
