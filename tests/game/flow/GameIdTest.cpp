#include "game/flow/GameId.h"

#include <gtest/gtest.h>

#include "game/flow/LoadingScreen.h"
#include "platform/core/Log.h"

using game::GameId;

TEST(GameId, AndroidIdRemovesTheTemplateAsASubsequence) {
  const std::string t(GameId::kTemplate);
  const std::string prefix = t.substr(0, t.find("id=") + 3);  // up to the empty id value
  struct Case {
    std::string link, id;
  };
  const Case cases[] = {
      {prefix + "com.maker.parking" + "&hl=en", "com.maker.parking"},
      {prefix + "a" + "&hl=en", "a"},
      {"", ""},
      {t, ""},
      // Goes on past the template: the tail is kept, nothing is read past its end.
      {prefix + "com.x.y&hl=en&ref=promo", "com.x.y&ref=promo"},
      {t + t + "zz", t + "zz"},
      // Not a store link at all: whatever the template does not cover survives.
      {"xyz", "xyz"},
  };
  for (const Case& c : cases) {
    engine::Log log;
    EXPECT_EQ(GameId::AndroidID(c.link, log), c.id) << c.link;
    EXPECT_EQ(GameId::ID(c.link, log), c.id);
    // Logs the lengths of the template and the link first.
    ASSERT_NE(log.at(0), nullptr);
    EXPECT_EQ(log.at(0)->text, std::to_string(t.size()) + " - " + std::to_string(c.link.size()));
  }
}

TEST(GameId, IosIdIsTheLastPathPieceWithoutId) {
  struct Case {
    const char* link;
    const char* id;
  };
  const Case cases[] = {
      {"https://apps.apple.com/us/app/parking/id1234567", "1234567"},
      {"https://apps.apple.com/app/id99/", ""},
      {"id12id34", "1234"},
      {"x/iidd", "id"},  // one pass, as a plain replace
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GameId::IOS_ID(c.link), c.id) << c.link;
}

TEST(LoadingScreen, BarIsFullAtPointNineAndNeverBeyond) {
  struct Case {
    float progress, fill;
  };
  const Case cases[] = {{0, 0}, {0.45f, 0.5f}, {0.9f, 1}, {0.95f, 1}, {1, 1}, {-0.2f, 0}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(game::LoadingScreen::FillFor(c.progress), c.fill) << c.progress;
}
