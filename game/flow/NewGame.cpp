#include "game/flow/NewGame.h"

#include "platform/core/Engine.h"
#include "platform/services/LinkOpener.h"

namespace game {

const engine::OperationTable* NewGame::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<NewGame>()
                                              .Add("NewGameButton_", &NewGame::NewGameButton_)
                                              .Add("onOpenStoreLinkGenerated", &NewGame::onOpenStoreLinkGenerated)
                                              .Add("CheckMenuState", &NewGame::CheckMenuState)
                                              .Build();
  return &t;
}

void NewGame::Start() { StartCoroutine(CheckMenuState()); }

void NewGame::NewGameButton_() {
  log().Info("NEwGame");
  // The ads facade, which carries the link to the promoted game, is not part
  // of the game yet; without it the button stops here.
}

void NewGame::onOpenStoreLinkGenerated(const std::string& link) {
  if (auto* opener = engine().services().Get<engine::LinkOpener>()) opener->Open(link);
}

engine::Coroutine NewGame::CheckMenuState() {
  for (;;) {
    co_await engine::WaitSeconds(kCheckPeriodSeconds);
    if (keyHolder && menuPanel) keyHolder->SetActive(menuPanel->activeInHierarchy());
  }
}

}  // namespace game

// The fields a scene file sets, apart from the behaviour's logic above.
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* NewGame::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<NewGame>()
                                              .Add("menuPanel", &NewGame::menuPanel)
                                              .Required()
                                              .Add("keyHolder", &NewGame::keyHolder)
                                              .Required()
                                              .Build();
  return &table;
}

}  // namespace game
