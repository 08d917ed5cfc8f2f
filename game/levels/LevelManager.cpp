#include "game/levels/LevelManager.h"

#include <limits>
#include <string>

#include "game/flow/Keys.h"
#include "game/flow/Prefs.h"
#include "game/levels/InitIdealCars.h"
#include "game/levels/PickUp.h"
#include "game/levels/VehicleMenu.h"
#include "platform/core/FieldTable.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"

namespace game {

const engine::OperationTable* LevelManager::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<LevelManager>()
                                              .Add("CreateRings", &LevelManager::CreateRings)
                                              .Add("NextRing", &LevelManager::NextRing)
                                              .Add("IsTaskComplete", &LevelManager::IsTaskComplete)
                                              .Add("LevelComplete", &LevelManager::LevelComplete)
                                              .Add("Delay", &LevelManager::Delay)
                                              .Add("LevelSelection", &LevelManager::LevelSelection)
                                              .Build();
  return &t;
}

// The popup is usually an active root whose panel (its first child) is
// hidden; should the root itself be hidden, look it up by path instead.
static engine::GameObject* FindWinPopUp(engine::Engine& e) {
  if (engine::GameObject* o = e.Find(LevelManager::kWinPopUp)) return o;
  return e.FindPath(LevelManager::kWinPopUp);
}

void LevelManager::Awake() {
  winPopUp = FindWinPopUp(engine());
  if (!winPopUp) log().Error("Ring level: no object named '" + std::string(kWinPopUp) + "' to show when it is won");
  ringsobject.assign(ringPosition.size(), engine::Ref<engine::GameObject>());
  collectedRings = 0;
  completed_ = false;
  if (ringPosition.size() < 2) {
    log().Error("Ring level '" + gameObject().name() + "' needs at least two ring positions, has " +
                std::to_string(ringPosition.size()));
    return;
  }
  CreateRings();

  // Start on the first ring, facing the second.
  if (VehicleMenu* menu = InitIdealCars::FindVehicleMenu(engine(), GameHandler::Find(engine()))) {
    menu->spawnPoint = ringPosition[0];
    menu->spawnRot = engine::Quat::LookRotation(ringPosition[1] - ringPosition[0], engine::Vec3::Up()).EulerAngles();
  } else {
    log().Error("Ring level: no vehicle spawner in the scene to give the start position to");
  }
}

void LevelManager::CreateRings() {
  if (!ring) {
    log().Error("Ring level '" + gameObject().name() + "' has no ring template");
    return;
  }
  // A second layout replaces the first rather than doubling every ring.
  for (auto& old : ringsobject)
    if (old) engine().Destroy(old.get());
  ringsobject.assign(ringPosition.size(), engine::Ref<engine::GameObject>());
  const size_t count = ringPosition.size();
  for (size_t i = 0; i < count; ++i) {
    // The name goes on before the copy wakes: the trigger reads it in Awake.
    engine::GameObject& r = InitIdealCars::InstantiatePlaced(
        engine(), *ring, ringPosition[i], engine::Quat::Identity(), [i](engine::GameObject& root) {
          if (engine::GameObject* trigger = root.child(0)) trigger->setName(std::to_string(i));
        });
    if (r.childCount() == 0) log().Error("Ring template '" + ring->name + "' has no child to carry its trigger");
    ringsobject[i] = &r;
    // Each ring turns, level, toward the next; the last one faces back
    // along the way it was approached.
    const engine::Vec3 here = ringPosition[i];
    if (i > 0) {
      const engine::Vec3 before = ringPosition[i - 1];
      if (engine::GameObject* prev = ringsobject[i - 1].get())
        prev->transform().LookAt({here.x, before.y, here.z});
      if (i == count - 1) r.transform().LookAt({before.x, here.y, before.z});
    }
  }
}

void LevelManager::NextRing() {
  if (collectedRings < 0 || static_cast<size_t>(collectedRings) >= ringsobject.size()) return;
  engine::GameObject* next = ringsobject[static_cast<size_t>(collectedRings)].get();
  if (!next) return;
  if (engine::GameObject* trigger = next->child(0)) {
    if (auto* pickup = trigger->GetComponent<PickUp>()) pickup->light = PickUp::kNextRing;
    if (auto* mesh = trigger->GetComponent<engine::MeshRenderer>()) mesh->material.color = PickUp::kNextRing;
  }
  next->setTag(std::string(PickUp::kTag));
}

void LevelManager::IsTaskComplete() {
  // A level with too few positions was never laid out and cannot be won.
  if (ringPosition.size() < 2 || static_cast<size_t>(collectedRings) != ringPosition.size()) return;
  if (directionArrow) directionArrow->SetActive(false);
  LevelComplete();
}

void LevelManager::LevelComplete() {
  // Reached by name as well as by the last ring: pay one reward per run.
  if (completed_) return;
  completed_ = true;
  auto& prefs = Prefs(*this);
  const int level = engine().scenes().active().buildIndex() - kFirstLevelBuildIndex;
  if (level >= prefs.GetInt(keys::LevelComplete, 1)) prefs.SetInt(keys::LevelComplete, level);
  StartCoroutine(Delay(kPopUpDelaySeconds));
}

engine::Coroutine LevelManager::Delay(float time_) {
  // Counted in game time frame by frame, so a paused game holds the popup back.
  while (time_ > 0) {
    time_ -= time().deltaTime;
    co_await engine::EndOfFrame();
  }
  LevelSelection();
}

void LevelManager::LevelSelection() {
  if (winPopUp) {
    if (engine::GameObject* panel = winPopUp->child(0)) panel->SetActive(true);
  }
  auto& prefs = Prefs(*this);
  // A huge balance stays at the largest amount rather than wrapping negative.
  prefs.AddInt(keys::Coins, kRewardCoins, 0);
  time().timeScale = 0;
}

const engine::FieldTable* LevelManager::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<LevelManager>()
                                              .Add("ring", &LevelManager::ring)
                                              .Required()
                                              .Add("ringPosition", &LevelManager::ringPosition)
                                              .Add("eventSystem", &LevelManager::eventSystem)
                                              .Add("child", &LevelManager::child)
                                              .Add("directionArrow", &LevelManager::directionArrow)
                                              .Build();
  return &table;
}

}  // namespace game
