#include "game/props/SpingBox.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void SpingBox::OnTriggerEnter(const engine::Contact& other) {
  // The body on the entering collider's root; a root without one is not pushed.
  auto* body = other.root ? other.root->GetComponent<engine::Rigidbody>() : nullptr;
  if (body) body->AddForce(transform().right() * kPushForce, engine::ForceMode::Force);
}

}  // namespace game
