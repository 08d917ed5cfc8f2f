#pragma once
// The main menu's rate-us panel: yes opens this app's store page and never
// shows the panel again, later closes it until the next menu start, never
// only marks the rate-prompt counter.

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

namespace engine {
class AudioClip;
class Button;
}  // namespace engine

namespace game {

class RateUsManager : public engine::Behaviour {
 public:
  static constexpr int kFirstCount = 2;  // the counter's default

  // Scene-set, in declaration order.
  int NumberOfLevelPlayedToShowRateUs = 0;  // highest count the prompt check stores
  std::string iOSURL, ANDROIDURL;           // present, not used: the page is appStoreUrl
  engine::Ref<engine::Button> btnYes, btnLater, btnNever;
  std::shared_ptr<const engine::AudioClip> click;  // present; the click is loaded by name
  engine::Ref<engine::GameObject> popupCanvasGroup;  // present, not used by the logic
  std::string appStoreUrl;  // this app's store page; a setting of the build

  std::string_view typeName() const override { return "RateUsManager"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override;

  void OnClickedYes();
  void OnClickedLater();
  void OnClickedNever();
  void CheckIfPromptRateDialogue();
};

}  // namespace game
