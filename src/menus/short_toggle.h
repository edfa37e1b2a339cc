#pragma once

#include "platform/component.h"

namespace tf {

class Animator;
class Dropdown;
class GameManager;
class GlobalDatas;
class Toggle;

// A pair of exclusive toggles for one two-valued option of the next match, with a dependent
// option that an animation unfolds ("Show") and folds away ("Hide").
class ShortToggle : public Component {
public:
    static constexpr float kFoldedScale = 0.1f;  // a folded option's vertical scale stays below it

    int toggleGroupID = 0;  // 0 number of players, 1 pair mode, 2 card display
    Toggle* toggle1 = nullptr;              // editor
    Toggle* toggle2 = nullptr;              // editor
    Animator* textOptionAnimator = nullptr;  // editor
    Dropdown* dropdown = nullptr;           // editor; the word language, group 1 only
    GlobalDatas* globalDatas = nullptr;
    GameManager* gManager = nullptr;

    void Awake() override;
    void OnEnable() override;

    // Change handlers of the toggles; each acts only when its toggle turns on.
    void ToggleValue_Solo(bool value);
    void ToggleValue_Duo(bool value);
    void ToggleValue_Image(bool value);
    void ToggleValue_Text(bool value);
    void ToggleValue_Hide(bool value);
    void ToggleValue_Show(bool value);

private:
    void ShowPlayerNumber();
    void ShowPairMode();
    void ShowDisplayCardMode();
    // Turns `on` on, then `off` off, as a player's taps would.
    static void Switch(Toggle* on, Toggle* off);
    void PlayClick();
    void PlayOption(const char* state);
    void FoldOptionIfShown();
    void FoldOptionIfUnfolded();
    void ShowWordLangage();
};

// The change handlers the menu scene binds to the pair's toggles for its group.
void BindShortToggleHandlers(ShortToggle& shortToggle);

}  // namespace tf
