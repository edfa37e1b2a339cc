#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"
#include "platform/transform.h"

namespace tf {

class World;

// A scene object: a name, a tag, a shown flag, a transform and its components. A parent owns
// its children, in order; the world owns the root objects.
class GameObject final : public Object {
public:
    GameObject(World& world, std::string name);
    ~GameObject() override;

    std::string name;
    std::string tag;

    World& world() const { return *world_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    // Showing runs OnEnable of the newly shown components at once; hiding runs OnDisable and
    // ends their routines at once.
    void SetActive(bool active);
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        AttachComponent(std::move(component));
        return added;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    GameObject* parent() const { return parent_; }
    // Keeps the world pose unless told otherwise; a null parent makes the object a root.
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    std::size_t childCount() const { return children_.size(); }
    GameObject* GetChild(std::size_t index) const { return children_.at(index).get(); }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by a path of names, "Panel/Button".
    GameObject* Find(std::string_view path) const;
    static GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path);
    bool IsDescendantOf(const GameObject& ancestor) const;

    bool IsBeingDestroyed() const { return destroying_; }

private:
    friend class World;

    void AttachComponent(std::unique_ptr<Component> component);
    void RefreshHierarchyFlags();
    void Collect(std::vector<Weak<GameObject>>& out);
    std::vector<std::unique_ptr<GameObject>>& Siblings();

    World* world_;
    Transform transform_{*this};
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool pendingActivation_ = false;  // built by a template or scene that has not finished
    bool persistent_ = false;         // survives scene loads (root objects only)
    bool destroying_ = false;
};

// Concrete component types, each with whether it is of one asked-for type. Open addressing over
// a fixed table: once it is full, types not in it go unanswered.
class ComponentTypeAnswers {
public:
    // 1 or 0 for a type kept before, -1 for another.
    int Find(const std::type_info& type) const {
        const std::uintptr_t key = Key(type);
        for (std::size_t probe = 0, at = Home(key); probe < kSlots; ++probe, at = (at + 1) % kSlots) {
            if (slots_[at] == 0) return -1;
            if ((slots_[at] & ~std::uintptr_t{1}) == key) return static_cast<int>(slots_[at] & 1);
        }
        return -1;
    }

    void Keep(const std::type_info& type, bool is) {
        const std::uintptr_t key = Key(type);
        for (std::size_t probe = 0, at = Home(key); probe < kSlots; ++probe, at = (at + 1) % kSlots) {
            if (slots_[at] != 0) continue;
            slots_[at] = key | (is ? 1 : 0);
            return;
        }
    }

private:
    static constexpr std::size_t kSlots = 64;
    // A type_info's address is aligned, which frees its lowest bit for the answer.
    static std::uintptr_t Key(const std::type_info& type) { return reinterpret_cast<std::uintptr_t>(&type); }
    static std::size_t Home(std::uintptr_t key) { return (key * 0x9E3779B97F4A7C15u) >> 58; }

    std::array<std::uintptr_t, kSlots> slots_{};
};

// `component` as a T, or null: what dynamic_cast gives, for less. The same few component types
// are asked for every frame, and dynamic_cast walks the class tree comparing names each time; the
// answer depends only on the concrete type, so it is worked out once per type.
template <class T>
T* ComponentAs(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
        thread_local ComponentTypeAnswers answers;
        const std::type_info& type = typeid(*component);
        int is = answers.Find(type);
        if (is < 0) {
            is = dynamic_cast<T*>(component) ? 1 : 0;
            answers.Keep(type, is == 1);
        }
        return is == 1 ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (T* found = ComponentAs<T>(component.get())) return found;
    }
    return nullptr;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : children_) {
        if (T* found = child->GetComponentInChildren<T>(includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    for (const auto& component : components_) {
        if (T* match = ComponentAs<T>(component.get())) found.push_back(match);
    }
    for (const auto& child : children_) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

}  // namespace tf
