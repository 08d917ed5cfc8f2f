#pragma once
// Scenes as data: a JSON file of objects (name, tag, active flag, transform,
// UI layout, components with their fields, children), templates instantiated
// with overrides, and control events bound to operations by name. One
// generic reader builds any scene through the class registry and each
// class's field table; code builders remain only for generated parts.
//
//   {"objects": [
//     {"name": "Canves", "tag": "Canves", "rect": "stretch",
//      "components": [{"class": "Canvas"}],
//      "children": [
//        {"template": "Button", "name": "Play",
//         "rect": {"pin": [0.5, 0], "size": [560, 84], "offset": [0, 230]},
//         "set": {"Label/Text.text": "PARKING",
//                 "Button.onClick": {"target": "Canves/Main Menu", "call": "MainMenu.Play"}}}]}]}
//
// Object keys: "name", "tag", "active", "layer", "position" [x,y,z] metres,
// "rotation" [x,y,z] Euler degrees, "scale", "rect" (see RectLayoutCodec),
// "template" (a registered template name: built first, the rest of the
// object then overrides it: components of a class it already has are
// changed, children of a name it already has are merged into), "components"
// [{"class": NAME, "enabled": bool, FIELD: VALUE, ...}], "set" {"[CHILD/PATH/]Class.field": VALUE}
// for fields of the object or its template's children, and "children".
// Object paths in values are scene paths ("Root/Child"), or relative to the
// object that holds the field when they start with "./" or "../".
//
// Every fault (bad JSON, unknown class, field or operation, wrong type,
// path to nothing) is reported as "FILE:LINE: message"; the object or
// field at fault is left out and the rest is built.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"

namespace engine {

class Component;
class Engine;
class Log;
class Scene;

struct SceneFileOrigin {
  Ref<Component> component;
  std::string file;
  int line = 0;  // where the component's entry starts
};

struct SceneFileBuild {
  std::vector<std::string> errors;      // "FILE:LINE: message", also written to the log
  std::vector<SceneFileOrigin> origins;  // every component the file made or changed
};

class SceneFile {
 public:
  SceneFile() = delete;

  // Larger files are refused unread: a scene is some tens of kilobytes.
  static constexpr size_t kMaxBytes = 4 * 1024 * 1024;

  // Builds the file's objects into `scene` as new roots. `fileName` starts
  // every message (the path a designer recognises).
  static SceneFileBuild Build(Scene& scene, const std::filesystem::path& file, std::string_view fileName);
  static SceneFileBuild BuildText(Scene& scene, std::string_view text, std::string_view fileName);

  // Registers each object of a templates file ({"templates": [objects]},
  // each named) as a template of that name; instantiating one builds it
  // from the file's text, read once here. Problems are written to the log.
  static std::vector<std::string> RegisterTemplates(Engine& engine, const std::filesystem::path& file,
                                                    std::string_view fileName);

  // After every part of a scene is built: each field a class marks as
  // required and that is still empty, once, written to the log as
  // "FILE:LINE: message" for a component a file made, "PATH: message" for
  // one code made.
  static std::vector<std::string> CheckRequired(const Scene& scene, const std::vector<SceneFileOrigin>& origins,
                                                Log& log);
};

}  // namespace engine
