#pragma once
// Named resources: object templates and any other loaded-by-name asset type
// (clips, materials, cube maps, text). Registered once at start-up by the
// content layer; pointers returned stay valid for the engine's lifetime.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class GameObject;

// A template is a builder that fills a fresh root object; instantiating it
// yields a new, independent copy every time.
struct Template {
  std::string name;
  std::function<void(GameObject& root)> build;
};

class Resources {
 public:
  const Template& AddTemplate(std::string name, std::function<void(GameObject&)> build);
  const Template* FindTemplate(std::string_view name) const;

  template <class T>
  void Add(std::string name, std::shared_ptr<const T> value) {
    auto& slot = assets_[std::type_index(typeid(T))][std::move(name)];
    slot.value = std::move(value);
    slot.make = nullptr;
  }
  // An asset made by `make` the first time it is loaded, for what costs
  // time to build and is not needed by every run (pictures in a headless
  // game). Until then it costs nothing; afterwards it is an ordinary asset.
  template <class T>
  void AddLazy(std::string name, std::function<std::shared_ptr<const T>()> make) {
    auto& slot = assets_[std::type_index(typeid(T))][std::move(name)];
    slot.value = nullptr;
    slot.make = [make = std::move(make)]() -> std::shared_ptr<const void> { return make(); };
  }
  template <class T>
  std::shared_ptr<const T> Load(std::string_view name) const {
    auto t = assets_.find(std::type_index(typeid(T)));
    if (t == assets_.end()) return nullptr;
    auto it = t->second.find(name);
    if (it == t->second.end()) return nullptr;
    Asset& a = it->second;
    if (a.make) {
      a.value = a.make();
      a.make = nullptr;
    }
    return std::static_pointer_cast<const T>(a.value);
  }

 private:
  struct Asset {
    std::shared_ptr<const void> value;
    std::function<std::shared_ptr<const void>()> make;  // set until first loaded
  };
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  // Mutable: a lazy asset is built by the first Load, which callers see as a read.
  mutable std::map<std::type_index, std::map<std::string, Asset, std::less<>>> assets_;
};

}  // namespace engine
