/*
 * Turns the playAnim flag into a single Play call on the animator that Awake found.
 */
#include "game/props/AnimationTest.h"

#include "platform/core/FieldTable.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Animator.h"

namespace game {

const engine::FieldTable* AnimationTest::fields() const {
  static const engine::FieldTable table = engine::FieldsOf<AnimationTest>().Add("playAnim", &AnimationTest::playAnim).Build();
  return &table;
}

void AnimationTest::Awake() {
  animator_ = gameObject().GetComponent<engine::Animator>();
  if (!animator_) log().Error("AnimationTest on \"" + gameObject().name() + "\" has no animator");
}

void AnimationTest::Update() {
  if (!playAnim) return;
  if (animator_) animator_->Play(kState);
  // Cleared even without an animator, so a request is dropped and not kept waiting; setting the
  // flag again plays the state again.
  playAnim = false;
}

}  // namespace game
