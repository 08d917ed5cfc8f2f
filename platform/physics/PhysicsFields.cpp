// The fields the physics components publish. Sizes and offsets are metres
// in the object's local space, masses kilograms.

#include "platform/core/FieldTable.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

// What every collider has: the trigger flag and the shape's offset.
template <class C>
FieldsOf<C>& ColliderFields(FieldsOf<C>& f) {
  // The template keyword is needed because the type of f depends on C; without it the < would
  // parse as less-than. Callers chain their own fields onto the returned builder.
  return f.template Property<bool>("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
      .template Property<Vec3>("center", &Collider::center, &Collider::setCenter);
}

}  // namespace

// The lambda runs once, on the first call, and every BoxCollider returns that same table.
const FieldTable* BoxCollider::fields() const {
  static const FieldTable table = [] {
    // The builder needs a name because ColliderFields takes a non-const reference, which a
    // temporary can't bind to.
    FieldsOf<BoxCollider> f;
    ColliderFields(f).Property<Vec3>("size", &BoxCollider::size, &BoxCollider::setSize);
    return f.Build();
  }();
  return &table;
}

const FieldTable* SphereCollider::fields() const {
  static const FieldTable table = [] {
    FieldsOf<SphereCollider> f;
    ColliderFields(f).Property<float>("radius", &SphereCollider::radius, &SphereCollider::setRadius);
    return f.Build();
  }();
  return &table;
}

const FieldTable* CapsuleCollider::fields() const {
  static const FieldTable table = [] {
    FieldsOf<CapsuleCollider> f;
    // The axis entry pairs each published name with its value, so a value added to CapsuleAxis
    // needs a line here too.
    ColliderFields(f)
        .Property<float>("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
        .Property<float>("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
        .EnumProperty<CapsuleAxis>("axis", &CapsuleCollider::axis, &CapsuleCollider::setAxis,
                                   {{"X", CapsuleAxis::X}, {"Y", CapsuleAxis::Y}, {"Z", CapsuleAxis::Z}});
    return f.Build();
  }();
  return &table;
}

const FieldTable* Rigidbody::fields() const {
  // With no collider fields to add, one chain on a temporary does without the lambda. Entries name
  // getters and setters, not the members behind them.
  static const FieldTable table =
      FieldsOf<Rigidbody>()
          .Property<float>("mass", &Rigidbody::mass, &Rigidbody::setMass)
          .Property<bool>("isKinematic", &Rigidbody::isKinematic, &Rigidbody::setKinematic)
          .Property<bool>("useGravity", &Rigidbody::useGravity, &Rigidbody::setUseGravity)
          .Property<float>("drag", &Rigidbody::drag, &Rigidbody::setDrag)
          .Property<float>("angularDrag", &Rigidbody::angularDrag, &Rigidbody::setAngularDrag)
          .Build();
  return &table;
}

}  // namespace engine
