/*
 * Turns the car's touches into level events. The physics callbacks let through only contacts whose
 * root object carries the car's tag, then pass a state string to CollisionDetect, which acts on
 * the level's GameHandler. That method is also in the operation table, so a call by name takes the
 * same path as a touch. A star goes one step further through CollectStat, which plays the sound
 * and raises the count before the object is destroyed.
 */
#include "game/levels/VehicleCollision.h"

#include "game/levels/GameHandler.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::OperationTable* VehicleCollision::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<VehicleCollision>()
                                              .Add("CollisionDetect", &VehicleCollision::CollisionDetect)
                                              .Add("CollectStat", &VehicleCollision::CollectStat)
                                              .Build();
  return &t;
}

static bool IsCar(const engine::Contact& c) { return c.root && c.root->CompareTag(VehicleCollision::kCarTag); }

void VehicleCollision::Awake() {
  // Only a star looks the handler up in advance; objects with other names find it through
  // Handler() on their first touch.
  if (gameObject().name() == kStar) gameHandler = GameHandler::Find(engine());
}

void VehicleCollision::OnCollisionEnter(const engine::Collision& c) {
  // The object's name is not tested here: a solid hit by the car fails the level whatever the
  // object is called.
  if (IsCar(c)) CollisionDetect("LevelFail");
}

void VehicleCollision::OnTriggerEnter(const engine::Contact& c) {
  if (!IsCar(c)) return;
  const std::string& name = gameObject().name();
  if (name == kFinish) {
    CollisionDetect("LevelComplete");
  } else if (name == kStar) {
    log().Info("TotalStar Collected");
    // The box goes off before the star is counted, so it cannot report the car a second time while
    // the object still exists.
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->setEnabled(false);
    CollisionDetect("TotalStar");
  }
}

GameHandler* VehicleCollision::Handler() {
  if (!gameHandler) gameHandler = GameHandler::Find(engine());
  return gameHandler.get();
}

void VehicleCollision::CollisionDetect(const std::string& collisionState) {
  GameHandler* gh = Handler();
  if (!gh) return;
  if (collisionState == "LevelComplete") {
    gh->CompleteLevel();  // not after a failure: the run is over
  } else if (collisionState == "LevelFail") {
    if (gh->levelFailPopUp) gh->levelFailPopUp->SetActive(true);
  } else if (collisionState == "TotalStar") {
    // This must come before Destroy, because CollectStat still reads the star's parent.
    CollectStat();
    engine().Destroy(&gameObject());
  }
}

void VehicleCollision::CollectStat() {
  // The sound plays from the parent's source, so it does not end with the star, which is destroyed
  // right after.
  if (engine::GameObject* p = gameObject().parent())
    if (auto* src = p->GetComponent<engine::AudioSource>()) src->Play();
  if (GameHandler* gh = Handler()) gh->collectedStars++;
}

const engine::FieldTable* VehicleCollision::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<VehicleCollision>()
                                              .Add("gameHandler", &VehicleCollision::gameHandler)
                                              .Build();
  return &table;
}

}  // namespace game
