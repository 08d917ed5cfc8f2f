#pragma once
// A game started on a data folder of its own under the temporary folder,
// removed again when the check is done, so checking never touches a
// player's progress and checks do not see each other's stores.

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "app/curbster/GameApp.h"

namespace levelcheck {

class ScratchGame {
 public:
  // `tag` names the folder, e.g. "levelcheck-3"; the process id keeps two
  // validators running side by side apart.
  explicit ScratchGame(const std::string& tag, bool start = true)
      : data_(std::filesystem::temp_directory_path() / ("curbster-" + tag + "-" + std::to_string(::getpid()))) {
    std::filesystem::remove_all(data_);
    curbster::AppOptions opt;
    opt.data.root = data_;
    app_ = std::make_unique<curbster::GameApp>(opt);
    if (start) app_->Start();
  }
  ~ScratchGame() {
    app_.reset();  // the game closes its store before its folder goes
    std::error_code ec;
    std::filesystem::remove_all(data_, ec);
  }
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  curbster::GameApp& app() { return *app_; }

 private:
  std::filesystem::path data_;
  std::unique_ptr<curbster::GameApp> app_;
};

}  // namespace levelcheck
