#include "progression/score_manager.h"

#include <algorithm>

#include "data/preference_keys.h"
#include "platform/preference_store.h"
#include "platform/world.h"

namespace tf {

int ScoreManager::GetPersonnalHighScore(int scoreID) const { return world().prefs().GetInt(KeyOf(scoreID), 0); }

std::string ScoreManager::GetPersonnalHighScoreToString(int scoreID) const {
    return std::to_string(GetPersonnalHighScore(scoreID));
}

// The stored score is read again: another panel may have recorded a better one since the
// caller looked, and a new best is saved at once so a crash cannot lose it.
void ScoreManager::TryScore(int valueToTry, int /*scoreToTry*/, int scoreID) {
    if (scoreID >= 0) KeepBest(scoreID, valueToTry);
}

void ScoreManager::RecordScore(int score, int scoreID) {
    if (scoreID >= 0) lastRecord_ = {scoreID, KeepBest(scoreID, score)};
}

int ScoreManager::GetHighScoreBeforeRecord(int scoreID) const {
    return scoreID == lastRecord_.scoreID ? lastRecord_.bestBefore : GetPersonnalHighScore(scoreID);
}

void ScoreManager::ResetPersonnalHighScore(int scoreID) {
    lastRecord_ = {};
    if (scoreID >= 0) {
        WriteAndSave(scoreID, 0);
        return;
    }
    for (std::size_t i = 0; i < highScoreCollection.size(); ++i) WriteAndSave(static_cast<int>(i), 0);
}

std::string ScoreManager::KeyOf(int scoreID) const { return prefs::PersonalHighScoreKey(scoreID); }

// Measured against the file, not this run's reading of it: another copy of the game may have
// kept a better score since. Returns the best the score was measured against.
int ScoreManager::KeepBest(int scoreID, int score) {
    PreferenceStore& store = world().prefs();
    // A score of 0 beats no pack's best, which reads 0 when none is kept: nothing to write.
    if (score <= 0 && !store.HasKey(KeyOf(scoreID))) return 0;
    std::optional<int> stored;
    store.MergeInt(KeyOf(scoreID), [score](std::optional<int> kept) { return std::max(kept.value_or(0), score); }, &stored);
    const int bestBefore = stored.value_or(0);
    if (score > bestBefore) store.Save();
    return bestBefore;
}

void ScoreManager::WriteAndSave(int scoreID, int value) {
    PreferenceStore& store = world().prefs();
    store.SetInt(KeyOf(scoreID), value);
    store.Save();
}

}  // namespace tf
