/*
 * Adds the settings interface to a driving scene that already has its camera and canvas. Each part
 * depends on what it hangs on: without a camera its two components are left out, and without the
 * panel or the pause panel the rest is skipped.
 */
#include "content/DrivingSettings.h"

#include "game/settings/ChangeShadows.h"
#include "game/settings/SettingPanel.h"
#include "game/settings/screenshots_.h"
#include "game/ui/MenuSound.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::RectLayout;
using engine::UiBuilder;

void AddDrivingSettings(engine::Scene& s, engine::GameObject& canvas, engine::GameObject* pausePanel) {
  engine::Engine& e = s.engine();
  if (engine::GameObject* camera = s.FindPath(game::kMainCameraName)) {
    camera->AddComponent<game::ChangeShadows>();
    camera->AddComponent<game::screenshots_>();
  }
  // The panel hangs on the canvas and not on the pause panel, so hiding the pause panel does not
  // hide it.
  engine::GameObject* panelObj = e.Instantiate("Settings Panel", &canvas);
  auto* panel = panelObj ? panelObj->GetComponent<game::SettingPanel>() : nullptr;
  // Leaving here also skips the achievements view.
  if (!panel) return;  // the template's problem is in the log already
  engine::Button& back = UiBuilder::AddButton(*panelObj, "Back", RectLayout::Pinned({0, 0}, {300, 100}, {40, 40}), "BACK");
  back.onClick.Bind(panel, "Close");
  if (!pausePanel) return;
  engine::Button& open =
      UiBuilder::AddButton(*pausePanel, "Settings", RectLayout::Pinned({0.5f, 1}, {360, 110}, {0, -60}), "SETTINGS");
  open.onClick.Bind(panel, "Open");
  e.Instantiate("Achievements View", pausePanel);
}

}  // namespace content
