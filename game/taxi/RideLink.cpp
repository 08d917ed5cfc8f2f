/*
 * Reaches the ride controller purely by name, so nothing here depends on its class. Find must come
 * first: it picks the behaviour and looks up its published fields, and the getters then have those
 * fields written out as JSON and pick the value from that. Each getter tests the controller and
 * its field again and falls back to a neutral value, so a link that found nothing can still be
 * asked.
 */
#include "game/taxi/RideLink.h"

#include "game/taxi/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"

namespace game {

namespace {

// Object references come out of a field as scene paths; anything but a non-empty string gives
// null.
engine::GameObject* ObjectAt(engine::Engine& e, const engine::json::Value& path) {
  return path.isString() && !path.text.empty() ? e.FindPath(path.text) : nullptr;
}

}  // namespace

bool RideLink::Find(engine::Engine& e) {
  *this = RideLink();
  engine::GameObject* o = e.FindWithTag(kTag);
  if (!o) return false;
  for (const auto& c : o->components())
    if (c->typeName() == kClass)
      if (auto* b = dynamic_cast<engine::Behaviour*>(c.get())) {
        controller_ = b;
        break;
      }
  engine::Behaviour* b = controller_.get();
  if (!b) return false;
  // A controller lacking some of these fields still counts as found; the getters that need them
  // return their defaults.
  if (const engine::FieldTable* t = b->fields()) {
    stay_ = t->Find("stayTimeOnMark");
    active_ = t->Find("activeRide");
    rideTime_ = t->Find("rideTime");
    timerText_ = t->Find("timerText");
    gameManager_ = t->Find("gameManager");
  }
  return true;
}

float RideLink::stayTimeOnMark() const {
  engine::Behaviour* b = controller_.get();
  if (!b || !stay_) return 0;
  engine::json::Value v = stay_->write(*b);
  // A field of another type reads as 0 instead of being converted.
  return v.isNumber() ? static_cast<float>(v.number) : 0.f;
}

bool RideLink::activeRide() const {
  engine::Behaviour* b = controller_.get();
  if (!b || !active_) return false;
  engine::json::Value v = active_->write(*b);
  return v.isBool() && v.boolean;
}

engine::GameObject* RideLink::clockRow(engine::Engine& e) const {
  engine::Behaviour* b = controller_.get();
  if (!b) return nullptr;
  engine::GameObject* text = nullptr;
  if (rideTime_) {
    // record must stay alive while t is used, as t points into it.
    engine::json::Value record = rideTime_->write(*b);
    if (const engine::json::Value* t = record.Find("timerText")) text = ObjectAt(e, *t);
  }
  // Also tried when the nested path names no object in the scene.
  if (!text && timerText_) text = ObjectAt(e, timerText_->write(*b));
  return text ? text->parent() : nullptr;
}

GameManager* RideLink::hub(engine::Engine& e) const {
  engine::Behaviour* b = controller_.get();
  engine::GameObject* o = b && gameManager_ ? ObjectAt(e, gameManager_->write(*b)) : nullptr;
  // The tag search also covers a gameManager path that leads to no object.
  if (!o) o = e.FindWithTag("GameManager");
  return o ? o->GetComponent<GameManager>() : nullptr;
}

void RideLink::Call(std::string_view operation) const {
  if (engine::Behaviour* b = controller_.get()) b->Call(operation);
}

}  // namespace game
