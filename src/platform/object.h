#pragma once

#include <cassert>
#include <memory>
#include <type_traits>

namespace tf {

// Base of everything a weak handle can point at. The life token dies with the object, so every
// Weak<T> to it reads as empty from then on, whoever still holds one.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    const std::shared_ptr<const void>& LifeToken() const { return lifeToken_; }

private:
    std::shared_ptr<const void> lifeToken_ = std::make_shared<char>(0);
};

// A reference to an object that may be removed: empty once the object is gone.
template <class T>
class Weak {
public:
    Weak() = default;
    Weak(std::nullptr_t) {}
    Weak(T* object) : object_(object) {
        if (object) token_ = object->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Weak(const Weak<U>& other) : Weak(static_cast<T*>(other.Get())) {}

    T* Get() const { return token_.expired() ? nullptr : object_; }
    T* operator->() const {
        T* object = Get();
        assert(object && "Weak handle used after its object was removed: check it first");
        return object;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset() { *this = Weak(); }

    // Two handles are equal when they name the same living object, or are both empty.
    friend bool operator==(const Weak& a, const Weak& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Weak& a, const T* b) { return a.Get() == b; }

private:
    T* object_ = nullptr;
    std::weak_ptr<const void> token_;
};

}  // namespace tf
