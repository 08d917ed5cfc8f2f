#pragma once
// Places a level file's pieces (registered templates: barrier gates, launch
// pads, sliding walls, poles, brick walls, fans ...) under its level root and
// sets their fields through the same field tables a scene file's "set" uses,
// so a designer writes a field the same way in both.

#include <string>
#include <vector>

#include "content/LevelFile.h"

namespace engine {
class GameObject;
}

namespace content {

// Builds each piece of `data` under `root` (which should be inactive, so a
// piece wakes when its level is shown). A piece whose template is unknown is
// left out; a setting that names nothing or does not read is skipped. Each
// such fault comes back as "SOURCE: pieces[i].FIELD: message".
std::vector<std::string> BuildLevelPieces(engine::GameObject& root, const LevelData& data);

}  // namespace content
