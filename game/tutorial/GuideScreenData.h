#pragma once
// What the tutorial's screens say, per language: one statement and one
// spoken clip per step, and the label each step's statement is shown in.
// The texts come from content/speech/tutorial.json; the clips are made from
// them when the game is built.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {
class AudioClip;
class Text;
}  // namespace engine

namespace game {

struct Language {
  std::string langunageName;  // shown on its button, in the language itself
  std::string locale;         // the locale's language part it is chosen for ("en", "de")
  std::vector<std::string> translation;                          // one statement per step
  std::vector<std::shared_ptr<const engine::AudioClip>> audioSpeech;  // one clip per step; null: silent
};

struct GuideScreenData {
  std::vector<engine::Ref<engine::Text>> statementsText;  // one label per step
  std::vector<Language> languageData;
};

}  // namespace game
