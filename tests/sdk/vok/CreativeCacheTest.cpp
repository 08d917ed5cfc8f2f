/*
 * Checks which apps CreativeCache advertises, which image it asks for and what it hands out, using
 * a loopback server and an in-memory key-value store. A test fills a VOK_Data, passes it to
 * SetData and calls CacheIconAd once per wanted creative. Downloads finish only as Settle polls
 * the cache. The server records each requested path, which shows the cache's choices from outside,
 * and the rotation index is read back from the store.
 */
#include "sdk/vok/CreativeCache.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "platform/render/PngCodec.h"
#include "tests/platform/web/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace {

using vok::CreativeCache;
using vok::StorePlatform;

// WritePng writes to a path, so the image goes through a scratch file and its encoded bytes are
// read back. The pixel 1, 2, 3, 255 is what the last test expects to find in the decoded texture.
std::string OnePixelPng() {
  engine::RgbaImage image;
  image.width = image.height = 1;
  image.pixels = {1, 2, 3, 255};
  testing_support::ScratchFolder folder;
  std::string error;
  EXPECT_TRUE(engine::WritePng(image, folder.path / "p.png", error)) << error;
  std::ifstream in(folder.path / "p.png", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class CacheFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // Made before the server starts, since the handler reads it without taking the lock.
    png = OnePixelPng();
    loopback.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(mutex);
        requested.push_back(req.path);
      }
      // The prefix of the path picks the outcome: an image, a successful reply that is not an
      // image, or a 404.
      if (req.path.rfind("/png/", 0) == 0) res.set_content(png, "image/png");
      else if (req.path.rfind("/text/", 0) == 0) res.set_content("not an image", "text/plain");
      else res.status = 404;
    });
    loopback.Start();
  }
  // Returns a copy, so the caller can compare it without holding the lock.
  std::vector<std::string> Requested() {
    std::lock_guard lock(mutex);
    return requested;
  }
  // Store links are derived from the name, so App("A", ...) carries "gp:A" and "ios:A" and a check
  // can tell which link was picked.
  vok::AppData_Struct App(std::string name, std::vector<std::string> paths) {
    vok::AppData_Struct app{name, "gp:" + name, "ios:" + name, {}};
    for (auto& p : paths) app.imageUrls.push_back(loopback.Url(p));
    return app;
  }
  // Polls until no download is in flight. On giving up it reports nothing itself, and the checks
  // that follow in the test show the failure.
  void Settle(CreativeCache& cache) {
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (cache.inFlight() > 0 && std::chrono::steady_clock::now() < giveUp) {
      cache.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  std::string png;
  std::mutex mutex;
  std::vector<std::string> requested;
  // Declared after the state its handler uses, so it is destroyed before that state.
  testing_support::LoopbackServer loopback;
  std::unique_ptr<engine::KeyValueStore> store = engine::KeyValueStore::InMemory();
};

TEST_F(CacheFixture, TargetsSkipOwnGameAndPickThePlatformList) {
  vok::VOK_Data data;
  // The own game is listed twice. Only its first entry is dropped, so the second stays as a
  // target.
  data.creativeGroup.appNames_GP = {"A", "Me", "B", "Me"};
  data.creativeGroup.appNames_IOS = {"C"};
  data.appsList.gameList = {App("Me", {}), App("A", {})};
  // A platform that is neither Android nor IOS gets the Android list and links.
  for (StorePlatform platform : {StorePlatform::Android, StorePlatform::Other}) {
    CreativeCache cache(*store, "Me", platform);
    cache.SetData(data);
    cache.GetTargetedAdsList();
    EXPECT_EQ(*cache.targetedApps(), (std::vector<std::string>{"A", "B", "Me"}));  // the first "Me" only
    EXPECT_EQ(cache.newGame(), "A");
    EXPECT_EQ(cache.GetNewGameAdLink(), "gp:A");
    EXPECT_EQ(cache.GetRateGameLink(), "gp:Me");
  }
  CreativeCache ios(*store, "Me", StorePlatform::IOS);
  ios.SetData(data);
  ios.GetTargetedAdsList();
  EXPECT_EQ(ios.newGame(), "C");
  EXPECT_EQ(ios.GetNewGameAdLink(), "");  // C has no apps-list entry
  EXPECT_EQ(ios.GetRateGameLink(), "ios:Me");

  // Without any target there is no valid ad, the link is empty and asking for a creative starts no
  // download.
  vok::VOK_Data empty;
  CreativeCache none(*store, "Me", StorePlatform::Android);
  none.SetData(empty);
  EXPECT_FALSE(none.IsAdValid());
  EXPECT_EQ(none.GetNewGameAdLink(), "");
  none.CacheIconAd();
  EXPECT_EQ(none.inFlight(), 0u);
}

TEST_F(CacheFixture, RotationIsStoredAndWrapsAcrossStarts) {
  vok::VOK_Data data;
  data.creativeGroup.appNames_GP = {"A", "B", "C"};
  data.appsList.gameList = {App("A", {"/png/a"}), App("B", {"/png/b"}), App("C", {"/png/c"})};
  struct Case {
    int stored;
    const char* asked;
    int after;
  };
  // With three targets, index 2 asks for C and wraps to 0. An index outside 0 to 2 restarts at 0
  // and is not reduced by modulo: 7 gives A, although 7 % 3 would be 1 and give B.
  const Case cases[] = {{2, "/png/c", 0}, {7, "/png/a", 1}, {-3, "/png/a", 1}, {0, "/png/a", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    {
      std::lock_guard lock(mutex);
      requested.clear();
    }
    store->SetInt(CreativeCache::kRotationKey, c.stored);
    // A new cache on the same store stands for a new start of the game, with the stored index as
    // the link between them.
    CreativeCache cache(*store, "Me", StorePlatform::Android);
    cache.SetData(data);
    cache.CacheIconAd();
    Settle(cache);
    EXPECT_EQ(Requested(), std::vector<std::string>{c.asked});
    // The default of -99 tells a missing key from a stored 0 or 1.
    EXPECT_EQ(store->GetInt(CreativeCache::kRotationKey, -99), c.after);
  }
}

TEST_F(CacheFixture, OnlyAllButTheLastImageAddressIsDrawn) {
  vok::VOK_Data data;
  data.creativeGroup.appNames_GP = {"Two", "One"};
  data.appsList.gameList = {App("Two", {"/png/first", "/png/last"}), App("One", {"/png/only"})};
  CreativeCache cache(*store, "Me", StorePlatform::Android, {}, 1234);
  cache.SetData(data);
  for (int i = 0; i < 10; ++i) cache.CacheIconAd();
  Settle(cache);
  // /png/last must not turn up, yet an app with a single address still gets that one.
  for (const std::string& path : Requested()) EXPECT_TRUE(path == "/png/first" || path == "/png/only") << path;
  // Repeated addresses are downloaded again, so ten calls make ten requests.
  EXPECT_EQ(Requested().size(), 10u);
}

TEST_F(CacheFixture, CreativesComeOutOnceOldestFirstAndFailuresOnlyLeaveAStatus) {
  vok::VOK_Data data;
  data.creativeGroup.appNames_GP = {"A", "Missing", "NoImages", "Broken", "Text", "B"};
  data.appsList.gameList = {App("A", {"/png/a"}), App("NoImages", {}), App("Broken", {"/gone"}),
                            App("Text", {"/text/t"}), App("B", {"/png/b"})};
  CreativeCache cache(*store, "Me", StorePlatform::Android);
  cache.SetData(data);
  EXPECT_FALSE(cache.GetIconGameAd());

  cache.CacheIconAd();  // A
  Settle(cache);
  // A call that finds nothing to download still moves the rotation on, or the fourth call would
  // not reach Broken.
  cache.CacheIconAd();  // Missing: no entry, nothing asked
  cache.CacheIconAd();  // NoImages: nothing asked
  EXPECT_EQ(cache.inFlight(), 0u);
  cache.CacheIconAd();  // Broken
  Settle(cache);
  EXPECT_EQ(cache.error(), "Could not download creative HTTP 404");
  cache.CacheIconAd();  // Text
  Settle(cache);
  // The download itself succeeded here. The failure comes from the body not decoding as an image.
  EXPECT_EQ(cache.error(), "Texture is null");
  cache.CacheIconAd();  // B
  Settle(cache);
  // Six calls over six names bring the index back to 0, failed ones included.
  EXPECT_EQ(store->GetInt(CreativeCache::kRotationKey), 0);

  auto first = cache.GetIconGameAd();
  auto second = cache.GetIconGameAd();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->label, "A");
  EXPECT_EQ(first->appURL, "gp:A");
  ASSERT_TRUE(first->texture);
  EXPECT_EQ(first->texture->width, 1);
  EXPECT_EQ(first->texture->rgba, (std::vector<uint8_t>{1, 2, 3, 255}));
  EXPECT_EQ(second->label, "B");
  EXPECT_FALSE(cache.GetIconGameAd());
}

}  // namespace
