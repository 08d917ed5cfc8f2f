/*
 * Checks a link's form and scheme, then either logs it or starts the opener program with it,
 * without waiting for that program to end. Started processes are remembered by pid and collected
 * at a later launch or at destruction.
 */
#include "platform/services/LinkOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>

#include "platform/core/Log.h"

extern char** environ;

namespace engine {

LinkOpener::LinkOpener(Log& log, Mode mode, std::string opener)
    : log_(log), mode_(mode), opener_(std::move(opener)) {}

LinkOpener::~LinkOpener() {
  for (int pid : children_) waitpid(pid, nullptr, WNOHANG);
}

bool LinkOpener::Allowed(std::string_view link) {
  size_t colon = link.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme;
  // Lower-casing lets "HTTPS:" match; the unsigned cast matters because tolower is undefined for
  // negative values other than EOF.
  for (char c : link.substr(0, colon)) scheme += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  static constexpr std::string_view kSchemes[] = {"https", "http", "market", "itms-apps"};
  bool known = false;
  for (auto s : kSchemes) known = known || scheme == s;
  if (!known) return false;
  if (link.size() == colon + 1) return false;
  // No blanks or control characters: a link is one word.
  for (char c : link)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return false;
  return true;
}

void LinkOpener::Reap() {
  // With WNOHANG, waitpid returns 0 while the child still runs, so that pid stays; a collected
  // child or an error drops it.
  std::erase_if(children_, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool LinkOpener::Open(std::string_view link) {
  if (!Allowed(link)) {
    log_.Error("Refused to open link '" + std::string(link) + "': only http, https and store links are opened");
    return false;
  }
  std::string url(link);
  // Recorded before the launch, so a link whose opener fails to start is listed too.
  opened_.push_back(url);
  if (mode_ == Mode::LogOnly) {
    log_.Info("Open link: " + url);
    return true;
  }
  Reap();
  std::string prog = opener_;
  char* argv[] = {prog.data(), url.data(), nullptr};
  pid_t pid = 0;
  // The error number is the return value, not errno.
  int rc = posix_spawnp(&pid, prog.c_str(), nullptr, nullptr, argv, environ);
  if (rc != 0) {
    log_.Error("Could not open link " + url + " with " + opener_ + " (error " + std::to_string(rc) + ")");
    return false;
  }
  children_.push_back(pid);
  log_.Info("Open link: " + url);
  return true;
}

}  // namespace engine
