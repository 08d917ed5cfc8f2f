/*
 * Runs WebDownload against an HTTP server on the loopback address and checks how each transfer
 * ends. The fixture registers one route per kind of reply, then starts the server. A test
 * constructs a download, which begins by itself, lets Wait poll it until it is done, and then
 * reads the response. The checks cover the status, the body and the error text, so a failure has
 * to leave an empty body and a reason.
 */
#include "platform/web/WebDownload.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/platform/web/LoopbackServer.h"

namespace {

using engine::WebDownload;
using engine::WebLimits;
using engine::WebResponse;

// Polls as the main loop does; a download that never ends fails the test
// instead of hanging it.
const WebResponse& Wait(const WebDownload& download) {
  // Far longer than the slowest route, which sleeps 1.5 seconds, so reaching this limit means the
  // download is stuck.
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!download.IsDone() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // ASSERT_TRUE cannot stand in a function that returns a value, so after a timeout the caller's
  // checks still run on whatever response there is.
  EXPECT_TRUE(download.IsDone()) << download.url();
  return download.response();
}

class WebDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = loopback.server;
    s.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("{\"a\": 1}", "text/plain"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    s.Get("/broken", [](const httplib::Request&, httplib::Response& r) {
      r.status = 500;
      r.set_content("server error page", "text/plain");
    });
    // The delay has to outlast both the 300 ms limit of the timeout case and the 50 ms pause of
    // the cancellation test.
    s.Get("/slow", [](const httplib::Request&, httplib::Response& r) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      r.set_content("late", "text/plain");
    });
    // Announces 1000 bytes, sends 10, then drops the connection.
    s.Get("/truncated", [](const httplib::Request&, httplib::Response& r) {
      r.set_content_provider(1000, "text/plain", [](size_t offset, size_t, httplib::DataSink& sink) {
        // The provider is called again with the offset reached, here 10, and returning false then
        // aborts the transfer.
        if (offset > 0) return false;
        sink.write("0123456789", 10);
        return true;
      });
    });
    s.Get("/big", [](const httplib::Request&, httplib::Response& r) { r.set_content(std::string(5000, 'x'), "text/plain"); });
    // No length announced: the cap has to hold while the body streams in.
    s.Get("/big-chunked", [](const httplib::Request&, httplib::Response& r) {
      r.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        // Fifty pieces of 1000 bytes. The first just fills the 1000 byte cap used below, so the
        // second is the one that breaks it.
        if (offset >= 50000) {
          sink.done();
          return true;
        }
        std::string piece(1000, 'y');
        sink.write(piece.data(), piece.size());
        return true;
      });
    });
    s.Get("/to-file", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("file:///etc/hostname"); });
    s.Get("/to-text", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/text"); });
    // Started last, so the server's threads find the list of routes complete.
    loopback.Start();
  }
  testing_support::LoopbackServer loopback;
};

TEST_F(WebDownloadTest, CompleteBodyWithItsStatus) {
  WebDownload download(loopback.Url("/text"));
  const WebResponse& r = Wait(download);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "{\"a\": 1}");
  EXPECT_EQ(r.error, "");
}

TEST_F(WebDownloadTest, RedirectWithinHttpIsFollowed) {
  WebDownload download(loopback.Url("/to-text"));
  const WebResponse& r = Wait(download);
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.body, "{\"a\": 1}");
}

// Each failure ends with no body and a readable reason, never a partial text
// that a parser could take for the whole.
TEST_F(WebDownloadTest, FailuresEndWithoutBodyAndWithReason) {
  struct Case {
    const char* path;
    WebLimits limits;
    // The status received before the failure. It stays 0 when no response arrived in time, as for
    // /slow, and is 200 for /truncated and the big bodies, whose headers came through before the
    // transfer went wrong.
    long status;
    const char* errorHas;
  };
  WebLimits small;
  small.maxBytes = 1000;
  WebLimits quick;
  quick.totalTimeoutMs = 300;
  const Case cases[] = {
      {"/missing", {}, 404, "HTTP 404"},
      {"/broken", {}, 500, "HTTP 500"},
      {"/slow", quick, 0, "timed out"},
      {"/truncated", {}, 200, "transfer closed"},
      {"/big", small, 200, "body larger than 1000 bytes"},
      {"/big-chunked", small, 200, "body larger than 1000 bytes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    WebDownload download(loopback.Url(c.path), c.limits);
    const WebResponse& r = Wait(download);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error.find(c.errorHas), std::string::npos) << r.error;
  }
}

TEST_F(WebDownloadTest, OnlyHttpAndHttpsAreSpoken) {
  // The middle address starts as plain http and is then redirected to a file, so checking the
  // scheme of the first address alone would not pass.
  for (std::string url : {std::string("file:///etc/hostname"), loopback.Url("/to-file"),
                          std::string("ftp://127.0.0.1/x")}) {
    SCOPED_TRACE(url);
    WebDownload download(url);
    const WebResponse& r = Wait(download);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.body, "");
    EXPECT_NE(r.error, "");
  }
}

TEST_F(WebDownloadTest, NothingListeningIsAFailure) {
  // The connection is refused before any HTTP is exchanged, hence status 0 with a reason.
  WebDownload download("http://127.0.0.1:1/nothing");
  const WebResponse& r = Wait(download);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.error, "");
}

// A download dropped mid-transfer (its scene went away) cancels and joins
// its worker instead of leaving it writing into freed memory.
TEST_F(WebDownloadTest, DestroyingAnUnfinishedDownloadCancelsIt) {
  auto download = std::make_unique<WebDownload>(loopback.Url("/slow"));
  // Gives the worker time to get its request under way, while /slow still has well over a second
  // to go.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(download->IsDone());
  // Nothing is checked afterwards: the test passes if the destructor returns and the process
  // survives.
  download.reset();
}

}  // namespace
