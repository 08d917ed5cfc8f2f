#pragma once
// The SDK's settings asset: which game it serves and where it downloads
// from. The game's copy is a resource named "VOK_Settings"; these are the
// values of a newly made record.

#include <string>

namespace vok {

struct VOK_Settings_Data {
  // This game's name on the maker's web server; its spaces become "_" in the
  // remote-settings file name.
  std::string gameName;
  // Folders on the maker's web server: the file name (or group name and
  // ".txt") is appended directly, so both end in "/".
  std::string urlRemoteSettings = "https://games.vok-sdk.example/wp-content/appsremotesettings/";
  std::string urlCreativesGroups = "https://games.vok-sdk.example/wp-content/creatives/";
  // The apps-list text itself.
  std::string urlllApps = "https://games.vok-sdk.example/wp-content/AppsList.txt";
};

}  // namespace vok
