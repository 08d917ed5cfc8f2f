/*
 * Starts a separate timer on each collision, and looks for an existing body only after the wait,
 * when another timer may have added one.
 */
#include "game/props/DelayedMoveBox.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void DelayedMoveBox::OnCollisionEnter(const engine::Collision&) { StartCoroutine(Fall()); }

engine::Coroutine DelayedMoveBox::Fall() {
  co_await engine::WaitSeconds(kDelaySeconds);
  if (!gameObject().GetComponent<engine::Rigidbody>()) gameObject().AddComponent<engine::Rigidbody>();
}

}  // namespace game
