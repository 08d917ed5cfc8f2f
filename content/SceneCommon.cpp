/*
 * Creates the tagged camera object at a default place, 3 up and 10 back along z, and returns it
 * for further changes.
 */
#include "content/SceneCommon.h"

#include "platform/core/Scene.h"
#include "platform/render/Camera.h"

namespace content {

engine::GameObject& AddMainCamera(engine::Scene& s) {
  engine::GameObject& cam = s.CreateObject("Main Camera");
  cam.setTag("MainCamera");
  cam.transform().SetLocalPosition({0, 3, -10});
  cam.AddComponent<engine::Camera>();
  return cam;
}

}  // namespace content
