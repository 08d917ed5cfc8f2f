/*
 * Gates the start of the game on a stored consent flag. InitPopup runs on enabling and again from
 * ConscentAccept: with the flag at 1 it enables the splash, activates the manager object and hides
 * the popup, otherwise the popup stays and the accept button appears after a delay. A player who
 * accepted earlier passes straight through.
 */
#include "game/flow/ConscentPopup.h"

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/flow/Splash.h"
#include "platform/core/Engine.h"
#include "platform/services/LinkOpener.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::OperationTable* ConscentPopup::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<ConscentPopup>()
                                              .Add("InitPopup", &ConscentPopup::InitPopup)
                                              .Add("AcceptButtonEnable", &ConscentPopup::AcceptButtonEnable)
                                              .Add("ConscentAccept", &ConscentPopup::ConscentAccept)
                                              .Add("PrivacyPolicy", &ConscentPopup::PrivacyPolicy)
                                              .Build();
  return &t;
}

void ConscentPopup::InitPopup() {
  // A missing key reads as 0, so a first start counts as not accepted.
  if (Prefs(*this).GetInt(keys::ConsentPopUp, 0) == 1) {
    if (splash) splash->setEnabled(true);
    if (vokManager) vokManager->SetActive(true);
    gameObject().SetActive(false);
  }
  Invoke("AcceptButtonEnable", kAcceptDelaySeconds);
}

// InitPopup schedules this by name, so a rename must also change the Invoke text and the
// operations entry.
void ConscentPopup::AcceptButtonEnable() {
  if (acceptButton) acceptButton->SetActive(true);
}

void ConscentPopup::ConscentAccept() {
  // Stored before InitPopup, which reads the flag back to decide; the other way round the popup
  // would stay open.
  Prefs(*this).SetInt(keys::ConsentPopUp, 1);
  InitPopup();
}

void ConscentPopup::PrivacyPolicy() {
  // Without a link opener the press does nothing.
  if (auto* opener = engine().services().Get<engine::LinkOpener>()) opener->Open(privacyPolicyUrl);
}

const engine::FieldTable* ConscentPopup::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<ConscentPopup>()
                                              .Add("splash", &ConscentPopup::splash)
                                              .Required()
                                              .Add("acceptButton", &ConscentPopup::acceptButton)
                                              .Required()
                                              .Add("vokManager", &ConscentPopup::vokManager)
                                              .Add("privacyPolicyUrl", &ConscentPopup::privacyPolicyUrl)
                                              .Build();
  return &table;
}

}  // namespace game
