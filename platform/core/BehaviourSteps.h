#pragma once
// Which per-frame steps and contact callbacks a behaviour class overrides,
// read from its type when GameObject::AddComponent<T> adds it. A step the
// class (or any class between it and Behaviour) does not declare keeps the
// behaviour off that step's call list and off that kind of contact, so a
// scene full of behaviours without Update costs the frame nothing for them.
//
// `&T::Update` names the nearest declaration: its type is
// `void (Behaviour::*)()` exactly when no class between T and Behaviour
// declares Update. When the name cannot be taken (declared private or
// protected below Behaviour, or overloaded) the class declares something of
// that name, so it counts as having the step: wrongly listing a class costs
// one empty call, wrongly unlisting it loses its step.

#include <type_traits>

#include "platform/core/Behaviour.h"

namespace engine {

// What a class takes: each step, and the contact callbacks as bits
// 1 << Behaviour::ContactCallback.
struct BehaviourSteps {
  bool fixedUpdate = true;
  bool update = true;
  bool lateUpdate = true;
  unsigned char contacts = 0x3f;
};

// Spelled as a macro so each step is one line below; the member pointer
// type of the base's declaration is written once per step.
#define CURB_INHERITS_BASE(T, name, signature) \
  ([] { \
    if constexpr (requires { &T::name; }) \
      return std::is_same_v<decltype(&T::name), signature>; \
    else \
      return false; \
  }())

template <class T>
constexpr BehaviourSteps StepsOf() {
  static_assert(std::is_base_of_v<Behaviour, T>);
  using OnContact = void (Behaviour::*)(const Contact&);
  using OnCollision = void (Behaviour::*)(const Collision&);
  BehaviourSteps s;
  s.fixedUpdate = !CURB_INHERITS_BASE(T, FixedUpdate, void (Behaviour::*)());
  s.update = !CURB_INHERITS_BASE(T, Update, void (Behaviour::*)());
  s.lateUpdate = !CURB_INHERITS_BASE(T, LateUpdate, void (Behaviour::*)());
  const bool takes[] = {
      !CURB_INHERITS_BASE(T, OnTriggerEnter, OnContact),     !CURB_INHERITS_BASE(T, OnTriggerStay, OnContact),
      !CURB_INHERITS_BASE(T, OnTriggerExit, OnContact),      !CURB_INHERITS_BASE(T, OnCollisionEnter, OnCollision),
      !CURB_INHERITS_BASE(T, OnCollisionStay, OnCollision), !CURB_INHERITS_BASE(T, OnCollisionExit, OnCollision)};
  s.contacts = 0;
  for (unsigned c = 0; c < sizeof takes / sizeof takes[0]; ++c)
    if (takes[c]) s.contacts |= static_cast<unsigned char>(1u << c);
  return s;
}

#undef CURB_INHERITS_BASE

}  // namespace engine
