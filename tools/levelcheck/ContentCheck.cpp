/*
 * Loads the vehicle file and the ring course files, prints what it finds and returns counts that
 * the caller adds to its own total. A ring course passes two stages: its file is loaded first, and
 * only a course without errors is then driven in a game started for it alone. The game object
 * lives just as long as that drive, so one course cannot leave anything behind for the next.
 */
#include "tools/levelcheck/ContentCheck.h"

#include "tools/levelcheck/ScratchGame.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "app/curbster/GameApp.h"
#include "content/RingLevelScene.h"
#include "content/VehicleCatalog.h"
#include "game/ui/Autopilot.h"

namespace levelcheck {

namespace {

// Game time, not wall-clock time: DriveCourse divides it by the length of a frame to get the limit
// it hands to the autopilot.
constexpr double kRingLimitSeconds = 180;

// Plays ring course n once by autopilot; empty on success, else what went wrong.
std::string DriveCourse(int n) {
  std::string result;
  {
    ScratchGame scratch("ringcheck-" + std::to_string(n));
    curbster::GameApp& app = scratch.app();
    app.engine().scenes().Load(content::RingCourseFile::SceneName(n));
    for (int i = 0; i < 3; ++i) app.Frame();
    game::Autopilot pilot;
    std::string why;
    if (!pilot.Begin(app.engine(), &why)) {
      result = why.empty() ? "the autopilot cannot drive it" : why;
    } else {
      pilot.Run([&app] { app.Frame(); }, static_cast<int64_t>(kRingLimitSeconds / curbster::GameApp::kFrameSeconds));
      // Running out of time also leaves a state other than Parked, so a stuck car and a failed
      // drive get the same message.
      if (pilot.state() != game::Autopilot::State::Parked)
        result = "the autopilot did not pass every ring: is one out of reach or too close to turn to?";
    }
  }
  return result;
}

}  // namespace

int CheckVehicles() {
  content::VehicleFileResult r = content::LoadVehicleFile(content::VehicleCatalog::File());
  for (const std::string& e : r.errors) std::printf("vehicles: %s\n", e.c_str());
  if (r.vehicles) std::printf("vehicles: ok, %zu vehicle(s)\n", r.vehicles->size());
  return r.vehicles ? 0 : 1;
}

int CheckRingCourses() {
  const std::filesystem::path folder = content::RingLevelScene::Folder();
  const std::regex name(R"(ring_(\d+)\.json)");
  std::vector<std::pair<int, std::filesystem::path>> files;
  std::error_code ec;
  // A missing folder leaves the list empty, so each course from 1 to kCourses is reported as
  // missing and counted.
  if (std::filesystem::is_directory(folder, ec))
    for (auto& entry : std::filesystem::directory_iterator(folder)) {
      std::smatch m;
      std::string file = entry.path().filename().string();
      if (std::regex_match(file, m, name)) files.push_back({std::stoi(m[1]), entry.path()});
    }
  // Directory order is unspecified. Sorting by number puts course 2 before course 10, which
  // sorting by file name would not.
  std::sort(files.begin(), files.end());
  int bad = 0;
  for (int n = 1; n <= content::RingLevelScene::kCourses; ++n)
    if (std::none_of(files.begin(), files.end(), [n](const auto& f) { return f.first == n; })) {
      ++bad;
      std::printf("ring %d: %s is missing\n", n, content::RingLevelScene::File(n).string().c_str());
    }
  for (auto& [n, path] : files) {
    content::RingCourseResult r = content::RingCourseFile::Load(path, n);
    // The added error also keeps a course outside the range from being driven below.
    if (r.course && (n < 1 || n > content::RingLevelScene::kCourses))
      r.errors.push_back(path.filename().string() + ":0: the game has ring levels 1 to " +
                         std::to_string(content::RingLevelScene::kCourses) + " only");
    std::string problem;
    if (r.errors.empty()) problem = DriveCourse(n);
    for (const std::string& e : r.errors) std::printf("ring %d: %s\n", n, e.c_str());
    if (r.errors.empty())
      std::printf("ring %d: %s\n", n, problem.empty() ? "ok, every ring passed by its autopilot" : problem.c_str());
    // A file counts once, however many errors it printed.
    if (!r.errors.empty() || !problem.empty()) ++bad;
  }
  std::printf("%zu ring course file(s), %d ring problem(s)\n", files.size(), bad);
  return bad;
}

}  // namespace levelcheck
