#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/input.h"
#include "platform/localization.h"
#include "platform/prefab.h"
#include "platform/random.h"
#include "platform/routine_scheduler.h"

namespace tf {

class PreferenceStore;

// The running game: the scene's objects, the frame loop, the clock, the routines and the
// services components reach through world(). Deterministic for a given sequence of frame
// times and random seed; nothing reads a wall clock.
class World {
public:
    using SceneBuilder = std::function<void(World&)>;
    // Called in the drawing phase of every frame (nothing in headless runs).
    using Renderer = std::function<void(World&)>;

    static constexpr float kFixedDeltaTime = 0.02f;

    explicit World(std::uint64_t seed = 0);
    World(const World&) = delete;
    World& operator=(const World&) = delete;
    ~World();

    // One frame of `dt` seconds (scaled by timeScale).
    void Step(float dt);
    // Between frames: unscaled seconds until the game next does something by itself, without
    // input (a routine's wait, a timed removal, a component that moves); 0 when the next frame
    // is needed at once, kNothingDue when only input can change anything.
    double SecondsUntilDue() const;

    // --- Objects ---------------------------------------------------------------------------
    // A new object under `parent` (a root when null). Outside a build its components wake up as
    // they are added; inside one (templates, scene builders) when the build ends.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    template <class T>
    T* Instantiate(const Prefab<T>& prefab, GameObject* parent);
    template <class T>
    T* Instantiate(const Prefab<T>& prefab, const glm::vec3& position, const glm::quat& rotation,
                   GameObject* parent = nullptr);
    // Removal at the end of the current frame, or on the first frame `delay` seconds later.
    void Destroy(GameObject* object, float delay = 0.0f);
    // Removes every child of `parent` at the end of the frame, in time linear in their number.
    void DestroyChildren(GameObject& parent);
    // Removes one component (its object stays), at the end of the current frame.
    void Destroy(Component* component);
    void DestroyImmediate(GameObject* object);
    void DontDestroyOnLoad(GameObject& object);

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // T may also be an interface a component implements, so a lower layer can find an upper one.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Objects visited by the finds and walks so far: the cost of a search, for checks of how a
    // list's cost grows with its length.
    std::uint64_t objectsWalked() const { return objectsWalked_; }
    // A root object by name, or a path of names from a root ("Canvas/Menu/Play").
    GameObject* Find(std::string_view path) const;

    // --- Scenes ----------------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    // Replaces every object that does not survive loads. Inside a frame it happens at the end of
    // that frame; outside, at once. False for an unknown name (logged).
    bool LoadScene(std::string_view name);
    const std::string& activeSceneName() const { return activeScene_; }

    // --- Clock -----------------------------------------------------------------------------
    float deltaTime() const { return deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    double time() const { return time_; }
    float timeScale = 1.0f;
    std::uint64_t frameCount() const { return frameCount_; }

    // --- Services --------------------------------------------------------------------------
    RoutineScheduler& routines() { return routines_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    Application& application() { return application_; }
    Localization& localization() { return localization_; }
    PreferenceStore& prefs();  // in memory until the app sets the real one
    void SetPreferenceStore(std::unique_ptr<PreferenceStore> store);
    void SetRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

    // A world-wide service of type T (the audio mixer, the widget system, ...), made on first
    // use, with the world as its argument when it takes one; it lives until the world ends,
    // after every object is gone.
    template <class T>
    T& service();

private:
    friend class GameObject;
    friend class Component;

    struct PendingRemoval {
        Weak<GameObject> object;
        double dueTime;
        Weak<Component> component;  // set when only a component goes
    };

    // Frame phases, in order.
    void BeginFrame(float dt);
    void RunFixedSteps();
    void DeliverInput();
    void StartAndUpdate();
    void ResumeRoutines();
    void LateUpdateAll();
    void Render();
    void ResumeEndOfFrameRoutines();
    void ProcessRemovals();
    void EndFrame();

    // Lifecycle plumbing used by GameObject and Component.
    void BeginBuild();
    void EndBuild();
    // Brings a component's hooks in line with its flags: Awake on first showing, then
    // OnEnable or OnDisable when its live state must change.
    void Reconcile(Component& component);
    void ReconcileObject(GameObject& object);
    void ApplyActivation(GameObject& root);
    void Activate(Component& component);
    void Deactivate(Component& component);
    void DestroyNow(GameObject& object);
    void DestroyNow(Component& component);
    void CompactUpdateList();
    void ApplySceneLoad();
    template <class T>
    T* InstantiateImpl(const Prefab<T>& prefab, GameObject* parent, const glm::vec3* position,
                       const glm::quat* rotation);
    // Every object (the shown ones only, unless told), parents first, in child order.
    template <class Visit>
    void Walk(Visit&& visit, bool includeInactive) const;

    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> updateList_;
    std::vector<Weak<Component>> startQueue_;
    std::vector<PendingRemoval> removals_;
    std::vector<Weak<GameObject>> built_;  // objects of the builds in progress
    int buildDepth_ = 0;
    bool updateListDirty_ = false;

    std::map<std::string, SceneBuilder, std::less<>> scenes_;
    std::string activeScene_;
    std::string pendingScene_;

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    double time_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::uint64_t frameCount_ = 0;
    mutable std::uint64_t objectsWalked_ = 0;
    bool inFrame_ = false;

    RoutineScheduler routines_;
    Random random_;
    Input input_;
    Application application_;
    Localization localization_;
    std::unique_ptr<PreferenceStore> prefs_;
    Renderer renderer_;
    std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
};

template <class T>
T& World::service() {
    std::shared_ptr<void>& slot = services_[std::type_index(typeid(T))];
    if (!slot) {
        if constexpr (std::is_constructible_v<T, World&>) {
            slot = std::make_shared<T>(*this);
        } else {
            slot = std::make_shared<T>();
        }
    }
    return *static_cast<T*>(slot.get());
}

template <class T>
T* World::Instantiate(const Prefab<T>& prefab, GameObject* parent) {
    return InstantiateImpl(prefab, parent, nullptr, nullptr);
}

template <class T>
T* World::Instantiate(const Prefab<T>& prefab, const glm::vec3& position, const glm::quat& rotation,
                      GameObject* parent) {
    return InstantiateImpl(prefab, parent, &position, &rotation);
}

template <class T>
T* World::InstantiateImpl(const Prefab<T>& prefab, GameObject* parent, const glm::vec3* position,
                          const glm::quat* rotation) {
    if (!prefab) return nullptr;
    BeginBuild();
    GameObject& root = CreateObject(prefab.name(), parent);
    T& main = prefab.BuildInto(root);
    if (position) root.transform().SetPosition(*position);
    if (rotation) root.transform().SetRotation(*rotation);
    Weak<T> result(&main);
    EndBuild();
    return result.Get();
}

// In the header, so the visit inlines: the world is walked a few times every frame.
template <class Visit>
void World::Walk(Visit&& visit, bool includeInactive) const {
    std::vector<GameObject*> stack;
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        GameObject* object = stack.back();
        stack.pop_back();
        if (!includeInactive && !object->activeInHierarchy()) continue;
        ++objectsWalked_;
        visit(*object);
        const auto& children = object->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(it->get());
    }
}

template <class T>
T* World::FindObjectOfType(bool includeInactive) const {
    T* found = nullptr;
    Walk([&](GameObject& object) {
        if (found) return;
        for (const auto& component : object.components()) {
            T* match = ComponentAs<T>(component.get());
            if (match && (includeInactive || component->enabled())) {
                found = match;
                return;
            }
        }
    }, includeInactive);
    return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    Walk([&](GameObject& object) {
        for (const auto& component : object.components()) {
            T* match = ComponentAs<T>(component.get());
            if (match && (includeInactive || component->enabled())) found.push_back(match);
        }
    }, includeInactive);
    return found;
}

}  // namespace tf
