/*
 * Runs one libcurl transfer on a worker thread and hands its outcome over through an atomic flag.
 * The constructor starts Run(), which builds the whole response in a local, with libcurl calling
 * back to store the body and to ask about cancelling. Only when the outcome is settled does Run()
 * move it into response_ and set done_. The destructor raises cancel_ and joins, so the worker
 * cannot outlive the members it uses.
 */
#include "platform/web/WebDownload.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>

namespace engine {

namespace {

struct EasyCleanup {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// What the worker's callbacks see of the download.
struct Transfer {
  // Points at the body of Run()'s local result, so a Transfer must not outlive that call.
  std::string* body;
  size_t maxBytes;
  bool tooLarge = false;
  const std::atomic<bool>* cancel;
};

// libcurl may deliver the body in many pieces, so the cap is tested against the running total.
// With a cap of 10 and 8 bytes held, a piece of 2 fits and a piece of 3 is refused whole.
size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* transfer = static_cast<Transfer*>(user);
  size_t bytes = size * count;
  if (transfer->body->size() + bytes > transfer->maxBytes) {
    transfer->tooLarge = true;
    return 0;  // makes libcurl stop with a write error
  }
  transfer->body->append(data, bytes);
  return bytes;
}

int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  return static_cast<Transfer*>(user)->cancel->load(std::memory_order_relaxed) ? 1 : 0;
}

// libcurl's global set-up is not safe to race with the first transfers, so
// it runs once, on the thread that starts the first download.
void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

WebDownload::WebDownload(std::string url, WebLimits limits) : url_(std::move(url)), limits_(limits) {
  InitCurlOnce();
  worker_ = std::thread([this] { Run(); });
}

WebDownload::~WebDownload() {
  // Relaxed order is enough: the flag carries no other data, and the join does the synchronising.
  cancel_.store(true, std::memory_order_relaxed);
  if (worker_.joinable()) worker_.join();
}

void WebDownload::Run() {
  WebResponse result;
  std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
  if (!curl) {
    result.error = "cannot start a transfer";
  } else {
    Transfer transfer{&result.body, limits_.maxBytes, false, &cancel_};
    char curlError[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(c, CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(c, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits_.connectTimeoutMs);
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, limits_.totalTimeoutMs);
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);  // no SIGALRM on a worker thread
    // A body announced larger than the cap is refused before it is read.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxBytes));
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, curlError);
    CURLcode code = curl_easy_perform(c);
    // Read even after a failed transfer, so an error can still carry a status; after redirects it
    // is the last response's.
    curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &result.status);
    // Tested before the general failure: stopping in OnBody surfaces as a write error, whose text
    // would hide the real cause. The flag also covers bodies that announced no length.
    if (code == CURLE_FILESIZE_EXCEEDED || transfer.tooLarge) {
      result.error = "body larger than " + std::to_string(limits_.maxBytes) + " bytes";
    } else if (code != CURLE_OK) {
      result.error = curlError[0] ? curlError : curl_easy_strerror(code);
    } else if (result.status < 200 || result.status > 299) {
      result.error = "HTTP " + std::to_string(result.status);
    } else {
      result.ok = true;
    }
    // A failed response carries no partial body or error page.
    if (!result.ok) result.body.clear();
  }
  response_ = std::move(result);
  // Must follow the write to response_: the release pairs with the acquire in IsDone(), so a
  // reader that sees true also sees the full response.
  done_.store(true, std::memory_order_release);
}

}  // namespace engine
