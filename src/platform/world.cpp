/*
 * Carries objects and components through their lifetime, frame by frame. Step runs the phases,
 * which share the list of live components, the queue for Start, the scheduled removals and the
 * clock. Reconcile turns a component's flags into Awake, OnEnable and OnDisable calls, with
 * Activate and Deactivate keeping the lists in line. Those callbacks may create, hide or destroy
 * other objects, so loops around them go by index or over weak references. Scheduled removals and
 * scene loads requested within a frame wait for its last phase.
 */
#include "platform/world.h"

#include <algorithm>
#include <limits>

#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/verify.h"

namespace tf {
namespace {
// Frame times are floats; a due time within this much counts as reached.
constexpr double kTimeTolerance = 1e-5;
}  // namespace

World::World(std::uint64_t seed) : random_(seed), prefs_(PreferenceStore::InMemory()) {}

World::~World() {
    // Weak references to a copy of the roots, because an OnDestroy may remove another root or
    // change the list while this loop runs. Services go last, so those callbacks can still reach
    // them.
    std::vector<Weak<GameObject>> roots;
    for (const auto& root : roots_) roots.emplace_back(root.get());
    for (auto& root : roots) {
        if (GameObject* object = root.Get()) DestroyNow(*object);
    }
    routines_.StopAll();
    services_.clear();
}

// The frame, phase by phase. Nothing else advances the game.
void World::Step(float dt) {
    BeginFrame(dt);
    RunFixedSteps();             // 1. fixed steps owed by the elapsed time
    DeliverInput();              // 2. taps (widgets, then colliders) and keys of this frame
    StartAndUpdate();            // 3. Start of new components, then every Update
    ResumeRoutines();            // 4. routines due this frame (next frame, seconds, conditions)
    LateUpdateAll();             // 5. after all updates
    Render();                    // 6. the backend draws
    ResumeEndOfFrameRoutines();  // 7. routines waiting for the end of the frame
    ProcessRemovals();           // 8. removals due, then a requested scene load
    EndFrame();
}

double World::SecondsUntilDue() const {
    // Components waiting for Start and a requested scene are handled only inside a frame, so the
    // next one is needed at once.
    if (!startQueue_.empty() || !pendingScene_.empty()) return 0.0;
    double due = routines_.SecondsUntilDue(timeScale);
    if (timeScale > 0.0f) {
        for (const PendingRemoval& removal : removals_) {
            // Due times are in game time, so the wait is divided by timeScale: 3 game seconds at a
            // scale of 0.5 are 6 real ones. At a scale of 0 the game clock stands still and no
            // timed removal comes nearer.
            if (removal.object) due = std::min(due, std::max(0.0, (removal.dueTime - time_) / timeScale));
        }
    }
    for (const Component* component : updateList_) {
        if (due <= 0.0) break;
        if (component && component->started_) due = std::min(due, std::max(0.0, component->SecondsUntilDue()));
    }
    return due;
}

void World::BeginFrame(float dt) {
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    deltaTime_ = dt * timeScale;
    time_ += deltaTime_;
    // Must follow the updates of the frame count and time, so that routines measure their waits
    // against this frame's clock.
    routines_.SetClock(frameCount_, time_);
    input_.BeginFrame();
}

void World::RunFixedSteps() {
    fixedAccumulator_ += deltaTime_;
    // What is left over carries into the next frame: from 0.05 s, two steps of 0.02 run and 0.01
    // stays. The tolerance lets a step run when rounding leaves the sum a hair short; the
    // remainder may then be slightly negative, which the next frame makes up.
    while (fixedAccumulator_ + kTimeTolerance >= kFixedDeltaTime) {
        fixedAccumulator_ -= kFixedDeltaTime;
        routines_.ResumeFixedStep();
    }
}

void World::DeliverInput() { input_.DeliverTaps(); }

void World::StartAndUpdate() {
    // Components shown by a Start still start in this frame.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        // Taken out of the queue before Start is called, since Start may append to the queue and
        // move its storage.
        Component* component = startQueue_[i].Get();
        if (!component) continue;
        component->queuedForStart_ = false;
        // A component hidden before its Start is dropped here. As its queued flag is already
        // cleared, Activate queues it again when it is next shown.
        if (!component->live_ || component->started_) continue;
        component->started_ = true;
        component->Start();
    }
    startQueue_.clear();
    // Components shown from here on wait for the next frame's Start.
    for (std::size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Component* component = updateList_[i];
        // Slots are read afresh each time: one hidden by an earlier Update is null by now. One
        // shown during the loop sits past `n`, and the list cannot shrink before EndFrame.
        if (component && component->started_) component->Update();
    }
}

void World::ResumeRoutines() { routines_.ResumeFrameWaits(); }

void World::LateUpdateAll() {
    for (std::size_t i = 0, n = updateList_.size(); i < n; ++i) {
        Component* component = updateList_[i];
        if (component && component->started_) component->LateUpdate();
    }
}

void World::Render() {
    if (renderer_) renderer_(*this);
}

void World::ResumeEndOfFrameRoutines() { routines_.ResumeEndOfFrame(); }

void World::ProcessRemovals() {
    // Removals scheduled while removing (by an OnDestroy) are handled in the same pass.
    for (std::size_t i = 0; i < removals_.size(); ++i) {
        if (removals_[i].dueTime > time_ + kTimeTolerance) continue;
        GameObject* object = removals_[i].object.Get();
        Component* component = removals_[i].component.Get();
        // Marks the entry as handled before any callback runs; the entry itself stays until the
        // loop is over, so the indices hold. A real due time is never minus infinity.
        removals_[i].dueTime = -std::numeric_limits<double>::infinity();
        if (component) {
            DestroyNow(*component);
        } else if (object) {
            DestroyNow(*object);
        }
    }
    std::erase_if(removals_, [](const PendingRemoval& removal) {
        return removal.dueTime == -std::numeric_limits<double>::infinity() || !removal.object;
    });
    // After the removals, when no phase is still looping over the objects that the load will
    // destroy.
    if (!pendingScene_.empty()) ApplySceneLoad();
}

void World::EndFrame() {
    input_.EndFrame();
    // No loop over the update list is running at this point, so its slots may move.
    CompactUpdateList();
    routines_.Compact();
    inFrame_ = false;
}

GameObject& World::CreateObject(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& created = *object;
    created.parent_ = parent;
    (parent ? parent->children_ : roots_).push_back(std::move(object));
    created.RefreshHierarchyFlags();
    if (buildDepth_ > 0) {
        // Holds back the components' Awake until the outermost EndBuild, which finds the object
        // through `built_`.
        created.pendingActivation_ = true;
        built_.emplace_back(&created);
    }
    return created;
}

void World::Destroy(GameObject* object, float delay) {
    if (!object) return;
    // Only scheduled here; ProcessRemovals does the work. The delay is game time and a negative
    // one counts as 0: at time 10 with a delay of 2.5, the object goes in the first frame that
    // reaches 12.5.
    removals_.push_back({Weak<GameObject>(object), time_ + std::max(0.0f, delay), {}});
}

void World::DestroyChildren(GameObject& parent) {
    // Last first: each then leaves from the end of its siblings, with nothing to shift.
    const auto& children = parent.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) Destroy(it->get());
}

void World::Destroy(Component* component) {
    if (!component) return;
    removals_.push_back({Weak<GameObject>(&component->gameObject()), time_, Weak<Component>(component)});
}

void World::DestroyNow(Component& component) {
    GameObject& object = component.gameObject();
    if (object.destroying_) return;
    // Hidden first, so that its routines stop and OnDisable comes before OnDestroy. A component
    // that never woke gets no OnDestroy.
    Deactivate(component);
    if (component.awoken_) component.OnDestroy();
    auto& components = object.components_;
    // Looked up only after the callbacks, which may have changed the object's component list.
    auto it = std::find_if(components.begin(), components.end(), [&](const auto& c) { return c.get() == &component; });
    if (it == components.end()) return;
    // Moved out first, so the destructor runs on return, when the list is already consistent.
    std::unique_ptr<Component> doomed = std::move(*it);
    components.erase(it);
}

void World::DestroyImmediate(GameObject* object) {
    if (object) DestroyNow(*object);
}

void World::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    // The mark goes on the root because ApplySceneLoad checks roots only; the whole tree above and
    // beside `object` therefore survives too.
    root->persistent_ = true;
}

void World::DestroyNow(GameObject& object) {
    if (object.destroying_) return;
    std::vector<Weak<GameObject>> all;
    object.Collect(all);
    // The whole subtree is marked before any callback, so a nested DestroyNow on one of these
    // objects returns at once and Reconcile no longer wakes or shows their components.
    for (auto& weak : all) weak->destroying_ = true;
    // Two passes: every component in the subtree is disabled before the first OnDestroy runs. The
    // weak reference and the size are tested again each round, as a callback may change either.
    for (auto& weak : all) {
        for (std::size_t i = 0; weak && i < weak->components_.size(); ++i) Deactivate(*weak->components_[i]);
    }
    for (auto& weak : all) {
        for (std::size_t i = 0; weak && i < weak->components_.size(); ++i) {
            Component& component = *weak->components_[i];
            if (component.awoken_) component.OnDestroy();
        }
    }
    // The object may have been moved by a callback: take it from wherever it is now.
    auto& siblings = object.Siblings();
    // Searched from the end, where a list being emptied last first finds it at once.
    const auto last = std::find_if(siblings.rbegin(), siblings.rend(), [&](const auto& s) { return s.get() == &object; });
    if (!TF_VERIFY(last != siblings.rend(), "a removed object must sit among its parent's children: re-parent only through SetParent")) return;
    // Turns the reverse iterator into a forward one to the same element. With the object last of
    // four, `last.base()` is the end, and stepping on once before base() gives index 3.
    const auto it = std::next(last).base();
    std::unique_ptr<GameObject> doomed = std::move(*it);
    siblings.erase(it);
}

void World::BeginBuild() { ++buildDepth_; }

// Templates and scenes wake up only once complete, so that every field is set before Awake.
void World::EndBuild() {
    // Builds nest: a template instantiated by a scene builder takes the depth from 1 to 2 and
    // back, and only the scene's own EndBuild wakes anything. Each BeginBuild needs its EndBuild.
    if (--buildDepth_ > 0) return;
    // Emptied before anything wakes, because an Awake may run a build of its own that fills and
    // finishes this same list.
    std::vector<Weak<GameObject>> built = std::move(built_);
    built_.clear();
    for (auto& weak : built) {
        // Cleared for all objects before the first Awake, so an Awake that shows another object of
        // the build is not ignored.
        if (weak) weak->pendingActivation_ = false;
    }
    for (auto& weak : built) {
        if (GameObject* object = weak.Get()) ReconcileObject(*object);
    }
}

void World::Reconcile(Component& component) {
    GameObject& object = *component.gameObject_;
    if (object.pendingActivation_ || object.destroying_) return;
    // Awake needs an active object but not an enabled component. The flag is set before the call,
    // so a nested Reconcile cannot wake it twice.
    if (object.activeInHierarchy_ && !component.awoken_) {
        component.awoken_ = true;
        component.Awake();
    }
    // Worked out after Awake, which may have disabled the component or hidden or removed its
    // object.
    const bool shouldLive = object.activeInHierarchy_ && component.enabled_ && !object.destroying_;
    if (shouldLive && !component.live_) {
        Activate(component);
    } else if (!shouldLive && component.live_) {
        Deactivate(component);
    }
}

void World::ReconcileObject(GameObject& object) {
    Weak<GameObject> alive(&object);
    for (std::size_t i = 0; alive && i < object.components_.size(); ++i) Reconcile(*object.components_[i]);
}

void World::ApplyActivation(GameObject& root) {
    std::vector<Weak<GameObject>> subtree;
    root.Collect(subtree);
    for (auto& weak : subtree) {
        if (GameObject* object = weak.Get()) ReconcileObject(*object);
    }
}

void World::Activate(Component& component) {
    component.live_ = true;
    component.updateSlot_ = static_cast<std::int32_t>(updateList_.size());
    updateList_.push_back(&component);
    // Start runs once in a component's life, and the queued flag prevents a second entry when it
    // is hidden and shown again before its Start.
    if (!component.started_ && !component.queuedForStart_) {
        component.queuedForStart_ = true;
        startQueue_.emplace_back(&component);
    }
    component.OnEnable();
}

void World::Deactivate(Component& component) {
    if (!component.live_) return;
    component.live_ = false;
    // Emptied rather than erased, so that loops in progress and the other components' slots keep
    // their indices.
    updateList_[component.updateSlot_] = nullptr;
    component.updateSlot_ = -1;
    updateListDirty_ = true;
    routines_.StopAllOwnedBy(&component);
    component.OnDisable();
}

void World::CompactUpdateList() {
    if (!updateListDirty_) return;
    std::erase(updateList_, nullptr);
    // Erasing keeps the order but shifts what follows: from A, null, C, the slot of C goes from 2
    // to 1. Deactivate would clear the wrong entry if this were not renumbered.
    for (std::size_t i = 0; i < updateList_.size(); ++i) updateList_[i]->updateSlot_ = static_cast<std::int32_t>(i);
    updateListDirty_ = false;
}

void World::RegisterScene(std::string name, SceneBuilder builder) { scenes_[std::move(name)] = std::move(builder); }

bool World::LoadScene(std::string_view name) {
    if (scenes_.find(name) == scenes_.end()) {
        Log::Error("no scene named \"" + std::string(name) + "\" is registered");
        return false;
    }
    // Known to be registered from here on, which ApplySceneLoad relies on when it looks the name
    // up. A later request in the same frame replaces this one.
    pendingScene_ = std::string(name);
    if (!inFrame_) ApplySceneLoad();
    return true;
}

void World::ApplySceneLoad() {
    // Cleared before any callback, so a LoadScene made during a load at the end of a frame is kept
    // for the end of the next one.
    const std::string name = std::exchange(pendingScene_, {});
    std::vector<Weak<GameObject>> leaving;
    for (const auto& root : roots_) {
        if (!root->persistent_) leaving.emplace_back(root.get());
    }
    for (auto& weak : leaving) {
        if (GameObject* object = weak.Get()) DestroyNow(*object);
    }
    // Set before building, so the builder and the Awakes that follow it already see the new
    // scene's name.
    activeScene_ = name;
    BeginBuild();
    scenes_.find(name)->second(*this);
    EndBuild();
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    Walk([&](GameObject& object) {
        if (object.tag == tag) found.push_back(&object);
    }, false);
    return found;
}

GameObject* World::Find(std::string_view path) const { return GameObject::FindPath(roots_, path); }

PreferenceStore& World::prefs() { return *prefs_; }

void World::SetPreferenceStore(std::unique_ptr<PreferenceStore> store) {
    // A null store falls back to one in memory, so prefs() always has something to return.
    prefs_ = store ? std::move(store) : PreferenceStore::InMemory();
}

}  // namespace tf
