#pragma once

#include "platform/component.h"
#include "platform/object.h"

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
    Weak<Toggle> toggle1;              // editor
    Weak<Toggle> toggle2;              // editor
    Weak<Animator> textOptionAnimator;  // editor
    Weak<Dropdown> dropdown;           // editor; the word language, group 1 only
    Weak<GlobalDatas> globalDatas;
    Weak<GameManager> gManager;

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
    static void Switch(const Weak<Toggle>& on, const Weak<Toggle>& off);
    void PlayClick();
    void PlayOption(const char* state);
    void FoldOptionIfShown();
    void FoldOptionIfUnfolded();
    void ShowWordLangage();
};

// The change handlers the menu scene binds to the pair's toggles for its group.
void BindShortToggleHandlers(ShortToggle& shortToggle);

}  // namespace tf
