/*
 * Registers the template for the loading card: backdrop, title, progress bar and a corner text for
 * the scene index. The builder creates the widgets first and then hands them to the LoadingScreen
 * behaviour, which can drive them from there.
 */
#include "content/LoadingScreenCanvas.h"

#include "content/UiStyle.h"
#include "game/flow/LoadingScreen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::RectLayout;
using engine::UiBuilder;

void RegisterLoadingScreenCanvas(engine::Resources& r) {
  r.AddTemplate(std::string(game::LoadingScreen::kTemplate), [](engine::GameObject& root) {
    auto& canvas = root.AddComponent<engine::Canvas>();
    canvas.setSortingOrder(1000);  // above every scene's own UI
    root.AddComponent<engine::RectTransform>(RectLayout::Stretch());
    UiBuilder::AddImage(root, "Backdrop", RectLayout::Stretch()).setColor(style::kBackdrop);
    auto& title = UiBuilder::AddText(root, "Loading", RectLayout::Centered({800, 120}, {0, -80}), "Loading...", 64);
    title.setColor(style::kPanel);
    UiBuilder::AddImage(root, "Bar Track", RectLayout::Centered({1000, 36}, {0, 60})).setColor(style::kBarTrack);
    // The bar shares the track's rectangle exactly, so the horizontal fill shows progress against
    // the full track; it starts at 0, empty.
    auto& bar = UiBuilder::AddImage(root, "Bar", RectLayout::Centered({1000, 36}, {0, 60}));
    bar.setColor(style::kAccent);
    bar.setFillMethod(engine::FillMethod::Horizontal);
    bar.setFillAmount(0);
    auto& index = UiBuilder::AddText(root, "Scene Index", RectLayout::Pinned({1, 1}, {300, 60}, {-20, -20}), "", 28);
    index.setColor(style::kBarTrack);

    auto& screen = root.AddComponent<game::LoadingScreen>();
    // These links need the widgets above to exist already. `loading` takes the title's whole
    // object, the other two take components.
    screen.slider = &bar;
    screen.sceneindex = &index;
    screen.loading = &title.gameObject();
  });
}

}  // namespace content
