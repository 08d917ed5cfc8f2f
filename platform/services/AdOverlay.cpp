/*
 * Builds a fresh overlay canvas for each ad and hands the callbacks to the AdOverlayView placed on
 * it, which runs the ad from then on. The presenter keeps no reference to the overlay, and the two
 * buttons reach the view through operation names.
 */
#include "platform/services/AdOverlay.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/services/AdOverlayView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace engine {

void AdOverlay::Present(const AdShowing& showing, AdShowCallbacks callbacks) {
  bool rewarded = showing.kind == AdKind::Rewarded;
  AdShowing shown = showing;
  // A negative time turns self-closing off, since AdOverlayView::Update compares the clock only
  // when autoCloseSeconds is at least 0; the ad then stays up until something closes it.
  if (!watchByItself_) shown.autoCloseSeconds = -1;
  GameObject& canvas = UiBuilder::CreateCanvas(engine_.scenes().active(), kObjectName, kSortingOrder);
  engine_.DontDestroyOnLoad(canvas);
  // The backdrop takes every press, so nothing of the game below is usable.
  Image& backdrop = UiBuilder::AddImage(canvas, "Panel", RectLayout::Stretch());
  backdrop.setColor({0.04f, 0.05f, 0.08f, 0.96f});
  GameObject& panel = backdrop.gameObject();
  Text& title = UiBuilder::AddText(panel, "Title", RectLayout::Centered({1400, 160}, {0, -200}),
                                   rewarded ? "Rewarded video" : "Advertisement", 96);
  title.setColor({1, 0.75f, 0.10f, 1});
  Text& countdown = UiBuilder::AddText(panel, "Countdown", RectLayout::Centered({1400, 100}, {0, 0}), "", 56);
  countdown.setColor({0.95f, 0.95f, 0.97f, 1});
  Button& learnMore =
      UiBuilder::AddButton(panel, "Learn More", RectLayout::Centered({420, 110}, {0, 220}), "Learn more");
  Button& close = UiBuilder::AddButton(panel, "Close", RectLayout::Pinned({1, 0}, {140, 140}, {-40, 40}), "X");

  auto& view = canvas.AddComponent<AdOverlayView>(shown, std::move(callbacks));
  view.countdownText = &countdown;
  // Both names must match the ones AdOverlayView::operations() registers.
  close.onClick.Bind(&view, "Close");
  learnMore.onClick.Bind(&view, "LearnMore");
}

}  // namespace engine
