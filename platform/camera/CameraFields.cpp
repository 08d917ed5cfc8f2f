// The fields the follow rigs publish: their settings, distances in metres,
// angles in degrees, damping in seconds (see CameraSmoothing.h).

#include <string>
#include <utility>

#include "platform/camera/OrbitFollowCamera.h"
#include "platform/camera/SmoothFollowCamera.h"
#include "platform/core/FieldTable.h"

namespace engine {

namespace {

// A float of the rig's settings struct, published under `name`.
template <class Rig>
void AddSetting(FieldsOf<Rig>& f, std::string name, float Rig::Settings::*member) {
  // Both lambdas hold only the member pointer and are handed the rig on each access, so one table
  // serves every instance of the class. A write goes straight into the live settings, which the
  // rig reads again at its next placement.
  f.template Property<float>(
      std::move(name), [member](const Rig& r) { return r.settings().*member; },
      [member](Rig& r, float v) { r.settings().*member = v; });
}

}  // namespace

const FieldTable* OrbitFollowCamera::fields() const {
  // Built by the lambda on the first call and kept until the program ends, so the returned pointer
  // stays valid and later calls cost nothing.
  static const FieldTable table = [] {
    FieldsOf<OrbitFollowCamera> f;
    AddSetting(f, "distance", &Settings::distance);
    AddSetting(f, "height", &Settings::height);
    AddSetting(f, "xSpeed", &Settings::xSpeed);
    AddSetting(f, "ySpeed", &Settings::ySpeed);
    // Limits are stored unchecked, even with minimum above maximum: 70 and -20 still clamp to
    // -20..70, because the rig sorts the pair on each use.
    AddSetting(f, "minPitch", &Settings::minPitch);
    AddSetting(f, "maxPitch", &Settings::maxPitch);
    AddSetting(f, "damping", &Settings::damping);
    // AddSetting takes float members only, so the flag brings its own getter and setter.
    f.Property<bool>(
        "stayFlat", [](const OrbitFollowCamera& c) { return c.settings().stayFlat; },
        [](OrbitFollowCamera& c, bool v) { c.settings().stayFlat = v; });
    return f.Build();
  }();
  return &table;
}

const FieldTable* SmoothFollowCamera::fields() const {
  static const FieldTable table = [] {
    FieldsOf<SmoothFollowCamera> f;
    AddSetting(f, "distance", &Settings::distance);
    AddSetting(f, "height", &Settings::height);
    AddSetting(f, "heightDamping", &Settings::heightDamping);
    AddSetting(f, "rotationDamping", &Settings::rotationDamping);
    return f.Build();
  }();
  return &table;
}

}  // namespace engine
