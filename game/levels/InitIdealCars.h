#pragma once
// A level marker: an empty object a designer drops into a level to say
// "the player starts here", "a parked car stands here", "the bay is here" or
// "put this prop here". When its level is activated (before the player's car
// is spawned on the first frame) it does its job once and removes itself at
// the end of that frame, so markers never linger in a running level.
//
// Markers whose data cannot be used (no handler, no template, a prop of type
// None) log an error naming the marker and stay where they are, so the bad
// marker can be found in the level.

#include <functional>
#include <string>

#include "game/levels/GameHandler.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace game {

class VehicleMenu;

class InitIdealCars : public engine::Behaviour {
 public:
  enum class ObjType { None = 0, Player, IdealVehicle, ParkingPlace, Propes };

  // Scene-set.
  engine::Ref<GameHandler> gameHandler;
  ObjType objType = ObjType::None;
  GameHandler::PropType propType = GameHandler::PropType::None;

  std::string_view typeName() const override { return "InitIdealCars"; }
  const engine::OperationTable* operations() const override;
  const engine::FieldTable* fields() const override;
  void Awake() override { InitObject(); }

  // Does the marker's job and removes the marker at the end of the frame.
  void InitObject();
  // The same without removing the marker: rebuilds a level being edited.
  void ReCreateLevel();

  // Each returns true when it placed what the marker stands for.
  bool StartingPosition();
  bool CreateIdealVehicle();
  bool ParkingPosition();
  bool InitProps();

  // The spawner of the driving scene: the handler's, else the one on the
  // object tagged "Canves", else any (it may still be inactive while the
  // level is set up). Null when the scene has none.
  static VehicleMenu* FindVehicleMenu(engine::Engine& e, GameHandler* gh);

  // Builds a copy of `t` as a new root of the active scene, with its pose
  // (world metres, world rotation) and anything `prepare` sets applied before
  // the copy's behaviours wake, so their Awake sees where they are.
  static engine::GameObject& InstantiatePlaced(engine::Engine& e, const engine::Template& t, engine::Vec3 position,
                                               engine::Quat rotation,
                                               const std::function<void(engine::GameObject&)>& prepare = {});

 private:
  bool Dispatch();
  void Invalid(const std::string& why);
};

}  // namespace game
