#pragma once

#include <array>
#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class GlobalDatas;
class PreferenceStore;
class Toggle;

// The option "Time to look at a miss": how long both cards of a miss stay face up, one toggle
// per choice. Saved in the preference store; the first choice is the game's own half second.
class MissTimeItemUI : public Component {
public:
    static constexpr std::array<float, 3> kChoices{0.5f, 1.5f, 3.0f};  // seconds

    std::vector<Weak<Toggle>> toggles;  // editor, one per choice in order
    Weak<GlobalDatas> globalDatas;

    void Awake() override;
    // The stored choice reaches the settings before the first match.
    void Start() override;
    void OnEnable() override;

    void Choose(std::size_t index);

    // The stored choice; anything but one of the choices (the store is not validated) is the first.
    static std::size_t StoredChoice(PreferenceStore& prefs);

private:
    void ShowChoice(std::size_t index);
};

}  // namespace tf
