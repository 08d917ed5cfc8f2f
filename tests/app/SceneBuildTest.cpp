// Every scene of the game builds from its files with nothing to report: no
// unknown class, field or operation, no wrong type, no path to nothing, no
// required reference left empty. The level designers' safety net.

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "tests/app/AppTestSupport.h"

namespace {

TEST(SceneBuild, EverySceneBuildsWithAnEmptyErrorLog) {
  testing_support::TempFolder data;
  auto app = testing_support::StartGame(data.path);
  engine::Engine& e = app->engine();
  ASSERT_GE(e.scenes().count(), 8);
  uint64_t from = 0;
  for (int i = 0; i < e.scenes().count(); ++i) {
    e.scenes().Load(i);
    app->Frame();  // built and made active at the end of this frame
    app->Frame();  // and its first Start and Update have run
    EXPECT_EQ(e.scenes().active().buildIndex(), i);
    for (uint64_t n = from; n < e.log().end(); ++n) {
      const engine::LogLine* line = e.log().at(n);
      EXPECT_FALSE(line && line->error) << "scene " << i << " \"" << *e.scenes().NameOf(i) << "\": " << line->text;
    }
    from = e.log().end();
  }
}

}  // namespace
