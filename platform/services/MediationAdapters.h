#pragma once
// The consent and age settings of the four mediation network adapters the
// ads network carries. Written from the main loop, read by the network's
// thread when it builds a request, so every access takes the lock.

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace engine {

struct AdapterSettings {
  // First network.
  bool firstInitialised = false;
  std::optional<bool> firstHasUserConsent;
  std::optional<bool> firstIsAgeRestrictedUser;
  // Second network: the GDPR consent metadata flag.
  std::optional<bool> secondGdprConsent;
  // Third network.
  std::optional<bool> thirdConsent;
  // Fourth network: a table of text entries.
  std::map<std::string, std::string> fourthConsent;
};

class MediationAdapters {
 public:
  void InitialiseFirst() { Edit([](AdapterSettings& s) { s.firstInitialised = true; }); }
  void SetFirstHasUserConsent(bool v) { Edit([v](AdapterSettings& s) { s.firstHasUserConsent = v; }); }
  void SetFirstIsAgeRestrictedUser(bool v) { Edit([v](AdapterSettings& s) { s.firstIsAgeRestrictedUser = v; }); }
  void SetSecondGdprConsent(bool v) { Edit([v](AdapterSettings& s) { s.secondGdprConsent = v; }); }
  void SetThirdConsent(bool v) { Edit([v](AdapterSettings& s) { s.thirdConsent = v; }); }
  void SetFourthConsent(std::map<std::string, std::string> table) {
    Edit([&table](AdapterSettings& s) { s.fourthConsent = std::move(table); });
  }
  AdapterSettings Snapshot() const {
    std::lock_guard lock(m_);
    return s_;
  }

 private:
  template <class F>
  void Edit(F f) {
    std::lock_guard lock(m_);
    f(s_);
  }
  mutable std::mutex m_;
  AdapterSettings s_;
};

}  // namespace engine
