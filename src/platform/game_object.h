#pragma once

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

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if constexpr (std::is_final_v<T>) {
            // Nothing derives from a final type, so comparing types spares dynamic_cast's walk.
            if (typeid(*component) == typeid(T)) return static_cast<T*>(component.get());
        } else if (auto* found = dynamic_cast<T*>(component.get())) {
            return found;
        }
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
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    }
    for (const auto& child : children_) {
        auto below = child->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

}  // namespace tf
