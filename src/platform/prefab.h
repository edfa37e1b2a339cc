#pragma once

#include <functional>
#include <string>

namespace tf {

class GameObject;

// A template: a factory that fills a fresh root object with its components and children and
// returns the template's main component (or the root itself, for Prefab<GameObject>).
// World::Instantiate builds a copy; the copy wakes up only once the factory has returned.
template <class T>
class Prefab {
public:
    using Build = std::function<T&(GameObject& root)>;

    Prefab() = default;
    Prefab(std::string name, Build build) : name_(std::move(name)), build_(std::move(build)) {}

    const std::string& name() const { return name_; }
    explicit operator bool() const { return static_cast<bool>(build_); }
    T& BuildInto(GameObject& root) const { return build_(root); }

private:
    std::string name_;
    Build build_;
};

}  // namespace tf
