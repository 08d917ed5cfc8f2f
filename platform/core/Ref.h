#pragma once
// Weak references to engine objects. Every engine object carries a lifetime
// token; a Ref reads null as soon as its target has been destroyed, so a field
// that points at a removed object behaves as "absent" instead of dangling.

#include <concepts>
#include <cstddef>
#include <memory>

namespace engine {

class Object {
 public:
  Object() : life_(std::make_shared<char>(0)) {}
  virtual ~Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

 private:
  template <class T>
  friend class Ref;
  // Expires with the object itself; nothing else holds a strong reference.
  std::shared_ptr<char> life_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT: null converts implicitly, as for pointers
  Ref(T* p) : p_(p) {     // NOLINT: pointers convert implicitly
    if (p) life_ = static_cast<const Object*>(p)->life_;
  }
  Ref(T& p) : Ref(&p) {}  // NOLINT
  template <class U>
    requires std::convertible_to<U*, T*>
  Ref(const Ref<U>& o) : p_(o.p_), life_(o.life_) {}  // NOLINT

  T* get() const { return life_.expired() ? nullptr : p_; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool alive() const { return get() != nullptr; }
  void reset() { *this = Ref(); }

  // Two refs are equal when they point at the same live object (or both read null).
  template <class U>
  bool operator==(const Ref<U>& o) const { return get() == o.get(); }
  bool operator==(const T* o) const { return get() == o; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  template <class U>
  friend class Ref;
  T* p_ = nullptr;
  std::weak_ptr<char> life_;
};

}  // namespace engine
