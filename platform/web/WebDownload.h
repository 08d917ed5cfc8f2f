#pragma once
// One HTTP(S) GET, run on its own worker thread and polled from the main
// loop once per frame. TLS peers are verified against the system's
// certificates, only http and https are spoken (redirects included), and
// every transfer is bounded in time and in size.
//
// Lifetime: the worker owns nothing but this object's state; destroying an
// unfinished download cancels the transfer and waits for the worker (at most
// one progress tick of libcurl, about a second).

#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

namespace engine {

struct WebLimits {
  long connectTimeoutMs = 10'000;
  long totalTimeoutMs = 30'000;  // the whole transfer, redirects included
  size_t maxBytes = 1u << 20;    // body cap in bytes; a larger body fails
};

struct WebResponse {
  bool ok = false;  // a complete body with a 2xx status
  long status = 0;  // the HTTP status, 0 when none arrived
  std::string body;
  // Why it failed, as a short readable text ("HTTP 404", "Timeout was
  // reached", ...); empty when ok.
  std::string error;
};

class WebDownload {
 public:
  // Starts at once; `url` must be an http or https address.
  WebDownload(std::string url, WebLimits limits = {});
  ~WebDownload();
  WebDownload(const WebDownload&) = delete;
  WebDownload& operator=(const WebDownload&) = delete;

  bool IsDone() const { return done_.load(std::memory_order_acquire); }
  // Only meaningful once IsDone(); the worker writes it before it sets done.
  const WebResponse& response() const { return response_; }
  const std::string& url() const { return url_; }

 private:
  void Run();

  std::string url_;
  WebLimits limits_;
  WebResponse response_;
  std::atomic<bool> done_{false};
  std::atomic<bool> cancel_{false};
  std::thread worker_;  // last: started once everything above is in place
};

}  // namespace engine
