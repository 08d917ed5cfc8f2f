#pragma once
// The SDK's settings file: the VOK_Data of the last complete download chain,
// kept in the player's data folder as "VOK_SettingsFile.vok" in the .NET
// binary object-graph format (SettingsFileFormat.h).
//
// Saving replaces the file atomically, so a crash mid-write leaves the old
// file whole. Reading never creates the file and never throws: a missing
// file reads as none silently; a file that cannot be read, is too large, does
// not decode, or holds anything but a VOK_Data reads as none with one error
// line in the log saying why. The file is then left as it is, to be
// replaced by the next complete chain.
//
// (The game-side bridge behaviour of the same name lives in game/; this is
// the SDK's own file class.)

#include <cstddef>
#include <filesystem>
#include <optional>

#include "platform/core/Log.h"
#include "sdk/vok/VOK_Data.h"

namespace vok {

class VOK_Ads {
 public:
  static constexpr const char* kFileName = "VOK_SettingsFile.vok";
  // A settings file is a few kilobytes; anything near this is not ours.
  static constexpr size_t kMaxFileBytes = 4u << 20;

  // `dataFolder` is the player's persistent data folder; `log` outlives this.
  VOK_Ads(std::filesystem::path dataFolder, engine::Log& log);

  std::filesystem::path path() const { return folder_ / kFileName; }

  // False, with an error line logged, when the file could not be replaced.
  bool SaveVOK_DataFile(const VOK_Data& data);
  std::optional<VOK_Data> GetData() const;

 private:
  std::filesystem::path folder_;
  engine::Log& log_;
};

}  // namespace vok
