#pragma once
// Registers the ads behaviours for scene files.

namespace engine {
class ClassRegistry;
}

namespace game {

void RegisterAdsClasses(engine::ClassRegistry& r);

}  // namespace game
