#include "content/TutorialScene.h"

#include <algorithm>
#include <string>

#include "content/TutorialSpeech.h"
#include "game/tutorial/GuideLanguage.h"
#include "game/tutorial/GuideManager.h"
#include "platform/core/Engine.h"
#include "platform/ui/Text.h"

namespace content {

using engine::GameObject;

namespace {

// The languages, the chosen one from the system locale, and each screen's
// "Statement" label as the step's text.
void WireSpeech(engine::Engine& e, game::GuideManager& guide) {
  guide.guideData.languageData = TutorialSpeech::Load(e.log());
  std::vector<std::string> locales;
  for (const game::Language& l : guide.guideData.languageData) locales.push_back(l.locale);
  guide.langunageIndex = std::max(0, game::ChooseLanguage(locales, game::SystemLocale()));
  guide.guideData.statementsText.clear();
  for (const auto& screen : guide.guideScreen) {
    GameObject* label = screen ? screen->FindChild("Panel/Statement") : nullptr;
    guide.guideData.statementsText.emplace_back(label ? label->GetComponent<engine::Text>() : nullptr);
  }
}

}  // namespace

void TutorialScene::Build(engine::Scene& s) {
  // The scene file holds the course, the car's rig and the screens; the
  // generated part is the speech: the languages read from their file, the
  // one the system asks for, each screen's label for its text.
  GameObject* guideObj = s.FindPath(kGuidePath);
  auto* guide = guideObj ? guideObj->GetComponent<game::GuideManager>() : nullptr;
  if (!guide) return;  // the file's mistake is already logged; the scene plays as a free drive
  WireSpeech(s.engine(), *guide);
}

}  // namespace content
