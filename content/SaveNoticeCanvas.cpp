/*
 * Registers a template whose builder makes a canvas holding one band with a text inside it, then
 * hands both to a SaveNotice component on the root. The builder runs on the root object it is
 * given, so the pointers it sets refer to that instance's own children.
 */
#include "content/SaveNoticeCanvas.h"

#include "content/UiStyle.h"
#include "game/flow/SaveNotice.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::RectLayout;
using engine::UiBuilder;

void RegisterSaveNoticeCanvas(engine::Resources& r) {
  r.AddTemplate(game::SaveNotice::kTemplate, [](engine::GameObject& root) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(1100);  // above the loading screen (1000)
    root.AddComponent<engine::RectTransform>(RectLayout::Stretch());
    auto& band = UiBuilder::AddImage(root, "Panel", RectLayout::Pinned({0.5f, 1}, {1400, 90}, {0, -20}));
    band.setColor(style::kBackdrop);
    band.setRaycastTarget(false);  // a notice, not a control: clicks go through to the scene
    auto& text = UiBuilder::AddText(band.gameObject(), "Message", RectLayout::Stretch(), "", 30);
    text.setColor(style::kPanel);
    text.setRaycastTarget(false);
    // Only the band is switched off, and its text with it; the root stays active along with its
    // SaveNotice.
    band.gameObject().SetActive(false);

    auto& notice = root.AddComponent<game::SaveNotice>();
    notice.panel = &band.gameObject();
    notice.message = &text;
  });
}

}  // namespace content
