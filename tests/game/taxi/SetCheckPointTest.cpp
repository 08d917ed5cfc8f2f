// The authoring export of the taxi locations' parking spots.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "game/taxi/CheckPoint.h"
#include "game/taxi/SetCheckPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "tests/support/SceneFixture.h"

namespace {

// The two tests run the export tool's SetValue, once towards a writable file and once towards a
// path that cannot be created. The first builds locations under an offset parent, then expects the
// same text in the file, in the log and as a loaded resource. Read fetches the file in binary, so
// line ends are compared byte for byte; a file that cannot be opened reads as an empty string.
std::string Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SetCheckPoint, WritesEachLocationsParkingSpotInOrderAndLogsTheFile) {
  // The process id keeps test runs going on at the same time out of each other's directory.
  const auto dir = std::filesystem::temp_directory_path() / ("curb_setcheckpoint_" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  const auto file = dir / "Resources" / "test.txt";
  testing_support::SceneFixture f;
  game::SetCheckPoint* tool = nullptr;
  f.StartScene([&](engine::Scene& s) {
    engine::GameObject& set = s.CreateObject("Locations");
    // The offset tells world from local positions: local x of 1 must come out as 101.00, and -3.5
    // as 96.50.
    set.transform().SetPosition({100, 0, 0});
    tool = &set.AddComponent<game::SetCheckPoint>();
    tool->exportFile = file.string();
    const engine::Vec3 spots[] = {{1, 0, 2}, {-3.5f, 0.25f, 4}};
    for (int i = 0; i < 2; ++i) {
      engine::GameObject& location = set.CreateChild("Location " + std::to_string(i));
      engine::GameObject& marker = location.CreateChild("Marker");
      marker.SetActive(false);
      engine::GameObject& spot = marker.CreateChild("Spot");
      spot.transform().SetLocalPosition(spots[i]);
      marker.AddComponent<game::CheckPoint>().parkingPosition = &spot;
    }
    set.CreateChild("Location without a marker");
  });
  {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream old(file);
    // If the file were not truncated, the tail of this longer text would survive behind the two
    // new lines.
    old << "an older export that is longer than the new one\n\n\n\n";
  }
  tool->SetValue();
  const std::string want = "(101.00, 0.00, 2.00)\n(96.50, 0.25, 4.00)\n";
  EXPECT_EQ(Read(file), want) << "the content is replaced";
  EXPECT_TRUE(f.engine.log().Contains(want));
  // The resource name is the file name without its extension.
  EXPECT_EQ(*f.engine.resources().Load<std::string>("test"), want);
  EXPECT_TRUE(f.engine.log().Contains("\"Location without a marker\" has no marker"));
  std::filesystem::remove_all(dir);
}

TEST(SetCheckPoint, AFileThatCannotBeWrittenIsReported) {
  testing_support::SceneFixture f;
  game::SetCheckPoint* tool = nullptr;
  f.StartScene([&](engine::Scene& s) { tool = &s.CreateObject("Locations").AddComponent<game::SetCheckPoint>(); });
  tool->exportFile = "/proc/curbster-cannot-write-here/test.txt";
  tool->SetValue();
  EXPECT_TRUE(f.engine.log().Contains("SetCheckPoint: cannot write"));
  EXPECT_EQ(f.engine.resources().Load<std::string>("test"), nullptr);
}

}  // namespace
