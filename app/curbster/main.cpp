// curbster: the game. In a window when there is a display (or SDL's
// off-screen driver); without one (--headless, or no display) it plays the
// boot flow as a first-time player would. Either way --script runs an
// automation script at the fixed frame time.

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/curbster/BootDemo.h"
#include "app/curbster/GameApp.h"
#include "app/curbster/InstanceLock.h"
#include "app/curbster/ScriptRunner.h"
#if CURB_WINDOW
#include "app/curbster/WindowedGame.h"
#endif

namespace {

void Usage() {
  std::puts(
      "usage: curbster [--headless] [--script FILE|-] [--data-dir DIR] [--seed N] [--verbose]\n"
      "       curbster --help-script\n"
      "  --headless      run without a window, at a fixed 1/60 s frame time (also when there is no display)\n"
      "  --script FILE   play an automation script ('-' reads standard input)\n"
      "  --help-script   list the commands a script may use\n"
      "  --data-dir DIR  keep the player's data in DIR instead of the XDG data home\n"
      "  --seed N        seed the game's random numbers\n"
      "  --verbose       print the engine log as it is written");
}

}  // namespace

int main(int argc, char** argv) {
  curbster::AppOptions opt;
  bool headless = false;
  std::optional<std::string> script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* flag) -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "curbster: %s needs a value\n", flag);
        std::exit(2);
      }
      const char* v = argv[++i];
      // An empty value is a slip (an unset shell variable): it must not
      // quietly mean "no script" or "the current folder".
      if (!*v) {
        std::fprintf(stderr, "curbster: %s needs a value, found an empty text\n", flag);
        std::exit(2);
      }
      return v;
    };
    if (a == "--headless") headless = true;
    else if (a == "--script") script = value("--script");
    else if (a == "--data-dir") opt.data.root = value("--data-dir");
    else if (a == "--seed") {
      const char* s = value("--seed");
      char* end = nullptr;
      opt.seed = std::strtoull(s, &end, 10);
      if (!*s || *end) {
        std::fprintf(stderr, "curbster: --seed needs a whole number, found '%s'\n", s);
        return 2;
      }
    } else if (a == "--verbose") opt.echoLog = true;
    else if (a == "--help-script") {
      std::fputs(curbster::ScriptRunner::HelpText().c_str(), stdout);
      return 0;
    } else if (a == "--help" || a == "-h") {
      Usage();
      return 0;
    } else {
      std::fprintf(stderr, "curbster: unknown option '%s'\n", a.c_str());
      Usage();
      return 2;
    }
  }
#if CURB_WINDOW
  std::string why;
  if (!headless && !curbster::WindowedGame::DisplayAvailable(why)) {
    std::fprintf(stderr, "curbster: %s; running headless\n", why.c_str());
    headless = true;
  }
#else
  if (!headless) std::fprintf(stderr, "curbster: this build has no window (CURB_WINDOW is off); running headless\n");
  headless = true;
#endif
  opt.headless = headless;

  std::ifstream file;
  std::istream* in = &std::cin;
  if (script && *script != "-") {
    std::error_code ec;
    if (std::filesystem::is_directory(*script, ec)) {
      std::fprintf(stderr, "curbster: script '%s' is a folder, not a file\n", script->c_str());
      return 2;
    }
    file.open(*script);
    if (!file) {
      std::fprintf(stderr, "curbster: cannot read script '%s'\n", script->c_str());
      return 2;
    }
    in = &file;
  }
  // Before anything touches the folder: a second game on it would overwrite
  // the first one's progress.
  std::string refused;
  auto lock = curbster::InstanceLock::Acquire(opt.data.root, refused);
  if (!refused.empty()) {
    std::fprintf(stderr, "curbster: %s\n", refused.c_str());
    return 3;
  }

  curbster::GameApp app(opt);
#if CURB_WINDOW
  std::unique_ptr<curbster::WindowedGame> window;
  if (!headless) {
    window = std::make_unique<curbster::WindowedGame>(app);
    if (!window->Open(why)) {
      std::fprintf(stderr, "curbster: %s; running headless\n", why.c_str());
      window.reset();
    }
  }
#endif
  app.Start();

  if (!script) {
#if CURB_WINDOW
    if (window) return window->Run();
#endif
    return curbster::RunBootDemo(app, std::cout);
  }

  curbster::ScriptRunner runner(app, std::cout, std::cerr);
  return runner.Run(*in, *script == "-" ? "<stdin>" : *script);
}
