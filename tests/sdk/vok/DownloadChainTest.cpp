/*
 * Drives DownloadChain through its three downloads: the remote settings, the creative group they
 * name, and the apps list. A loopback server answers from a table of replies and records what was
 * asked, in order. Start begins the chain and Run polls it until it leaves the Downloading state.
 * After that the tests compare state, error text, log and settings file. A complete chain writes
 * the file through VOK_Ads and reads it back, while a failed one stops at its step and leaves the
 * earlier file alone.
 */
#include "sdk/vok/DownloadChain.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/platform/web/LoopbackServer.h"
#include "tests/support/TempFolder.h"

namespace {

using vok::DownloadChain;

// The group name holds a space, slashes, dots and a question mark on purpose. Put into an address
// unencoded, it would change the path and start a query.
const char* const kRemoteSettings =
    R"({"admobGPBanner": "ban-1", "admobGPRewarded": "rew-1", "creativeGroup": "Group One/../x?"})";
const char* const kCreativeGroup = R"({"appNames_GP": ["A", "Zerur Uvavi", "B"], "appNames_IOS": ["C"]})";
const char* const kAppsList =
    R"({"gameList": [{"name": "Zerur Uvavi", "playStoreLink": "https://store.example/zu", "appStoreLink": "",
                      "imageUrls": []},
                     {"name": "A", "playStoreLink": "https://store.example/a", "appStoreLink": "",
                      "imageUrls": ["/img/a.png"]}]})";

// A fake maker's server: each path serves a text, or a status, or nothing
// at all for a while; it records the raw request targets in order.
class ChainFixture : public ::testing::Test {
 protected:
  // Field order matters, as the tables below fill it by position: {200, text, 1500} is a good
  // reply sent 1.5 seconds late.
  struct Reply {
    int status = 200;
    std::string body;
    int delayMs = 0;
  };
  // Keys are request targets as sent. The game name has its space turned into an underscore, while
  // the group name is percent-encoded, so "Group One/../x?" becomes "Group%20One%2F..%2Fx%3F".
  std::map<std::string, Reply> replies{
      {"/rs/Zerur_Uvavi.txt", {200, kRemoteSettings}},
      {"/cg/Group%20One%2F..%2Fx%3F.txt", {200, kCreativeGroup}},
      {"/AppsList.txt", {200, kAppsList}},
  };
  // Shared with the server's threads: the test reads and writes them only
  // through these, under the lock.
  std::mutex mutex;
  std::vector<std::string> targets;
  std::vector<std::string> Targets() {
    std::lock_guard lock(mutex);
    return targets;
  }
  // Replies and record change under one lock, so a request cannot see the new replies and still
  // land in the old record.
  void Serve(std::map<std::string, Reply> next) {
    std::lock_guard lock(mutex);
    replies = std::move(next);
    targets.clear();
  }

  void SetUp() override {
    loopback.server.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      // The reply is copied out under the lock and the delay is slept after releasing it. Sleeping
      // with the lock held would block Targets, Serve and other requests.
      Reply reply;
      {
        std::lock_guard lock(mutex);
        // The target keeps its percent escapes, whereas httplib's path is already decoded. It is
        // recorded before the sleep, so a handler left sleeping by a timed-out case cannot add to
        // the next case's list.
        targets.push_back(req.target);
        auto it = replies.find(req.target);
        if (it == replies.end()) reply.status = 404;
        else reply = it->second;
      }
      if (reply.delayMs) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
      res.status = reply.status;
      res.set_content(reply.body, "text/plain");
    });
    loopback.Start();
    settings.gameName = "Zerur Uvavi";
    settings.urlRemoteSettings = loopback.Url("/rs/");
    settings.urlCreativesGroups = loopback.Url("/cg/");
    settings.urlllApps = loopback.Url("/AppsList.txt");
  }

  // Polls as the main loop would until the chain settles.
  void Run(DownloadChain& chain) {
    // A chain that did not start is not Downloading, so the loop ends at once for it. If the time
    // runs out, the caller's check of the state fails.
    auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (chain.state() == DownloadChain::State::Downloading && std::chrono::steady_clock::now() < giveUp) {
      chain.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
  }

  testing_support::LoopbackServer loopback;
  testing_support::ScratchFolder folder;
  engine::Log log;
  // Built from folder and log, which therefore have to be declared above it.
  vok::VOK_Ads file{folder.path, log};
  vok::VOK_Settings_Data settings;
};

TEST_F(ChainFixture, CompleteChainWritesTheFileAndReadsItBack) {
  DownloadChain chain(file, log);
  chain.Start(settings);
  Run(chain);
  ASSERT_EQ(chain.state(), DownloadChain::State::Ready) << chain.error();
  // Strictly in order; the server's group name went in as one segment.
  EXPECT_EQ(Targets(), (std::vector<std::string>{"/rs/Zerur_Uvavi.txt", "/cg/Group%20One%2F..%2Fx%3F.txt",
                                               "/AppsList.txt"}));
  // After success the error text still holds the name of the last step, so success has to be read
  // from the state and not from an empty error.
  EXPECT_EQ(chain.error(), "AppsList");
  ASSERT_TRUE(chain.fileData());
  EXPECT_EQ(*chain.fileData(), chain.data());
  EXPECT_EQ(chain.fileData()->remoteSettings_VOK.admobGPBanner, "ban-1");
  EXPECT_EQ(chain.fileData()->creativeGroup.appNames_GP, (std::vector<std::string>{"A", "Zerur Uvavi", "B"}));
  ASSERT_EQ(chain.fileData()->appsList.gameList.size(), 2u);
  // Read from disk once more, apart from the copy the chain kept.
  auto stored = file.GetData();
  ASSERT_TRUE(stored);
  EXPECT_EQ(*stored, chain.data());
}

TEST_F(ChainFixture, MissingGameNameDownloadsNothing) {
  settings.gameName = "";
  DownloadChain chain(file, log);
  chain.Start(settings);
  Run(chain);
  // A missing name leaves the chain Idle, not Failed: the log line is the sign that something was
  // wrong.
  EXPECT_EQ(chain.state(), DownloadChain::State::Idle);
  EXPECT_TRUE(log.Contains("Game Name Is missing"));
  EXPECT_TRUE(Targets().empty());
}

// Every way a step can fail ends the chain there, with its line, and keeps
// the settings file of the last complete run byte for byte.
TEST_F(ChainFixture, EachFailureEndsTheChainAndKeepsTheLastFile) {
  // Gives the failing runs a file to preserve, with a value that the server's replies do not
  // contain.
  vok::VOK_Data earlier;
  earlier.remoteSettings_VOK.admobGPBanner = "from an earlier run";
  ASSERT_TRUE(file.SaveVOK_DataFile(earlier));

  struct Case {
    const char* name;
    const char* target;
    Reply reply;
    const char* line;
    size_t requests;  // how far the chain got
  };
  // Blanks after valid JSON leave it parsable, so the 2048 byte cap is what has to refuse that
  // reply.
  const std::string big(3000, ' ');
  // The step's name and the reason are joined without a separator, as in "AppRemoteSettings"
  // followed by "HTTP 404". The request count includes the failing one, so a bad creative group
  // gives 2 and the apps list is not asked for.
  const Case cases[] = {
      {"settings 404", "/rs/Zerur_Uvavi.txt", {404, ""}, "Could not download file: AppRemoteSettingsHTTP 404", 1},
      {"settings 500", "/rs/Zerur_Uvavi.txt", {500, "oops"}, "Could not download file: AppRemoteSettingsHTTP 500", 1},
      {"settings timeout", "/rs/Zerur_Uvavi.txt", {200, kRemoteSettings, 1500},
       "Could not download file: AppRemoteSettingsOperation timed out", 1},
      {"settings oversized", "/rs/Zerur_Uvavi.txt", {200, std::string(kRemoteSettings) + big},
       "Could not download file: AppRemoteSettingsbody larger than 2048 bytes", 1},
      {"settings unparsable", "/rs/Zerur_Uvavi.txt", {200, "<html>"}, "Could not parse config file", 1},
      {"group 404", "/cg/Group%20One%2F..%2Fx%3F.txt", {404, ""}, "Could not download file: CreativeGroupHTTP 404", 2},
      {"group unparsable", "/cg/Group%20One%2F..%2Fx%3F.txt", {200, R"({"appNames_GP": "A"})"},
       "Could not parse config file", 2},
      {"apps list 500", "/AppsList.txt", {500, ""}, "Could not download file: AppsListHTTP 500", 3},
      {"apps list timeout", "/AppsList.txt", {200, kAppsList, 1500},
       "Could not download file: AppsListOperation timed out", 3},
      {"apps list unparsable", "/AppsList.txt", {200, R"({"gameList": [1]})"}, "Could not parse config file", 3},
  };
  const std::vector<uint8_t> before = [&] {
    std::ifstream in(file.path(), std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
  }();
  const auto saved = replies;
  engine::WebLimits limits;
  // Shorter than the 1500 ms delay of the timeout cases.
  limits.totalTimeoutMs = 400;
  limits.maxBytes = 2048;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the good replies and spoils one, so the steps before it succeed.
    auto changed = saved;
    changed[c.target] = c.reply;
    Serve(changed);
    // The log is shared by the cases and some lines repeat, such as "Could not parse config file",
    // so the search starts where this case began.
    uint64_t since = log.end();
    DownloadChain chain(file, log, limits);
    chain.Start(settings);
    Run(chain);
    EXPECT_EQ(chain.state(), DownloadChain::State::Failed);
    EXPECT_TRUE(log.Contains(c.line, since)) << "error_ is: " << chain.error();
    // Searching backwards from position 0 tests for a prefix, which leaves room for further detail
    // after the expected text.
    EXPECT_EQ(chain.error().rfind(c.line, 0), 0u) << chain.error();
    EXPECT_EQ(Targets().size(), c.requests);
    EXPECT_FALSE(chain.fileData());
    std::ifstream in(file.path(), std::ios::binary);
    EXPECT_EQ(std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {}), before);
  }
}

TEST_F(ChainFixture, NoServerAtAllFailsTheFirstStep) {
  settings.urlRemoteSettings = "http://127.0.0.1:1/rs/";
  DownloadChain chain(file, log);
  chain.Start(settings);
  Run(chain);
  EXPECT_EQ(chain.state(), DownloadChain::State::Failed);
  EXPECT_TRUE(log.Contains("Could not download file: AppRemoteSettings"));
  // No earlier file was saved here, so a failed first step must leave none behind.
  EXPECT_FALSE(file.GetData());
}

}  // namespace
