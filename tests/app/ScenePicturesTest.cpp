// Every picture a scene's images name is one the game draws: a missing one
// would show as a flat block of colour in the window.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/ui/CarSelection.h"
#include "platform/core/Engine.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "tests/app/AppTestSupport.h"

namespace {

using testing_support::StartGame;
using testing_support::TempFolder;

TEST(ScenePictures, EveryNamedPictureIsRegisteredAndShaped) {
  TempFolder dir;
  auto app = StartGame(dir.path);
  engine::Engine& e = app->engine();
  std::set<std::string> named;
  for (int scene = 0; scene < e.scenes().count(); ++scene) {
    e.scenes().Load(scene);
    app->Frame();
    e.scenes().active().ForEach([&](engine::GameObject& o) {
      if (const auto* img = o.GetComponent<engine::Image>(); img && !img->sprite().empty()) named.insert(img->sprite());
      if (const auto* cars = o.GetComponent<game::CarSelection>()) {
        named.insert(cars->coinImage);
        named.insert(cars->gemImage);
      }
      return true;
    });
  }
  EXPECT_TRUE(named.count("star") && named.count("lock") && named.count("coin") && named.count("gem"));
  for (const std::string& name : named) {
    SCOPED_TRACE(name);
    auto t = e.resources().Load<engine::Texture>(name);
    ASSERT_NE(t, nullptr) << "no picture named " << name;
    ASSERT_EQ(t->rgba.size(), static_cast<size_t>(t->width) * static_cast<size_t>(t->height) * 4);
    // A shape on transparency: clear in a corner, solid in the middle.
    EXPECT_EQ(t->rgba[3], 0);
    size_t mid = (static_cast<size_t>(t->height / 2) * static_cast<size_t>(t->width) + static_cast<size_t>(t->width / 2)) * 4;
    EXPECT_EQ(t->rgba[mid + 3], 255);
  }
}

}  // namespace
