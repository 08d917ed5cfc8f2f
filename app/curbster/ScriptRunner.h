#pragma once
// Plays a script against a running game (see Script.h for the format). A
// failed command prints its line, what was expected and what was found, and
// ends the run with a non-zero exit code.

#include <cstdint>
#include <iosfwd>
#include <string>

#include "app/curbster/GameApp.h"
#include "app/curbster/Script.h"

namespace curbster {

class ScriptRunner {
 public:
  static constexpr double kWaitSceneLimitSeconds = 30;
  static constexpr double kAutopilotLimitSeconds = 90;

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
  bool CmdCall(const ScriptLine& l);
  bool CmdSlider(const ScriptLine& l);
  bool CmdKey(const ScriptLine& l);
  bool CmdDrag(const ScriptLine& l);
  bool CmdDrive(const ScriptLine& l);
  bool CmdAutopilot(const ScriptLine& l);
  bool CmdSet(const ScriptLine& l);
  bool CmdExpect(const ScriptLine& l);
  bool CmdExpectScene(const ScriptLine& l);
  bool CmdExpectActive(const ScriptLine& l, bool wantActive);
  bool CmdExpectText(const ScriptLine& l);
  bool CmdExpectInteractable(const ScriptLine& l, bool want);
  bool CmdExpectColor(const ScriptLine& l);
  bool CmdExpectLog(const ScriptLine& l);
  bool CmdExpectPose(const ScriptLine& l, bool angles);  // ScriptRunnerPose.cpp
  bool CmdExpectAbsent(const ScriptLine& l);
  bool CmdSetField(const ScriptLine& l);
  bool CmdExpectField(const ScriptLine& l);
  bool CmdDump(const ScriptLine& l);
  bool CmdScreenshot(const ScriptLine& l);

  GameApp& app_;
  std::ostream& out_;
  std::ostream& err_;
  std::string error_;
  uint64_t logStart_ = 0;
  bool quit_ = false;
};

}  // namespace curbster
