#pragma once
// The component classes a scene file may name, each with the function that
// adds one to an object. Registered once at start-up by the content layer;
// the scene reader, the runner and the editor look classes up here.

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

class ClassRegistry {
 public:
  struct Entry {
    std::string name;
    std::type_index type;
    std::function<Component&(GameObject&)> add;
  };

  template <class T>
  void Add(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "a class a scene file names is built with no arguments");
    Put({std::move(name), std::type_index(typeid(T)), [](GameObject& o) -> Component& { return o.AddComponent<T>(); }});
  }

  const Entry* Find(std::string_view name) const;
  // The registered name of a type, or its C++ name when it is not registered.
  std::string NameOf(std::type_index t) const;
  std::vector<std::string> Names() const;

 private:
  void Put(Entry e);
  std::map<std::string, Entry, std::less<>> byName_;
  std::map<std::type_index, std::string> byType_;
};

}  // namespace engine
