// The showroom: a panel over the 3D turntable (no backdrop, so the model
// shows through) with browse buttons, class, four bars, price tag, lock,
// buy and select.

#include "content/MenuPanels.h"
#include "content/MenuWidgets.h"
#include "content/UiStyle.h"
#include "game/ui/CarSelection.h"
#include "game/ui/OrbitCameraShowRoom.h"
#include "platform/core/Scene.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::GameObject;
using engine::RectLayout;
using engine::UiBuilder;

namespace {

constexpr const char* kCoinIcon = "coin";
constexpr const char* kGemIcon = "gem";

// A labelled track with a fill image that grows from the left.
engine::Image& Bar(GameObject& parent, const char* name, int row) {
  float y = 300.f + 80.f * static_cast<float>(row);
  // Right of the browse button on the left edge (40..180 px), and never in
  // the way of a press.
  UiBuilder::AddText(parent, std::string(name) + " Label", RectLayout::Pinned({0, 0}, {220, 60}, {220, y}), name, 40)
      .setRaycastTarget(false);
  engine::Image& track = UiBuilder::AddImage(parent, std::string(name) + " Track",
                                             RectLayout::Pinned({0, 0}, {360, 36}, {450, y + 12}));
  track.setColor(style::kBarTrack);
  track.setRaycastTarget(false);
  engine::Image& fill = UiBuilder::AddImage(track.gameObject(), std::string(name) + " Bar", RectLayout::Stretch());
  fill.setColor(style::kAccent);
  fill.setFillMethod(engine::FillMethod::Horizontal);
  fill.setRaycastTarget(false);
  return fill;
}

}  // namespace

void BuildShowroom(engine::Scene& s, GameObject& mainMenu, game::CarSelection& c) {
  // The stage: a floor, and the turntable the player spins by dragging.
  GameObject& stage = s.CreateObject("Showroom Stage");
  stage.AddComponent<engine::MeshRenderer>(engine::MeshShape::Plane, engine::Vec3{30, 1, 30},
                                           engine::Material{{0.18f, 0.19f, 0.22f, 1}});
  GameObject& turntable = stage.CreateChild("Turntable");
  turntable.AddComponent<engine::MeshRenderer>(engine::MeshShape::Cylinder, engine::Vec3{7, 0.1f, 7},
                                               engine::Material{{0.32f, 0.33f, 0.38f, 1}});
  turntable.AddComponent<game::OrbitCameraShowRoom>()._lerpRate = 0.08f;
  BuildShowroomVehicles(turntable, c);
  BuildShowroomDriver(s);

  GameObject& panel = UiBuilder::CreateChild(mainMenu, "Showroom", RectLayout::Stretch());
  UiBuilder::AddText(panel, "Title", RectLayout::Pinned({0.5f, 0}, {1200, 120}, {0, 40}), "GARAGE", 90)
      .setColor(style::kAccent);
  c.Leftbtn = &menu::BoundButton(panel, "Left", RectLayout::Pinned({0, 0.5f}, {140, 180}, {40, 0}), "<", &c,
                                 "SelectCarButton", -1);
  c.Rightbtn = &menu::BoundButton(panel, "Right", RectLayout::Pinned({1, 0.5f}, {140, 180}, {-40, 0}), ">", &c,
                                  "SelectCarButton", 1);
  c.vehileClass_ = &UiBuilder::AddText(panel, "Class", RectLayout::Pinned({0, 0}, {600, 70}, {220, 200}), "", 52);
  c.speedBar = &Bar(panel, "Speed", 0);
  c.gripBar = &Bar(panel, "Grip", 1);
  c.weightBar = &Bar(panel, "Weight", 2);
  c.turboBar = &Bar(panel, "Turbo", 3);

  // Over the model while it is not owned; lets presses through.
  c.lockScreen = &UiBuilder::AddImage(panel, "Lock", RectLayout::Centered({200, 200}, {0, -40}), "lock");
  c.lockScreen->setRaycastTarget(false);

  engine::Image& tag = UiBuilder::AddImage(panel, "Price Tag", RectLayout::Pinned({0.5f, 1}, {460, 100}, {0, -180}));
  tag.setColor(style::kPanel);
  c.priceBG = &tag.gameObject();
  c.cash = &UiBuilder::AddImage(tag.gameObject(), "Currency", RectLayout::Pinned({0, 0.5f}, {80, 80}, {20, 0}), kCoinIcon);
  c.cash->setRaycastTarget(false);
  c.pricetext = &UiBuilder::AddText(tag.gameObject(), "Price", RectLayout::Stretch(110, 0, 20, 0), "", 60);
  c.pricetext->setColor(style::kInk);
  c.coinImage = kCoinIcon;
  c.gemImage = kGemIcon;

  c.buy_Btn = &menu::BoundButton(panel, "Buy", RectLayout::Pinned({0.5f, 1}, {420, 110}, {0, -50}), "BUY", &c,
                                 "BuyButtonPressed");
  c.selectbutton = &menu::BoundButton(panel, "Select", RectLayout::Pinned({0.5f, 1}, {420, 110}, {0, -50}), "SELECT",
                                      &c, "selectbtn");
  menu::BoundButton(panel, "Back", RectLayout::Pinned({0, 1}, {300, 100}, {40, -40}), "BACK", &c, "backbtn");
  c.mainmenu = &mainMenu;
  c.carselectm = &panel;
  panel.SetActive(false);
}

}  // namespace content
