/*
 * Assembles scene 0 from the back forwards: camera and backdrop, a full-screen splash, then the
 * consent popup on a second canvas with a higher number. None of the flow runs here. The parts
 * that must wait are built switched off, and the popup component is linked to them at the end.
 * From then on control passes through the two buttons, whose clicks are bound to methods of that
 * component.
 */
#include "content/BootScene.h"

#include "content/BuildSettings.h"
#include "content/Looks.h"
#include "content/SceneCommon.h"
#include "content/UiStyle.h"
#include "game/flow/ConscentPopup.h"
#include "game/flow/Splash.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::RectLayout;
using engine::UiBuilder;

void BootScene::Build(engine::Scene& s) {
  AddMainCamera(s);
  looks::AddBackdrop(s);

  engine::GameObject& splashCanvas = UiBuilder::CreateCanvas(s, "Splash Canvas", 0);
  engine::Image& splashCard = UiBuilder::AddImage(splashCanvas, "Splash", RectLayout::Stretch());
  splashCard.setColor(style::kBackdrop);
  UiBuilder::AddText(splashCard.gameObject(), "Title", RectLayout::Centered({1400, 240}), "CURBSTER", 160)
      .setColor(style::kAccent);
  UiBuilder::AddText(splashCard.gameObject(), "Tagline", RectLayout::Centered({1400, 80}, {0, 170}),
                     "Park it. Don't wreck it.", 48)
      .setColor(style::kPanel);
  auto& splash = splashCard.gameObject().AddComponent<game::Splash>();
  splash.setEnabled(false);  // released by the consent popup

  // The remote-settings SDK and its bridge live here once they are built.
  engine::GameObject& vok = s.CreateObject("VOK Manager");
  vok.SetActive(false);

  engine::GameObject& consentCanvas = UiBuilder::CreateCanvas(s, "Consent Canvas", 10);
  // The object names from here down to the Accept button, like those of the splash and the
  // manager, make up the paths in BootScene.h, so a rename has to be made in both places.
  engine::Image& dim = UiBuilder::AddImage(consentCanvas, "Consent Popup", RectLayout::Stretch());
  dim.setColor(style::kDim);  // also keeps clicks off the splash
  engine::GameObject& popupObj = dim.gameObject();
  engine::Image& panel = UiBuilder::AddImage(popupObj, "Panel", RectLayout::Centered({1100, 700}));
  panel.setColor(style::kPanel);
  engine::GameObject& panelObj = panel.gameObject();
  UiBuilder::AddText(panelObj, "Title", RectLayout::Pinned({0.5f, 0}, {1000, 110}, {0, 40}), "Before you drive", 64)
      .setColor(style::kInk);
  UiBuilder::AddText(panelObj, "Body", RectLayout::Centered({960, 300}, {0, -30}),
                     "We use your data to show ads and to count how levels are played. "
                     "Read how in our privacy policy. Tap Accept to agree and start playing.",
                     36)
      .setColor(style::kInk);
  engine::Button& privacy =
      UiBuilder::AddButton(panelObj, "Privacy Policy", RectLayout::Pinned({0, 1}, {420, 110}, {60, -50}), "Privacy Policy");
  engine::Button& accept =
      UiBuilder::AddButton(panelObj, "Accept", RectLayout::Pinned({1, 1}, {420, 110}, {-60, -50}), "Accept");
  accept.gameObject().SetActive(false);  // shown after kAcceptDelaySeconds

  // Added last, once the splash, the Accept button and the manager it links to exist.
  auto& popup = popupObj.AddComponent<game::ConscentPopup>();
  popup.splash = &splash;
  popup.acceptButton = &accept.gameObject();
  popup.vokManager = &vok;
  popup.privacyPolicyUrl = std::string(settings::kPrivacyPolicyUrl);
  // The handlers are given as strings, so the compiler cannot check them: renaming either method
  // of the popup means changing its string here too, odd spelling included.
  accept.onClick.Bind(&popup, "ConscentAccept");
  privacy.onClick.Bind(&popup, "PrivacyPolicy");
}

}  // namespace content
