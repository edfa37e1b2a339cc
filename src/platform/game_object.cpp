/*
 * Keeps the tree of scene objects consistent while objects are shown, hidden, moved and reordered.
 * Ownership sits in the sibling lists, either a parent's children or the world's roots, and
 * Siblings() picks between them by parent_. Changes to visibility or parent first refresh the
 * cached flags down the subtree and then let the world apply the activation, in that order.
 */
#include "platform/game_object.h"

#include <algorithm>

#include "platform/verify.h"
#include "platform/world.h"

namespace tf {

GameObject::GameObject(World& world, std::string name) : name(std::move(name)), world_(&world) {}

// Children go first, then the components, so nothing outlives what it belongs to.
GameObject::~GameObject() {
    children_.clear();
    components_.clear();
}

void GameObject::SetActive(bool active) {
    if (destroying_ || activeSelf_ == active) return;
    activeSelf_ = active;
    RefreshHierarchyFlags();
    world_->ApplyActivation(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> component) {
    Component& added = *component;
    // The owner is set before Reconcile, since a component reaches its transform and world through
    // this pointer.
    added.gameObject_ = this;
    components_.push_back(std::move(component));
    world_->Reconcile(added);
}

void GameObject::RefreshHierarchyFlags() {
    // Reads the parent's cached flag, so a refresh must run from the top down: each object settles
    // its own flag before its children read it.
    activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    for (const auto& child : children_) child->RefreshHierarchyFlags();
}

void GameObject::Collect(std::vector<Weak<GameObject>>& out) {
    out.emplace_back(this);
    for (const auto& child : children_) child->Collect(out);
}

std::vector<std::unique_ptr<GameObject>>& GameObject::Siblings() {
    return parent_ ? parent_->children_ : world_->roots_;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (destroying_ || newParent == parent_) return;
    // Going under a descendant would make a cycle of owners cut off from the roots. IsDescendantOf
    // counts the object itself, so that case is refused too.
    if (!TF_VERIFY(!(newParent && newParent->IsDescendantOf(*this)),
                   "an object cannot go under itself or its own descendant: move the descendant out first")) {
        return;
    }
    // The world pose must be read while the old parent is still in place; it is written back after
    // the move. Scale is not carried over.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();

    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& sibling) { return sibling.get() == this; });
    // Ownership is held here while the object is in neither list; erasing the entry without moving
    // it out first would destroy the object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);
    parent_ = newParent;
    // Only roots may persist, so gaining a parent clears the flag, and a later return to the roots
    // does not restore it.
    persistent_ = persistent_ && !newParent;
    Siblings().push_back(std::move(self));

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
    }
    RefreshHierarchyFlags();
    world_->ApplyActivation(*this);
}

std::size_t GameObject::GetSiblingIndex() const {
    auto& siblings = const_cast<GameObject*>(this)->Siblings();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == this) return i;
    }
    return 0;
}

void GameObject::SetSiblingIndex(std::size_t index) {
    auto& siblings = Siblings();
    const std::size_t from = GetSiblingIndex();
    const std::size_t to = std::min(index, siblings.size() - 1);
    if (from < to) {
        // In [A, B, C, D], moving A to index 2 rotates the first three entries left by one and
        // gives [B, C, A, D].
        std::rotate(siblings.begin() + from, siblings.begin() + from + 1, siblings.begin() + to + 1);
    } else if (to < from) {
        std::rotate(siblings.begin() + to, siblings.begin() + from, siblings.begin() + from + 1);
    }
}

void GameObject::SetAsLastSibling() { SetSiblingIndex(Siblings().size() - 1); }

GameObject* GameObject::Find(std::string_view path) const { return FindPath(children_, path); }

GameObject* GameObject::FindPath(const std::vector<std::unique_ptr<GameObject>>& level, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (const auto& object : level) {
        if (object->name != head) continue;
        if (slash == std::string_view::npos) return object.get();
        // A failed branch does not end the search: if the first "Panel" has no "Button", the next
        // sibling named "Panel" is tried.
        if (GameObject* found = FindPath(object->children_, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

bool GameObject::IsDescendantOf(const GameObject& ancestor) const {
    for (const GameObject* up = this; up; up = up->parent_) {
        if (up == &ancestor) return true;
    }
    return false;
}

}  // namespace tf
