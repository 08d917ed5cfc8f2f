// An https server on loopback whose certificate no system authority signed:
// the download must refuse it rather than read its body.

#include <httplib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/web/WebDownload.h"

namespace {

TEST(WebDownloadTls, UnverifiedPeerIsRefused) {
  // A self-signed pair made for this test alone (tests/platform/web).
  httplib::SSLServer server(CURB_TEST_DIR "/loopback_cert.pem", CURB_TEST_DIR "/loopback_key.pem");
  ASSERT_TRUE(server.is_valid());
  server.Get("/text", [](const httplib::Request&, httplib::Response& r) { r.set_content("secret", "text/plain"); });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });

  engine::WebDownload download("https://127.0.0.1:" + std::to_string(port) + "/text");
  auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (!download.IsDone() && std::chrono::steady_clock::now() < giveUp)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  server.stop();
  thread.join();

  ASSERT_TRUE(download.IsDone());
  EXPECT_FALSE(download.response().ok);
  EXPECT_EQ(download.response().body, "");
  EXPECT_NE(download.response().error.find("certificate"), std::string::npos) << download.response().error;
}

}  // namespace
