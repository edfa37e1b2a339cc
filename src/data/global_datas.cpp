#include "data/global_datas.h"

#include "data/preference_keys.h"
#include "data/versus_options.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/world.h"

namespace tf {

// A scene loaded again brings its own copy: the first one stays, with the options chosen so far.
void GlobalDatas::Awake() {
    if (world().FindGameObjectsWithTag(kTag).size() >= 2) world().Destroy(&gameObject());
    world().DontDestroyOnLoad(gameObject());
    for (int i = 0; i < kNamedPlayers; ++i) playerNames[static_cast<std::size_t>(i)] = StoredPlayerName(world().prefs(), i);
}

// Written only when it changes, so a field left as it was costs no write.
void GlobalDatas::SetPlayerName(int index, std::string_view typed) {
    if (index < 0 || index >= kNamedPlayers) return;
    std::string name = CleanPlayerName(typed);
    std::string& kept = playerNames[static_cast<std::size_t>(index)];
    if (name == kept) return;
    kept = std::move(name);
    world().prefs().SetString(prefs::PlayerNameKey(index), kept);
}

// The last listing of the chosen pack wins; a pack that is not listed gives 0.
int GlobalDatas::GetCurrentCardCollection() const {
    int index = 0;
    for (std::size_t i = 0; i < playableCardCollection.size(); ++i) {
        if (cardCollection && playableCardCollection[i] == cardCollection) index = static_cast<int>(i);
    }
    return index;
}

std::string GlobalDatas::GetCurrentCardCollectionName() const {
    const int index = GetCurrentCardCollection();
    // An empty list also yields index 0, so this check has to come before the subscript.
    if (playableCardCollection.empty()) return {};
    return world().localization().GetLocalizedString(playableCardCollection[index]->localIdentification);
}

void GlobalDatas::SetCurrentCardCollection(int ID) {
    if (ID < 0 || ID >= static_cast<int>(playableCardCollection.size())) {
        Log::Error("pack index " + std::to_string(ID) + " is not in the playable packs; the choice is kept");
        return;
    }
    cardCollection = playableCardCollection[ID];
}

int GlobalDatas::GetCardCountOfCurrentCollectionDifficulty() const { return PairsForDifficulty(difficulty); }

void GlobalDatas::SetDisplayTime(int value) {
    // The value is a choice number, not seconds: 2 gives 3 seconds, and 1 or an unknown number
    // gives 1 second.
    switch (value) {
        case 0: displayTimeAtBegin = 0.0f; break;
        case 2: displayTimeAtBegin = 3.0f; break;
        default: displayTimeAtBegin = 1.0f; break;
    }
}

bool GlobalDatas::GetAppAlreadyLaunched() {
    alreadyLaunched = world().prefs().GetInt(prefs::kAlreadyLaunched, 0);
    return alreadyLaunched != 0;
}

void GlobalDatas::ConfirmAppAlreadyLaunched() { world().prefs().SetInt(prefs::kAlreadyLaunched, 1); }

void GlobalDatas::CopyLevelOptions(const LevelData& level) {
    difficulty = level.difficulty;
    displayCardMode = level.displayCardMode;
    displayTimeAtBegin = level.displayTimeAtBegin;
    pairMode = level.pairMode;
}

}  // namespace tf
