#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "data/card_data.h"
#include "platform/component.h"

namespace tf {

// The story's progress: the furthest level reached and the stars of every level, both kept
// in the preferences and written again at every change.
class StoryManager : public Component {
public:
    std::vector<const LevelData*> levelList;  // authored levels in play order; owned by the content
    std::int32_t currentLevelID = -1;         // furthest level index reached; -1 until Start
    std::vector<std::int32_t> startList;      // stars by level index
    // The reset chord asks through this (the scene's question dialog) and resets only on yes;
    // with nothing to ask it wipes nothing.
    std::function<void()> askToResetProgression;

    void Start() override;
    void Update() override;

    // Reads the progress as the store holds it now: another copy of the game may have kept more.
    void ReadProgress();

    void SetCurrentLevelID(int levelID);
    void SetStarToLevelID(int levelID, int starAmount);
    void ResetProgression();
    // A won level: the next one opens and the level gets 3 stars, merged with the progress the
    // file holds now, so a win never lowers what another copy of the game stored.
    void RecordWin(int levelID);

    // Stars of a level; a level the stored array has no entry for (a damaged record) has none.
    std::int32_t GetStars(int levelID) const;

private:
    int MaxStarEntries() const;
};

}  // namespace tf
