#pragma once
// The desktop's share sheet: one file with a subject and a text is handed
// over by copying the file into the outbox folder (the data folder's
// "outbox") beside a text file that holds the subject and the text, where
// the player picks them up. A share that cannot be written is one log line
// and a false return; nothing half-written stays behind.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

class ShareSheet {
 public:
  struct Shared {
    std::filesystem::path file;  // the copy in the outbox
    std::string subject, text;
  };

  ShareSheet(Log& log, std::filesystem::path outbox);

  bool Share(const std::filesystem::path& file, std::string_view subject, std::string_view text);
  const std::vector<Shared>& shared() const { return shared_; }
  const std::filesystem::path& outbox() const { return outbox_; }

 private:
  Log& log_;
  std::filesystem::path outbox_;
  std::vector<Shared> shared_;
};

}  // namespace engine
