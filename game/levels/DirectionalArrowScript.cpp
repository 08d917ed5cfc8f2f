#include "game/levels/DirectionalArrowScript.h"

#include "game/levels/GameHandler.h"
#include "platform/core/Engine.h"

namespace game {

void DirectionalArrowScript::Start() {
  if (mesh) mesh->SetActive(true);
  if (gameManager) Target = gameManager->arrowTarget;
}

void DirectionalArrowScript::FixedUpdate() {
  if (!Target) return;
  engine::Transform& t = transform();
  engine::Vec3 to = Target->transform().position() - t.position();
  if (to.SqrLength() < 1e-8f) return;
  engine::Quat look = engine::Quat::LookRotation(to);
  t.SetRotation(engine::Slerp(t.rotation(), look, engine().time().fixedDeltaTime * damping));
}

}  // namespace game

#include "game/levels/GameHandler.h"
#include "platform/core/FieldTable.h"

namespace game {

const engine::FieldTable* DirectionalArrowScript::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<DirectionalArrowScript>()
                                              .Add("gameManager", &DirectionalArrowScript::gameManager)
                                              .Required()
                                              .Add("mesh", &DirectionalArrowScript::mesh)
                                              .Required()
                                              .Add("damping", &DirectionalArrowScript::damping)
                                              .Add("Target", &DirectionalArrowScript::Target)
                                              .Build();
  return &table;
}

}  // namespace game
