#include "content/RingLevelScene.h"

#include "content/DrivingRig.h"
#include "content/Looks.h"
#include "content/UiStyle.h"
#include "game/levels/LevelManager.h"
#include "game/levels/PickUp.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiBuilder.h"

namespace content {

using engine::GameObject;
using engine::RectLayout;
using engine::UiBuilder;
using engine::Vec3;

namespace {

constexpr float kRingHeight = 2.2f;     // m, centre above the ground
constexpr float kRingDiameter = 5.5f;   // m, outer
constexpr float kTriggerWidth = 4.6f;   // m: the car must pass through the middle
constexpr const char* kRingTemplate = "Ring";

// A ring standing upright across the way (the level controller turns it to
// face the next one); its first child holds the trigger, the pickup, its
// sound and the light the next ring shows.
const engine::Template& RingTemplate(engine::Resources& r) {
  if (const engine::Template* t = r.FindTemplate(kRingTemplate)) return *t;
  auto clip = r.Load<engine::AudioClip>("cash");
  return r.AddTemplate(kRingTemplate, [clip](GameObject& root) {
    GameObject& light = root.CreateChild("Collider");
    light.transform().SetLocalPosition({0, kRingHeight, 0});
    light.AddComponent<engine::BoxCollider>(Vec3{kTriggerWidth, kTriggerWidth, 1}).setTrigger(true);
    light.AddComponent<engine::AudioSource>(clip).SetPlayOnAwake(false);
    light.AddComponent<game::PickUp>();
    // The torus lies around its local y axis; stand it up across local z.
    auto& mesh = light.AddComponent<engine::MeshRenderer>();
    mesh.shape = engine::MeshShape::Ring;
    mesh.size = {kRingDiameter, 0.35f, kRingDiameter};
    mesh.rotation = engine::Quat::Euler({90, 0, 0});
    mesh.material.color = engine::Color::White();
    mesh.material.emission = {0.15f, 0.15f, 0.15f, 1};
  });
}

// The win popup's slot: an active root whose first child, the panel, the
// level controller shows five seconds after the last ring.
void WinPopUp(engine::Scene& s) {
  GameObject& popup = UiBuilder::CreateCanvas(s, std::string(game::LevelManager::kWinPopUp), 20);
  GameObject& panel = UiBuilder::CreateChild(popup, "Panel", RectLayout::Stretch());
  UiBuilder::AddImage(panel, "Shade", RectLayout::Stretch()).setColor(style::kBackdrop);
  UiBuilder::AddText(panel, "Title", RectLayout::Pinned({0.5f, 0.35f}, {1200, 160}, {0, 0}), "Course complete!", 96)
      .setColor(style::kAccent);
  UiBuilder::AddText(panel, "Reward", RectLayout::Pinned({0.5f, 0.55f}, {1200, 100}, {0, 0}),
                     "+" + std::to_string(game::LevelManager::kRewardCoins) + " coins", 64);
  panel.SetActive(false);
}

Vec3 At(float x, float z) { return {x, 0, z}; }

}  // namespace

const std::vector<RingCourse>& RingLevelScene::Courses() {
  // Each course starts at its first ring facing the second. Rings sit at
  // least 14 m apart so the car can line up between them at parking speeds.
  static const std::vector<RingCourse> courses = {
      {"Ring Level 1",
       {At(0, -20), At(0, 0), At(8, 18), At(24, 26), At(40, 20), At(46, 2), At(38, -16), At(22, -26), At(8, -40)}},
      {"Ring Level 2",
       {At(0, -30), At(0, -10), At(-12, 6), At(-4, 24), At(14, 28), At(26, 12), At(20, -6), At(30, -24), At(48, -28),
        At(60, -12)}},
      {"Ring Level 3",
       {At(0, -40), At(0, -20), At(10, -4), At(0, 12), At(-14, 22), At(-30, 14), At(-34, -4), At(-22, -18),
        At(-30, -34), At(-14, -46), At(6, -56)}},
  };
  return courses;
}

void RingLevelScene::Build(engine::Scene& s, const RingCourse& course) {
  engine::Engine& e = s.engine();
  looks::DressDrivingWorld(s, DrivingRig::World(s));

  GameObject& managerObj = s.CreateObject("LevelManager");
  managerObj.setTag(std::string(game::LevelManager::kTag));
  auto& manager = managerObj.AddComponent<game::LevelManager>();
  manager.ring = &RingTemplate(e.resources());
  manager.ringPosition = course.rings;
  manager.child = &managerObj.CreateChild("Rings");

  DrivingRig rig = DrivingRig::Controls(s);
  // The parking popups have no use here: a course is won by its last ring
  // and cannot be lost.
  e.DestroyImmediate(rig.hud.levelComplete);
  e.DestroyImmediate(rig.hud.levelFail);
  WinPopUp(s);
}

}  // namespace content
