#pragma once
// Pieces of addresses built from outside text.

#include <string>
#include <string_view>

namespace engine {

// `text` as one path segment: every byte but the unreserved letters, digits
// and "-._~" is percent-encoded, so a "/", "?", "#", ".." or "%" in the text
// can never reach another folder, a query or another host. ("." and ".."
// pass unchanged: callers append a file ending, so they never stand alone.)
std::string EncodePathSegment(std::string_view text);

}  // namespace engine
