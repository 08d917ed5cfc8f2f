/*
 * Turns a level marker into the thing it stands for. Dispatch chooses one of four placing methods
 * by objType: the player's start only hands a pose to the vehicle menu, while the other three take
 * a template from the game handler and build a posed copy through InstantiatePlaced. Each reports
 * success as a bool, which InitObject uses to decide whether the marker is destroyed and
 * ReCreateLevel ignores. The handler's template lists therefore have to be filled before the
 * markers run.
 */
#include "game/levels/InitIdealCars.h"

#include "game/levels/VehicleMenu.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/MobileVehicleInput.h"

namespace game {

// The four placing methods are callable by name too; called that way they bypass InitObject, so
// the marker stays even after a success.
const engine::OperationTable* InitIdealCars::operations() const {
  static const engine::OperationTable t = engine::OperationsOf<InitIdealCars>()
                                              .Add("InitObject", &InitIdealCars::InitObject)
                                              .Add("ReCreateLevel", &InitIdealCars::ReCreateLevel)
                                              .Add("StartingPosition", &InitIdealCars::StartingPosition)
                                              .Add("CreateIdealVehicle", &InitIdealCars::CreateIdealVehicle)
                                              .Add("ParkingPosition", &InitIdealCars::ParkingPosition)
                                              .Add("InitProps", &InitIdealCars::InitProps)
                                              .Build();
  return &t;
}

VehicleMenu* InitIdealCars::FindVehicleMenu(engine::Engine& e, GameHandler* gh) {
  // A handler whose vehicleMenu is unset is treated like a null handler: the search goes on by
  // tag.
  if (gh && gh->vehicleMenu) return gh->vehicleMenu.get();
  if (engine::GameObject* canvas = e.FindWithTag(engine::MobileVehicleInput::kCanvasTag))
    if (auto* menu = canvas->GetComponent<VehicleMenu>()) return menu;
  // The tag lookup sees only active objects; the display may be switched on
  // only after the level has been set up.
  return e.FindObjectOfType<VehicleMenu>(true);
}

engine::GameObject& InitIdealCars::InstantiatePlaced(engine::Engine& e, const engine::Template& t,
                                                     engine::Vec3 position, engine::Quat rotation,
                                                     const std::function<void(engine::GameObject&)>& prepare) {
  // Wrapping the builder keeps the pose inside the build, which runs before
  // any lifecycle call; setting it after Instantiate would let Awake and
  // OnEnable (a rigidbody entering the world, say) see the origin first.
  const engine::Template placed{t.name, [&](engine::GameObject& root) {
                                  // The template's own build runs first, so the pose set next
                                  // replaces whatever position and rotation it gave the root.
                                  // prepare comes last and can rely on both the children and the
                                  // final pose.
                                  if (t.build) t.build(root);
                                  root.transform().SetPosition(position);
                                  root.transform().SetRotation(rotation);
                                  if (prepare) prepare(root);
                                }};
  // The lambda holds t, the pose and prepare by reference, so this template must not be kept or
  // built again after the call returns.
  return e.Instantiate(placed);
}

void InitIdealCars::InitObject() {
  // Destroyed only on success, so a marker that could not do its job remains in the level.
  if (Dispatch()) engine().Destroy(&gameObject());
}

void InitIdealCars::ReCreateLevel() { Dispatch(); }

bool InitIdealCars::Dispatch() {
  switch (objType) {
    case ObjType::Player: return StartingPosition();
    case ObjType::IdealVehicle: return CreateIdealVehicle();
    case ObjType::ParkingPlace: return ParkingPosition();
    case ObjType::Propes: return InitProps();
    case ObjType::None: break;
  }
  // Reached for None, which counts as not placed; unlike the failures inside the placing methods,
  // this one logs nothing.
  return false;
}

void InitIdealCars::Invalid(const std::string& why) {
  log().Error("Level marker '" + gameObject().name() + "': " + why);
}

bool InitIdealCars::StartingPosition() {
  const engine::Vec3 position = transform().position();
  const engine::Vec3 euler = transform().eulerAngles();
  VehicleMenu* menu = FindVehicleMenu(engine(), gameHandler.get());
  if (!menu) {
    Invalid("no vehicle spawner in the scene to give the start position to");
    return false;
  }
  menu->spawnPoint = position;
  // The menu takes the rotation as Euler angles, whereas the other placing methods pass a
  // quaternion on. Nothing is built here, and a second player marker would overwrite the first
  // one's pose.
  menu->spawnRot = euler;
  return true;
}

// Parked cars and the bay are placed by the marker's local position. Their
// markers sit directly under a level root at the origin, where local and
// world agree; the rotation is taken in world space either way.
bool InitIdealCars::CreateIdealVehicle() {
  const engine::Vec3 position = transform().localPosition();
  const engine::Quat rotation = transform().rotation();
  if (!gameHandler) {
    Invalid("no game handler to take parked cars from");
    return false;
  }
  const auto& cars = gameHandler->idealVehicle;
  if (cars.empty()) {
    Invalid("the game handler lists no parked cars");
    return false;
  }
  // The result is used directly as an index, which relies on the upper bound being exclusive: with
  // 3 cars the pick is 0, 1 or 2. The empty check above keeps the range from collapsing to 0..0.
  int pick = engine().random().Range(0, static_cast<int>(cars.size()));
  const engine::Template* car = cars[static_cast<size_t>(pick)];
  // A null entry is not drawn again: this marker fails even if other entries are usable, and the
  // log gives the index to repair.
  if (!car) {
    Invalid("parked car " + std::to_string(pick) + " has no template");
    return false;
  }
  InstantiatePlaced(engine(), *car, position, rotation);
  return true;
}

bool InitIdealCars::ParkingPosition() {
  const engine::Vec3 position = transform().localPosition();
  const engine::Quat rotation = transform().rotation();
  // Levels without a handler (menus, showrooms) have no bay to show.
  if (!gameHandler) return false;
  if (!gameHandler->parkingPlace) {
    Invalid("the game handler has no parking bay template");
    return false;
  }
  engine::GameObject& bay = InstantiatePlaced(engine(), *gameHandler->parkingPlace, position, rotation);
  // Set only after the bay exists, so the target is never a bay that failed to build. With several
  // bay markers the last one to run becomes the target.
  gameHandler->arrowTarget = &bay;
  return true;
}

bool InitIdealCars::InitProps() {
  // Props use the world position, unlike parked cars and the bay, so a prop marker may sit under a
  // parent that is moved away from the origin.
  const engine::Vec3 position = transform().position();
  const engine::Quat rotation = transform().rotation();
  const int type = static_cast<int>(propType);
  if (propType == GameHandler::PropType::None) {
    Invalid("prop type is None");
    return false;
  }
  if (!gameHandler) {
    Invalid("no game handler to take props from");
    return false;
  }
  const auto& props = gameHandler->props;
  // None is 0 and has no slot, so valid types run from 1 up to and including the list's size.
  // Barrier is 6, for example, and needs a list of at least 6 entries.
  if (type < 1 || static_cast<size_t>(type) > props.size()) {
    Invalid("prop type " + std::to_string(type) + " is not in the game handler's " + std::to_string(props.size()) +
            " props");
    return false;
  }
  // The slot is found by position alone: Cone (1) reads props[0] and Bus (8) reads props[7]. The
  // entry's own propType is not compared, so reordering the handler's list changes what existing
  // markers place.
  const engine::Template* prop = props[static_cast<size_t>(type - 1)].prop;
  if (!prop) {
    Invalid("prop type " + std::to_string(type) + " has no template");
    return false;
  }
  InstantiatePlaced(engine(), *prop, position, rotation);
  return true;
}

}  // namespace game

#include "platform/core/FieldTable.h"

namespace game {

// Maps the enum names used in scene data to their values. A new prop type needs its enum value, a
// name here and a template in the handler's list at its value minus one.
const engine::FieldTable* InitIdealCars::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<InitIdealCars>()
                                              .Add("gameHandler", &InitIdealCars::gameHandler)
                                              .Required()
                                              .Enum("objType", &InitIdealCars::objType,
                                                    {{"None", ObjType::None},
                                                     {"Player", ObjType::Player},
                                                     {"IdealVehicle", ObjType::IdealVehicle},
                                                     {"ParkingPlace", ObjType::ParkingPlace},
                                                     {"Propes", ObjType::Propes}})
                                              .Enum("propType", &InitIdealCars::propType,
                                                    {{"None", GameHandler::PropType::None},
                                                     {"Cone", GameHandler::PropType::Cone},
                                                     {"Bump", GameHandler::PropType::Bump},
                                                     {"GroundBlocker", GameHandler::PropType::GroundBlocker},
                                                     {"Wood", GameHandler::PropType::Wood},
                                                     {"Container", GameHandler::PropType::Container},
                                                     {"Barrier", GameHandler::PropType::Barrier},
                                                     {"Concrete_Barrier", GameHandler::PropType::Concrete_Barrier},
                                                     {"Bus", GameHandler::PropType::Bus}})
                                              .Build();
  return &table;
}

}  // namespace game
