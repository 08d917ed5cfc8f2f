/*
 * Cuts app ids out of store links by scanning text, without checking that the link has the
 * expected form. ID takes the Android route for every link.
 */
#include "game/flow/GameId.h"

#include "platform/core/Log.h"

namespace game {

std::string GameId::ID(std::string_view gamelink, engine::Log& log) { return AndroidID(gamelink, log); }

std::string GameId::AndroidID(std::string_view gamelink, engine::Log& log) {
  log.Info(std::to_string(kTemplate.size()) + " - " + std::to_string(gamelink.size()));
  std::string result;
  if (gamelink.empty()) return result;
  size_t a = 0;
  for (char c : gamelink) {
    // In "details?id=com.x&hl=en" the template waits at '&' while com.x is kept, so com.x remains.
    if (a < kTemplate.size() && c == kTemplate[a]) ++a;
    else result += c;
  }
  return result;
}

std::string GameId::IOS_ID(std::string_view gamelink) {
  size_t slash = gamelink.rfind('/');
  std::string_view last = slash == std::string_view::npos ? gamelink : gamelink.substr(slash + 1);
  // One left-to-right pass, as a plain text replace does: "iidd" -> "id".
  std::string out;
  for (size_t i = 0; i < last.size();) {
    // At the last character compare sees one character only, which cannot match.
    if (last.compare(i, 2, "id") == 0) {
      i += 2;
    } else {
      out += last[i++];
    }
  }
  return out;
}

}  // namespace game
