#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/component.h"

namespace tf {

// One personal high score per playable pack, kept in the preferences under the pack's index.
class ScoreManager : public Component {
public:
    std::vector<std::int32_t> highScoreCollection;  // only its length counts: the packs a full reset clears

    int GetPersonnalHighScore(int scoreID) const;
    std::string GetPersonnalHighScoreToString(int scoreID) const;
    // Records `valueToTry` for the pack when it beats the score stored now; `scoreToTry` is the
    // caller's earlier reading and is not trusted.
    void TryScore(int valueToTry, int scoreToTry, int scoreID);
    // Keeps a finished score as soon as the match ends when it beats the stored one; the results
    // then count up to what is already kept.
    void RecordScore(int score, int scoreID);
    // The best that the last recorded score of this pack was measured against, which the results
    // show and count past; the stored best for a pack with no score recorded in this run.
    int GetHighScoreBeforeRecord(int scoreID) const;
    // A negative `scoreID` resets every pack of `highScoreCollection`.
    void ResetPersonnalHighScore(int scoreID);

private:
    std::string KeyOf(int scoreID) const;
    int KeepBest(int scoreID, int score);
    void WriteAndSave(int scoreID, int value);

    struct Record {
        int scoreID = -1;
        int bestBefore = 0;
    };
    Record lastRecord_;
};

}  // namespace tf
