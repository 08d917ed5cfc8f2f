/*
 * Applies look settings to the running scene and keeps no state of its own. Each function looks up
 * its target anew on every call, so nothing goes stale across scene changes, and a scene without
 * that target is left unchanged.
 */
#include "game/settings/SceneLook.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderEnvironment.h"

namespace game::look {

engine::Light* FindSun(engine::Engine& e, bool logWhenFirstNameMissing) {
  engine::GameObject* sun = e.Find(kSunName);
  if (!sun) {
    // The two names differ only in the case of one letter, so the second lookup matters where name
    // matching is case-sensitive.
    if (logWhenFirstNameMissing) e.log().Info("Directional ");
    sun = e.Find(kSunNameAlt);
  }
  return sun ? sun->GetComponent<engine::Light>() : nullptr;
}

void SetSunShadows(engine::Engine& e, bool soft, bool logWhenFirstNameMissing) {
  if (engine::Light* light = FindSun(e, logWhenFirstNameMissing))
    light->shadows = soft ? engine::LightShadows::Soft : engine::LightShadows::None;
}

void ReflectFromSky(engine::Engine& e) {
  if (auto* env = engine::RenderEnvironment::Find(e)) env->reflectionSource = engine::ReflectionSource::Sky;
}

void ReflectFromCubeMap(engine::Engine& e, bool none) {
  auto* env = engine::RenderEnvironment::Find(e);
  if (!env) return;
  env->reflectionSource = engine::ReflectionSource::CubeMap;
  // The source stays CubeMap even with `none`; the null map is what removes the reflection.
  env->cubeMap = none ? nullptr : e.resources().Load<engine::CubeMap>(kReflectionCubeMap);
}

bool SetQualityPreset(engine::Engine& e, int level) {
  auto* q = engine::QualitySettings::Of(e);
  return q && q->SetLevel(level);
}

int QualityPreset(engine::Engine& e) {
  auto* q = engine::QualitySettings::Of(e);
  return q ? q->level() : -1;
}

}  // namespace game::look
