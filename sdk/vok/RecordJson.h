#pragma once
// The three texts the maker's web server delivers, each one JSON object read
// into its record: member names are the field names, texts are strings,
// lists are arrays. A member that is missing keeps the record's default and
// an unknown member is ignored; a text that is not JSON, not an object, or
// has a known member of another type (null included) is refused.

#include <optional>
#include <string>
#include <string_view>

#include "sdk/vok/AppsList.h"
#include "sdk/vok/CreativeGroup.h"
#include "sdk/vok/RemoteSettings_VOK.h"

namespace vok {

// Each returns none and sets `error` (line and what was wrong) on a refused text.
std::optional<RemoteSettings_VOK> ParseRemoteSettings(std::string_view text, std::string& error);
std::optional<CreativeGroup> ParseCreativeGroup(std::string_view text, std::string& error);
std::optional<AppsList> ParseAppsList(std::string_view text, std::string& error);

}  // namespace vok
