#pragma once
// The tutorial's languages from content/speech/tutorial.json: per language
// its name, locale, one statement per step and the clip spoken for it,
// made by the build (content/speech/Speech.cmake). A broken file is logged
// as FILE:LINE and yields no languages (the screens keep their own texts);
// a missing clip is logged and that step is shown without its voice.

#include <string>
#include <vector>

#include "game/tutorial/GuideScreenData.h"

namespace engine {
class Log;
}

namespace content {

struct TutorialSpeech {
  static std::string TextsFile();  // speech/tutorial.json in the content folder
  // Where a step's clip is read: the content folder's speech/ when it holds
  // the clip (an installed game), else the build's speech folder.
  static std::string ClipPath(const std::string& locale, int step);
  static std::vector<game::Language> Load(engine::Log& log);
};

}  // namespace content
