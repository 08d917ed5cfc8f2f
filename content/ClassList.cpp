/*
 * Fills a registry that ties the text name of a component to its C++ type, which is how a scene
 * file can ask for a component by name. Engine classes are added one by one, while the game's
 * classes come in through one function per game package, each given the same registry.
 */
#include "content/ClassList.h"

#include "game/ads/AdsClasses.h"
#include "game/flow/FlowClasses.h"
#include "game/levels/LevelClasses.h"
#include "game/taxi/TaxiClasses.h"
#include "game/props/PropClasses.h"
#include "game/tutorial/TutorialClasses.h"
#include "game/settings/SettingsClasses.h"
#include "game/ui/UiClasses.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/camera/OrbitFollowCamera.h"
#include "platform/camera/SmoothFollowCamera.h"
#include "platform/core/ClassRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/vehicle/KeyboardVehicleInput.h"
#include "platform/vehicle/MobileVehicleInput.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleDamage.h"
#include "platform/vehicle/VehicleWheel.h"
#include "platform/traffic/TrafficCar.h"
#include "platform/traffic/TrafficContainer.h"
#include "platform/traffic/TrafficSpawner.h"

namespace content {

// Adds to the caller's registry and keeps nothing itself. Each string below equals the class name
// without its namespace, but the two are typed separately: a C++ class can be renamed without
// touching the scene files as long as its string stays, while a changed string breaks the files
// that use it. An engine component needs both its include and a line here before a file can name
// it.
void RegisterClasses(engine::ClassRegistry& r) {
  using namespace engine;
  r.Add<AudioListener>("AudioListener");
  r.Add<AudioSource>("AudioSource");
  r.Add<OrbitFollowCamera>("OrbitFollowCamera");
  r.Add<SmoothFollowCamera>("SmoothFollowCamera");
  r.Add<BoxCollider>("BoxCollider");
  r.Add<CapsuleCollider>("CapsuleCollider");
  r.Add<MeshCollider>("MeshCollider");
  r.Add<SphereCollider>("SphereCollider");
  r.Add<Rigidbody>("Rigidbody");
  r.Add<Camera>("Camera");
  r.Add<Light>("Light");
  r.Add<MeshRenderer>("MeshRenderer");
  r.Add<RenderEnvironment>("RenderEnvironment");
  r.Add<Animator>("Animator");
  r.Add<Button>("Button");
  r.Add<Canvas>("Canvas");
  r.Add<Image>("Image");
  r.Add<RectTransform>("RectTransform");
  r.Add<Slider>("Slider");
  r.Add<Text>("Text");
  r.Add<Toggle>("Toggle");
  r.Add<KeyboardVehicleInput>("KeyboardVehicleInput");
  r.Add<MobileVehicleInput>("MobileVehicleInput");
  r.Add<VehicleController>("VehicleController");
  r.Add<VehicleDamage>("VehicleDamage");
  r.Add<VehicleWheel>("VehicleWheel");
  // The game packages list their own classes, so this file does not name them one by one.
  game::RegisterFlowClasses(r);
  game::RegisterAdsClasses(r);
  game::RegisterLevelClasses(r);
  game::RegisterPropClasses(r);
  game::RegisterUiClasses(r);
  // These are engine classes too, reached through the using directive above although they stand
  // between the game packages.
  r.Add<TrafficCar>("TrafficCar");
  r.Add<TrafficContainer>("TrafficContainer");
  r.Add<TrafficSpawner>("TrafficSpawner");
  game::RegisterTaxiClasses(r);
  game::RegisterTutorialClasses(r);
  game::RegisterSettingsClasses(r);
}

}  // namespace content
