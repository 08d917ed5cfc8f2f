#pragma once
// A plain-HTTP server on 127.0.0.1 at a free port, serving from its own
// thread for the life of the object; tests add their routes before Start().

#include <httplib.h>

#include <string>
#include <thread>

namespace testing_support {

class LoopbackServer {
 public:
  httplib::Server server;

  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    // The socket listens from bind on, so requests made before the thread
    // accepts them wait in its backlog.
    if (port_ > 0) thread_ = std::thread([this] { server.listen_after_bind(); });
  }
  ~LoopbackServer() {
    // stop() only reaches a server that has entered its accept loop.
    while (thread_.joinable() && !server.is_running()) std::this_thread::yield();
    server.stop();
    if (thread_.joinable()) thread_.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = 0;
  std::thread thread_;
};

}  // namespace testing_support
