#pragma once
// App ids taken out of store links, for the cross-promotion buttons.

#include <string>
#include <string_view>

namespace engine {
class Log;
}

namespace game {

struct GameId {
  // The app-details page with an empty id; a link to an app is this with the
  // id filled in.
  static constexpr std::string_view kTemplate = "https://play.google.com/store/apps/details?id=&hl=en";

  static std::string ID(std::string_view gamelink, engine::Log& log);
  // Removes the template from the link as a subsequence, greedily from the
  // left; what is left is the id. Characters after the whole template has
  // been used are kept as part of the result.
  static std::string AndroidID(std::string_view gamelink, engine::Log& log);
  // The last path piece with every "id" removed: ".../app/id123" -> "123".
  static std::string IOS_ID(std::string_view gamelink);
};

}  // namespace game
