// The fields the scene-side render components publish.

#include "platform/core/FieldTable.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderEnvironment.h"
#include "platform/render/Texture.h"

namespace engine {

// The table is a function-local static: built on the first call, then shared by every Camera, so
// callers get the same pointer each time and must not free it. It holds member pointers rather
// than values, so one table serves all instances.
const FieldTable* Camera::fields() const {
  static const FieldTable table = FieldsOf<Camera>()
                                      .Add("fieldOfView", &Camera::fieldOfView)
                                      .Add("nearClip", &Camera::nearClip)
                                      .Add("farClip", &Camera::farClip)
                                      .Add("clearColor", &Camera::clearColor)
                                      .Build();
  return &table;
}

// Members of the renderer itself are bound directly. Values inside `material`, and the rotation,
// go through a getter and setter pair because no plain member pointer of MeshRenderer reaches them
// in the published form. Rotation is stored as a quaternion but published as Euler angles, so a
// triple read back may differ from the one set and still mean the same orientation.
const FieldTable* MeshRenderer::fields() const {
  static const FieldTable table =
      FieldsOf<MeshRenderer>()
          .Enum("shape", &MeshRenderer::shape,
                {{"Box", MeshShape::Box},
                 {"Cylinder", MeshShape::Cylinder},
                 {"Sphere", MeshShape::Sphere},
                 {"Plane", MeshShape::Plane},
                 {"Cone", MeshShape::Cone},
                 {"Ring", MeshShape::Ring}})
          .Add("size", &MeshRenderer::size)
          .Add("center", &MeshRenderer::center)
          .Property<Vec3>(
              "rotation", [](const MeshRenderer& m) { return m.rotation.EulerAngles(); },
              [](MeshRenderer& m, Vec3 e) { m.rotation = Quat::Euler(e); })
          .Property<Color>(
              "color", [](const MeshRenderer& m) { return m.material.color; },
              [](MeshRenderer& m, Color c) { m.material.color = c; })
          .Property<Color>(
              "emission", [](const MeshRenderer& m) { return m.material.emission; },
              [](MeshRenderer& m, Color c) { m.material.emission = c; })
          .Property<std::string>(
              "texture", [](const MeshRenderer& m) { return m.material.texture; },
              [](MeshRenderer& m, const std::string& t) { m.material.texture = t; })
          .Property<float>(
              "reflectivity", [](const MeshRenderer& m) { return m.material.reflectivity; },
              [](MeshRenderer& m, float r) { m.material.reflectivity = r; })
          .Add("castShadows", &MeshRenderer::castShadows)
          .Add("receiveShadows", &MeshRenderer::receiveShadows)
          .Add("enabled", &MeshRenderer::enabled)
          .Build();
  return &table;
}

// Shadows are published by name, and a further LightShadows value would have no name until it is
// added to this list. Setting shadowStrength to 0 has the same effect as None: DrawShadowMap then
// skips the map.
const FieldTable* Light::fields() const {
  static const FieldTable table = FieldsOf<Light>()
                                      .Add("color", &Light::color)
                                      .Add("intensity", &Light::intensity)
                                      .Enum("shadows", &Light::shadows,
                                            {{"None", LightShadows::None}, {"Soft", LightShadows::Soft}})
                                      .Add("shadowStrength", &Light::shadowStrength)
                                      .Add("enabled", &Light::enabled)
                                      .Build();
  return &table;
}

// The two cube maps are separate settings: skyCubeMap is only the visible backdrop, cubeMap only
// feeds reflections. With reflectionSource at CubeMap and no cubeMap, surfaces reflect nothing
// even when skyCubeMap is set.
const FieldTable* RenderEnvironment::fields() const {
  static const FieldTable table =
      FieldsOf<RenderEnvironment>()
          .Add("skyTop", &RenderEnvironment::skyTop)
          .Add("skyHorizon", &RenderEnvironment::skyHorizon)
          .Add("skyGround", &RenderEnvironment::skyGround)
          .Add("skyCubeMap", &RenderEnvironment::skyCubeMap)
          .Add("ambient", &RenderEnvironment::ambient)
          .Add("fog", &RenderEnvironment::fog)
          .Add("fogColor", &RenderEnvironment::fogColor)
          .Add("fogStart", &RenderEnvironment::fogStart)
          .Add("fogEnd", &RenderEnvironment::fogEnd)
          .Enum("reflectionSource", &RenderEnvironment::reflectionSource,
                {{"Sky", ReflectionSource::Sky}, {"CubeMap", ReflectionSource::CubeMap}})
          .Add("cubeMap", &RenderEnvironment::cubeMap)
          .Add("reflectionIntensity", &RenderEnvironment::reflectionIntensity)
          .Build();
  return &table;
}

}  // namespace engine
