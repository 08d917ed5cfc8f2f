#pragma once
// The main menu's new-game cross-promotion button, shown while the menu
// panel is.

#include <string>

#include "platform/core/Behaviour.h"

namespace game {

class NewGame : public engine::Behaviour {
 public:
  static constexpr float kCheckPeriodSeconds = 0.1f;

  // Scene-set.
  engine::Ref<engine::GameObject> menuPanel;
  engine::Ref<engine::GameObject> keyHolder;  // holds the new-game button

  std::string_view typeName() const override { return "NewGame"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Start() override;

  void NewGameButton_();
  // Called back by the install-attribution service with a link to open.
  void onOpenStoreLinkGenerated(const std::string& link);
  engine::Coroutine CheckMenuState();
};

}  // namespace game
