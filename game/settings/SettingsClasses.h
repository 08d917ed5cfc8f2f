#pragma once
// Registers the settings, statistics, tips, sharing and achievements
// behaviours for scene files.

namespace engine {
class ClassRegistry;
}

namespace game {
void RegisterSettingsClasses(engine::ClassRegistry& r);
}
