/*
 * Maps a pair of toggles to one of three settings, chosen by toggleGroupID. On showing, the stored
 * setting decides which toggle is on and whether the dependent option is unfolded. In the other
 * direction, the toggles' handlers write the setting, play a click and move the same option. The
 * handlers have to be bound once through BindShortToggleHandlers before the toggles can write
 * anything.
 */
#include "menus/short_toggle.h"

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {

void ShortToggle::Awake() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    gManager = world().FindObjectOfType<GameManager>(true);
}

void ShortToggle::OnEnable() {
    // The Show methods below use globalDatas without checking it, so this test has to stay ahead
    // of them.
    if (!globalDatas) return;
    switch (toggleGroupID) {
        case 0: ShowPlayerNumber(); break;
        case 1: ShowPairMode(); break;
        case 2: ShowDisplayCardMode(); break;
        default: break;
    }
}

void ShortToggle::ToggleValue_Solo(bool value) {
    // When the pair swaps, the toggle turning off is ignored and the one turning on stores the
    // value, so the setting is written by one handler only.
    if (!value || !globalDatas) return;
    PlayClick();
    globalDatas->playerNumber = 1;
}

void ShortToggle::ToggleValue_Duo(bool value) {
    if (!value || !globalDatas) return;
    PlayClick();
    globalDatas->playerNumber = 2;
}

void ShortToggle::ToggleValue_Image(bool value) {
    if (!value || !globalDatas) return;
    PlayClick();
    globalDatas->pairMode = ImageToImage_Default;
    FoldOptionIfShown();
}

void ShortToggle::ToggleValue_Text(bool value) {
    if (!value || !globalDatas) return;
    PlayClick();
    globalDatas->pairMode = ImageToText;
    PlayOption("Show");
    // Brings the dropdown in line with the stored word language as the option unfolds.
    ShowWordLangage();
}

void ShortToggle::ToggleValue_Hide(bool value) {
    if (!value || !globalDatas) return;
    PlayClick();
    globalDatas->displayCardMode = Hide_Default;
    // In this group it is the hidden-cards choice that has the dependent option, so the first
    // toggle unfolds it, unlike in the pair mode group.
    PlayOption("Show");
}

void ShortToggle::ToggleValue_Show(bool value) {
    if (!value || !globalDatas) return;
    PlayClick();
    globalDatas->displayCardMode = Visible;
    FoldOptionIfShown();
}

// A value outside the pair leaves both toggles as they are.
void ShortToggle::ShowPlayerNumber() {
    if (globalDatas->playerNumber == 2) Switch(toggle2, toggle1);
    else if (globalDatas->playerNumber == 1) Switch(toggle1, toggle2);
}

void ShortToggle::ShowPairMode() {
    if (globalDatas->pairMode == ImageToText) {
        Switch(toggle2, toggle1);
        PlayOption("Show");
        ShowWordLangage();
    } else if (globalDatas->pairMode == ImageToImage_Default) {
        Switch(toggle1, toggle2);
        // Opening the row tests the option's scale, whereas a tap tests the animator's state.
        FoldOptionIfUnfolded();
    }
}

void ShortToggle::ShowDisplayCardMode() {
    if (globalDatas->displayCardMode == Visible) {
        Switch(toggle2, toggle1);
        FoldOptionIfUnfolded();
    } else if (globalDatas->displayCardMode == Hide_Default) {
        Switch(toggle1, toggle2);
        PlayOption("Show");
    }
}

void ShortToggle::Switch(const Weak<Toggle>& on, const Weak<Toggle>& off) {
    // If these calls reach the bound handlers, only the one for `on` acts, and it stores the value
    // the setting already holds.
    if (Toggle* toggle = on.Get()) toggle->SetIsOn(true);
    if (Toggle* toggle = off.Get()) toggle->SetIsOn(false);
}

void ShortToggle::PlayClick() {
    // Takes a draw from the world's random source, the one the card previews also draw from.
    if (GameManager* manager = gManager.Get()) manager->PlaySE(manager->btnClip, world().random().Range(0.9f, 1.1f));
}

void ShortToggle::PlayOption(const char* state) {
    if (Animator* animator = textOptionAnimator.Get()) animator->Play(state);
}

void ShortToggle::FoldOptionIfShown() {
    Animator* animator = textOptionAnimator.Get();
    // An option in any state other than "Show" is left alone, so choosing this value again does
    // not replay the folding.
    if (animator && animator->IsInState("Show")) animator->Play("Hide");
}

// The option's own scale tells whether it is still unfolded, whatever state it stands in.
void ShortToggle::FoldOptionIfUnfolded() {
    Animator* animator = textOptionAnimator.Get();
    // A vertical scale of 1.0 is folded away; one of 0.05 counts as folded already and nothing
    // plays.
    if (animator && animator->transform().localScale.y >= kFoldedScale) animator->Play("Hide");
}

// The dropdown mirrors the setting; its own change handler is what writes the setting.
void ShortToggle::ShowWordLangage() {
    if (Dropdown* widget = dropdown.Get()) widget->SetValueWithoutNotify(static_cast<int>(globalDatas->wordLangage));
}

namespace {

using Handler = void (ShortToggle::*)(bool);

void Bind(ShortToggle& shortToggle, const Weak<Toggle>& widget, Handler handler) {
    Toggle* toggle = widget.Get();
    if (!toggle) return;
    // The weak reference lets the toggle outlive the component: a later change then does nothing.
    // Nothing here removes the listener, so binding twice would run the handler twice per change.
    toggle->onValueChanged.AddListener([self = Weak<ShortToggle>(&shortToggle), handler](bool value) {
        if (self) (self.Get()->*handler)(value);
    });
}

}  // namespace

void BindShortToggleHandlers(ShortToggle& shortToggle) {
    // Rows follow toggleGroupID, columns are toggle1 and toggle2. The columns must agree with the
    // Show methods: in group 2, toggle1 stands for Hide_Default in both places.
    static constexpr Handler kHandlers[3][2] = {
        {&ShortToggle::ToggleValue_Solo, &ShortToggle::ToggleValue_Duo},
        {&ShortToggle::ToggleValue_Image, &ShortToggle::ToggleValue_Text},
        {&ShortToggle::ToggleValue_Hide, &ShortToggle::ToggleValue_Show},
    };
    const int group = shortToggle.toggleGroupID;
    // Guards the table index; OnEnable ignores the same groups.
    if (group < 0 || group > 2) return;
    Bind(shortToggle, shortToggle.toggle1, kHandlers[group][0]);
    Bind(shortToggle, shortToggle.toggle2, kHandlers[group][1]);
}

}  // namespace tf
