#include "game/settings/GameTips.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "platform/core/FieldTable.h"
#include "platform/ui/Text.h"

namespace game {

void GameTips::OnEnable() {
  index = Prefs(*this).GetInt(keys::TipNumber, 0);
  ShowTips();
}

// A stored number past the end of the list (the list became shorter, or the
// store holds a stray value) starts the rotation again from the first tip.
void GameTips::ShowTips() {
  if (tips.empty()) return;
  auto& prefs = Prefs(*this);
  if (index < 0 || index >= static_cast<int>(tips.size())) {
    index = 0;
    prefs.SetInt(keys::TipNumber, 0);
  }
  if (tipText) tipText->setText(std::string(kLead) + tips[index]);
  int n = prefs.GetInt(keys::TipNumber, 0);
  prefs.SetInt(keys::TipNumber, n == static_cast<int>(tips.size()) - 1 ? 0 : n + 1);
}

const engine::OperationTable* GameTips::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<GameTips>().Add("ShowTips", &GameTips::ShowTips).Build();
  return &t;
}

const engine::FieldTable* GameTips::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<GameTips>()
                                              .Add("tipText", &GameTips::tipText)
                                              .Add("tips", &GameTips::tips)
                                              .Add("index", &GameTips::index)
                                              .Build();
  return &table;
}

}  // namespace game
