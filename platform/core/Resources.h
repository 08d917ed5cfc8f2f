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
    assets_[std::type_index(typeid(T))][std::move(name)] = std::move(value);
  }
  template <class T>
  std::shared_ptr<const T> Load(std::string_view name) const {
    auto t = assets_.find(std::type_index(typeid(T)));
    if (t == assets_.end()) return nullptr;
    auto it = t->second.find(name);
    if (it == t->second.end()) return nullptr;
    return std::static_pointer_cast<const T>(it->second);
  }

 private:
  std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
  std::map<std::type_index, std::map<std::string, std::shared_ptr<const void>, std::less<>>> assets_;
};

}  // namespace engine
