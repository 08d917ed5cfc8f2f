#pragma once
// What the settings file keeps between starts: the three downloaded records
// of the last complete download chain. Member order is the file's order.

#include "sdk/vok/AppsList.h"
#include "sdk/vok/CreativeGroup.h"
#include "sdk/vok/RemoteSettings_VOK.h"

namespace vok {

struct VOK_Data {
  RemoteSettings_VOK remoteSettings_VOK;
  AppsList appsList;
  CreativeGroup creativeGroup;
  bool operator==(const VOK_Data&) const = default;
};

}  // namespace vok
