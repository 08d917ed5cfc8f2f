/*
 * Builds the tutorial scene from a camera and one canvas that holds a full-screen backdrop and a
 * title pinned 60 units below the top centre, with no behaviour attached here.
 */
#include "content/MenuScenes.h"

#include "content/SceneCommon.h"
#include "content/UiStyle.h"
#include "platform/core/Scene.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::RectLayout;
using engine::UiBuilder;

void BuildTutorial(engine::Scene& s) {
  AddMainCamera(s);
  engine::GameObject& canvas = UiBuilder::CreateCanvas(s, "Canves", 0);
  canvas.setTag("Canves");
  UiBuilder::AddImage(canvas, "Backdrop", RectLayout::Stretch()).setColor(style::kBackdrop);
  UiBuilder::AddText(canvas, "Title", RectLayout::Pinned({0.5f, 0}, {1600, 160}, {0, 60}), "Tutorial", 96)
      .setColor(style::kAccent);
}

}  // namespace content
