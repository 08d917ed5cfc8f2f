#pragma once
// One cross-promotion creative ready to show; kept in memory only, never in
// the settings file.

#include <memory>
#include <string>

#include "platform/render/Texture.h"

namespace vok {

struct Ad_Details_Loaded {
  std::string label;   // the promoted app's name, shown as the product name
  std::string appURL;  // its store page for this platform
  std::shared_ptr<const engine::Texture> texture;  // the downloaded image
};

}  // namespace vok
