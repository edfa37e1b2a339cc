#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/game_object.h"

namespace tf::test {

// A component that writes "<label>.<hook>" to a shared journal for every hook it receives,
// and can run a test's own code from any hook.
class Recorder : public Component {
public:
    Recorder(std::vector<std::string>& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

    std::function<void(Recorder&)> onAwake, onEnable, onStart, onUpdate, onLateUpdate, onDisable, onDestroy, onClick;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }
    void OnPointerClick() override { Note("OnPointerClick", onClick); }

private:
    void Note(const char* hook, const std::function<void(Recorder&)>& hookCode) {
        journal_->push_back(label_ + "." + hook);
        if (hookCode) hookCode(*this);
    }

    std::vector<std::string>* journal_;
    std::string label_;
};

}  // namespace tf::test
