#include "tools/levelcheck/SceneCheck.h"

#include "tools/levelcheck/ScratchGame.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "app/curbster/GameApp.h"
#include "content/SceneFiles.h"
#include "platform/core/Engine.h"

namespace levelcheck {

namespace {

// Lines the scene reader writes start with the file's name under content/;
// a required reference that code left empty names the object instead.
bool FromSceneFiles(const std::string& line) {
  return line.rfind("scenes/", 0) == 0 || line.find("is required but not set") != std::string::npos;
}

}  // namespace

int CheckScenes() {
  int problems = 0;
  {
    ScratchGame scratch("scenecheck", false);
    curbster::GameApp& app = scratch.app();
    engine::Engine& e = app.engine();
    // Templates are read at start-up: their file's problems come first.
    uint64_t from = 0;
    auto report = [&](const std::string& what) {
      int found = 0;
      for (uint64_t i = from; i < e.log().end(); ++i) {
        const engine::LogLine* line = e.log().at(i);
        if (!line || !line->error || !FromSceneFiles(line->text)) continue;
        std::printf("%s\n", line->text.c_str());
        ++found;
      }
      from = e.log().end();
      std::printf("%s: %s\n", what.c_str(), found ? "has problems" : "ok");
      problems += found;
    };
    report("scenes/templates.json");
    for (int i = 0; i < e.scenes().count(); ++i) {
      // Built as a load builds it, then one frame so the required-reference
      // check at the end of the build has run.
      e.scenes().Load(i);
      app.Frame();
      report("scene " + std::to_string(i) + " \"" + *e.scenes().NameOf(i) + "\"");
    }
  }
  return problems;
}

}  // namespace levelcheck
