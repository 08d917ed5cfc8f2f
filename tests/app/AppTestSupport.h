#pragma once
// A game started on a fresh data folder of its own, removed afterwards.

#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/curbster/GameApp.h"

namespace testing_support {

struct TempFolder {
  std::filesystem::path path;
  TempFolder() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("curbster-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

inline std::unique_ptr<curbster::GameApp> StartGame(const std::filesystem::path& data) {
  curbster::AppOptions opt;
  opt.data.root = data;
  auto app = std::make_unique<curbster::GameApp>(opt);
  app->Start();
  return app;
}

}  // namespace testing_support
