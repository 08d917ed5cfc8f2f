#pragma once
// Per-engine registry of the services behaviours use (store, link opener,
// audio mixer, ...). The application provides them before the first scene;
// they outlive the engine. Looked up at start-up, not per frame.

#include <map>
#include <typeindex>

namespace engine {

class Services {
 public:
  template <class T>
  void Provide(T* service) {
    slots_[std::type_index(typeid(T))] = service;
  }
  template <class T>
  T* Get() const {
    auto it = slots_.find(std::type_index(typeid(T)));
    return it == slots_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  std::map<std::type_index, void*> slots_;
};

}  // namespace engine
