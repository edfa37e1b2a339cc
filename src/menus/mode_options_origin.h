#pragma once

#include <map>

#include "data/card_data.h"
#include "data/enums.h"
#include "data/game_enums.h"
#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class CustomGamePanelByType;
class GameManager;
class GameObject;
class GlobalDatas;

// The options a screen's rows write into the settings, kept apart for that screen.
struct ChosenOptions {
    int playerNumber = 1;
    const CardCollection* cardCollection = nullptr;
    DifficultyName difficulty = Normal_Default;
    DisplayCard displayCardMode = Hide_Default;
    float displayTimeAtBegin = 1.0f;  // seconds
    PairMode pairMode = ImageToImage_Default;
    Langage wordLangage = English;
    bool wordsFollowInterface = true;  // the word language was the interface language
    bool noErrorMode = false;
};

// Remembers which match the options screen was opened for and from which screen, so a match
// played from it comes back to it as the player left it, and its way back leads where the
// player came from. A quick game comes back with its type cleared, as quitting it leaves it.
// The custom and versus screens each keep the player's own choices: a story level or a drawn
// match writes its options into the same settings, and must not change what those screens show.
class ModeOptionsOrigin : public Component {
public:
    E_GAME_TYPE openedFor = None;
    Weak<GameObject> openedFrom;
    Weak<GameManager> gameManager;
    Weak<GlobalDatas> globalDatas;
    Weak<CustomGamePanelByType> rows;  // on the same object, before this component
    ChosenOptions defaults;            // what a screen shows before the player chose anything

    // Runs after the rows have followed the controller's type, which a match may have changed.
    void OnEnable() override;
    // The screen goes away (back, or a match starts): what it shows is the player's choice.
    void OnDisable() override;

    // Takes the settings as they are now (before any match) as what every screen starts from.
    void KeepDefaults();
    // Puts the screen's last choices back into the settings before its rows show them.
    void Open(E_GAME_TYPE type, GameObject& from);
    // Hides the screen and shows the one it was opened from.
    void GoBack();

private:
    // The screen's last choices, or the defaults before the player chose anything there.
    const ChosenOptions& ChosenFor(E_GAME_TYPE type) const;
    Langage InterfaceLangage();
    std::map<E_GAME_TYPE, ChosenOptions> chosen_;
};

}  // namespace tf
