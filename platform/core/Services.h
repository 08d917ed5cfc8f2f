#pragma once
// Per-engine registry of the services behaviours use (store, link opener,
// audio mixer, ...). The application provides them before the first scene;
// they outlive the engine unless the registry owns them. Looked up at start-up, not per frame.

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine {

class Services {
 public:
  template <class T>
  void Provide(T* service) {
    slots_[std::type_index(typeid(T))] = service;
  }
  // Provides a service that the registry itself keeps alive.
  template <class T>
  void Own(std::unique_ptr<T> service) {
    Provide<T>(service.get());
    owned_.push_back(std::shared_ptr<void>(std::move(service)));
  }
  template <class T>
  T* Get() const {
    auto it = slots_.find(std::type_index(typeid(T)));
    return it == slots_.end() ? nullptr : static_cast<T*>(it->second);
  }

 private:
  std::map<std::type_index, void*> slots_;
  std::vector<std::shared_ptr<void>> owned_;
};

}  // namespace engine
