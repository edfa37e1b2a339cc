#include "progression/story_manager.h"

#include <algorithm>

#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "platform/input.h"
#include "platform/preference_store.h"
#include "platform/world.h"

namespace tf {

void StoryManager::Start() { ReadProgress(); }

void StoryManager::ReadProgress() {
    PreferenceStore& store = world().prefs();
    // Level one is always open: a negative stored index would lock the whole story.
    currentLevelID = std::max(store.GetInt(prefs::kLevelID, 0), 0);
    startList = GetIntArray(store, prefs::kLevelStars, prefs::kDefaultLevelStar, prefs::kLevelStarsLength);
}

// A hidden chord for testers: O and P pressed in the same frame offer to wipe the story.
void StoryManager::Update() {
    const Input& input = world().input();
    if (!input.GetKeyDown(KeyFromChar('o')) || !input.GetKeyDown(KeyFromChar('p'))) return;
    if (askToResetProgression) askToResetProgression();
}

void StoryManager::SetCurrentLevelID(int levelID) {
    currentLevelID = levelID;
    world().prefs().SetInt(prefs::kLevelID, levelID);
}

// A star array shorter than the level (a damaged record reads as empty) grows with empty
// entries; an index no level could have is ignored rather than allowed to exhaust memory.
void StoryManager::SetStarToLevelID(int levelID, int starAmount) {
    if (levelID < 0 || levelID >= MaxStarEntries()) return;
    if (levelID >= static_cast<int>(startList.size())) startList.resize(levelID + 1, prefs::kDefaultLevelStar);
    startList[levelID] = starAmount;
    SetIntArray(world().prefs(), prefs::kLevelStars, startList);
}

void StoryManager::RecordWin(int levelID) {
    if (levelID < 0 || levelID >= MaxStarEntries()) return;
    PreferenceStore& store = world().prefs();
    store.MergeInt(prefs::kLevelID, [levelID](std::optional<int> stored) { return std::max(stored.value_or(0), levelID + 1); });
    MergeIntArray(store, prefs::kLevelStars, prefs::kDefaultLevelStar, prefs::kLevelStarsLength,
                  [levelID](std::vector<std::int32_t> stars) {
                      if (levelID >= static_cast<int>(stars.size())) stars.resize(levelID + 1, prefs::kDefaultLevelStar);
                      stars[levelID] = std::max(stars[levelID], 3);
                      return stars;
                  });
    currentLevelID = std::max(store.GetInt(prefs::kLevelID, 0), 0);
    startList = GetIntArray(store, prefs::kLevelStars, prefs::kDefaultLevelStar, prefs::kLevelStarsLength);
}

void StoryManager::ResetProgression() {
    SetCurrentLevelID(0);
    for (std::size_t i = 0; i < startList.size(); ++i) SetStarToLevelID(static_cast<int>(i), 0);
}

std::int32_t StoryManager::GetStars(int levelID) const {
    if (levelID < 0 || levelID >= static_cast<int>(startList.size())) return prefs::kDefaultLevelStar;
    return startList[levelID];
}

int StoryManager::MaxStarEntries() const {
    return std::max({prefs::kLevelStarsLength, static_cast<int>(levelList.size()), static_cast<int>(startList.size())});
}

}  // namespace tf
