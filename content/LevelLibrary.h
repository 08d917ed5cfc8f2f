#pragma once
// The career's level files, content/levels/level_N.json for N = 0..39,
// loaded into the driving scene's level roots. A level whose file is missing
// or does not validate is reported in the log and plays the hand-made level
// instead, so a broken file never stops the game.

#include <filesystem>
#include <vector>

namespace engine {
class GameObject;
class Log;
}  // namespace engine
namespace game {
class GameHandler;
}

namespace content {

struct LevelLibrary {
  static constexpr int kLevels = 40;

  std::vector<engine::GameObject*> roots;  // one per level index
  engine::GameObject* firstStart = nullptr;  // level 0's start marker
  int fromFiles = 0;                         // levels that came from their own file

  static std::filesystem::path Folder();  // where the level files live
  static LevelLibrary Build(engine::GameObject& holder, game::GameHandler& gh, engine::Log& log,
                            const std::filesystem::path& folder = Folder());
};

}  // namespace content
