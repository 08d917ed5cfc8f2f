#pragma once
// Opens web and store links with the desktop's opener. Only http, https and
// the two store schemes are accepted, and the link is passed as one argument
// to the opener without a shell, so a link can never become a command.
// Headless runs write the link to the log instead of opening it.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class LinkOpener {
 public:
  enum class Mode { System, LogOnly };
  LinkOpener(Log& log, Mode mode, std::string opener = "xdg-open");
  ~LinkOpener();
  LinkOpener(const LinkOpener&) = delete;
  LinkOpener& operator=(const LinkOpener&) = delete;

  // False (and a log line) for a link that is not allowed or could not be handed over.
  bool Open(std::string_view link);
  static bool Allowed(std::string_view link);
  // Every link accepted so far, for tests and the automation runner.
  const std::vector<std::string>& opened() const { return opened_; }

 private:
  void Reap();

  Log& log_;
  Mode mode_;
  std::string opener_;
  std::vector<std::string> opened_;
  std::vector<int> children_;  // opener processes not yet reaped
};

}  // namespace engine
