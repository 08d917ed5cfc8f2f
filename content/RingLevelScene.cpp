#include "content/RingLevelScene.h"

#include "content/ContentFolder.h"
#include "content/DrivingRig.h"
#include "content/Looks.h"
#include "content/UiStyle.h"
#include "game/levels/LevelManager.h"
#include "game/levels/PickUp.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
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

}  // namespace

std::filesystem::path RingLevelScene::Folder() { return ContentFolder() / "rings"; }

std::filesystem::path RingLevelScene::File(int number) {
  return Folder() / ("ring_" + std::to_string(number) + ".json");
}

RingCourse RingLevelScene::Load(int number, engine::Log& log) {
  RingCourseResult r = RingCourseFile::Load(File(number), number);
  if (r.course) return std::move(*r.course);
  for (const std::string& e : r.errors) log.Error(e);
  log.Error(RingCourseFile::SceneName(number) + ": its course file is unusable; playing a straight two-ring course");
  // Two rings 20 m apart straight ahead: enough to drive, and to leave.
  return {number, RingCourseFile::SceneName(number), {{0, 0, -20}, {0, 0, 0}}};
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
