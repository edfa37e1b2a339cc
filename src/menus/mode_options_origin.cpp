/*
 * Swaps the options of the custom and versus screens in and out of the one shared settings object.
 * Open loads a screen's kept options, or the defaults, into the settings; OnDisable captures them
 * again when the screen hides. Open has to run before the screen is enabled, because OnEnable
 * takes the match type and the visible rows from openedFor.
 */
#include "menus/mode_options_origin.h"

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/custom_game_panel_by_type.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {
namespace {

bool KeepsChoices(E_GAME_TYPE type) { return type == CustomGame || type == VersusGame; }

ChosenOptions Capture(const GlobalDatas& datas, Langage interfaceLangage) {
    ChosenOptions options;
    options.playerNumber = datas.playerNumber;
    options.cardCollection = datas.cardCollection;
    options.difficulty = datas.difficulty;
    options.displayCardMode = datas.displayCardMode;
    options.displayTimeAtBegin = datas.displayTimeAtBegin;
    options.pairMode = datas.pairMode;
    options.wordLangage = datas.wordLangage;
    // Inferred by comparison: English words under an English interface count as following, so
    // after a switch to Spanish, Apply gives Spanish words.
    options.wordsFollowInterface = datas.wordLangage == interfaceLangage;
    options.noErrorMode = datas.noErrorMode;
    return options;
}

// Two players at one device are always two; words that followed the interface follow it still.
void Apply(const ChosenOptions& options, E_GAME_TYPE type, Langage interfaceLangage, GlobalDatas& datas) {
    if (type == CustomGame) datas.playerNumber = options.playerNumber;
    // With no collection captured, the one already in the settings stays.
    if (options.cardCollection) datas.cardCollection = options.cardCollection;
    datas.difficulty = options.difficulty;
    datas.displayCardMode = options.displayCardMode;
    datas.displayTimeAtBegin = options.displayTimeAtBegin;
    datas.pairMode = options.pairMode;
    datas.wordLangage = options.wordsFollowInterface ? interfaceLangage : options.wordLangage;
}

}  // namespace

// A custom game for two is played as a versus match: the screen is still the custom game's.
void ModeOptionsOrigin::OnEnable() {
    GameManager* manager = gameManager.Get();
    if (!manager || openedFor == None) return;
    // A short game leaves the controller's type alone, yet its rows are still shown below.
    if (openedFor != ShortGame) manager->e_GAME_TYPE = openedFor;
    if (CustomGamePanelByType* panel = rows.Get()) panel->ShowItemsOf(openedFor);
}

void ModeOptionsOrigin::OnDisable() {
    const GlobalDatas* datas = globalDatas.Get();
    // Other types are not captured, so their screens never overwrite a kept choice.
    if (datas && KeepsChoices(openedFor)) chosen_[openedFor] = Capture(*datas, InterfaceLangage());
}

void ModeOptionsOrigin::KeepDefaults() {
    // Passing the word language as the interface language makes the comparison in Capture true, so
    // the defaults always follow the interface.
    if (const GlobalDatas* datas = globalDatas.Get()) defaults = Capture(*datas, datas->wordLangage);
}

void ModeOptionsOrigin::Open(E_GAME_TYPE type, GameObject& from) {
    openedFor = type;
    openedFrom = &from;
    GlobalDatas* datas = globalDatas.Get();
    if (!datas || !KeepsChoices(type)) return;
    // Apply leaves noErrorMode out; it is set separately below, from the custom game's choices for
    // both types.
    Apply(ChosenFor(type), type, InterfaceLangage(), *datas);
    // The friend's screen has no extreme row: two players play as the custom game was last set.
    datas->noErrorMode = ChosenFor(CustomGame).noErrorMode;
}

void ModeOptionsOrigin::GoBack() {
    gameObject().SetActive(false);
    // If the earlier screen no longer exists, this one still hides and nothing replaces it.
    if (GameObject* from = openedFrom.Get()) from->SetActive(true);
}

const ChosenOptions& ModeOptionsOrigin::ChosenFor(E_GAME_TYPE type) const {
    const auto found = chosen_.find(type);
    // Returns a reference to the map entry or to the defaults, so a later capture changes what it
    // refers to.
    return found != chosen_.end() ? found->second : defaults;
}

Langage ModeOptionsOrigin::InterfaceLangage() {
    const int index = world().localization().SelectedLocaleIndex();
    // Checked before the cast, so a locale index outside English to Spanish reads as English.
    return index >= English && index <= Spanish ? static_cast<Langage>(index) : English;
}

}  // namespace tf
