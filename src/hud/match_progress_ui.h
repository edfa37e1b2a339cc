#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/component.h"
#include "platform/localization.h"
#include "platform/routine.h"

namespace tf {

class GameObject;
class Text;

// How far a match has come, as the match reports it after each move.
struct MatchProgress {
    int pairsFound = 0;
    int pairs = 0;
    int triesLeft = -1;                 // misses still allowed; below 0 when there is no limit
    std::vector<std::string> names;     // with two players, each one's name...
    std::vector<int> pairsByPlayer;     // ...and the pairs each has found
};

// The line under the top bar: "Pairs 2 / 6" (and the tries left in a story level), or with two
// players each one's pairs, in that player's colour.
class MatchProgressUI : public Component {
public:
    Text* progressText = nullptr;            // editor; one player
    std::vector<Text*> playerTexts;          // editor; one per player, two players
    std::vector<Color> colors;               // editor; one per player
    LocalizedString localPairs;              // editor; "{0}" found of "{1}"
    LocalizedString localTries;              // editor; "{0}" tries left
    LocalizedString localLastTry;            // editor; no miss left: the next one ends the level
    LocalizedString localPlayerPairs;        // editor; "{0}" the name, "{1}" the pairs

    void Inflate(const MatchProgress& progress);
    // In a narrow column the tries left go under the pairs instead of beside them.
    void SetStacked(bool stacked);

private:
    std::string TriesLine(int triesLeft) const;
    std::string Localized(const LocalizedString& ref, const std::vector<std::string>& arguments) const;

    bool stacked_ = false;
    std::optional<MatchProgress> shown_;
};

// A banner over the board at each change of turn: whose turn it is, in that player's colour,
// for a moment. The banner lets taps through.
class TurnBannerUI : public Component {
public:
    static constexpr float kShownSeconds = 1.2f;

    GameObject* banner = nullptr;  // editor; a child, hidden between turns
    Text* text = nullptr;          // editor

    void Show(const std::string& message, const Color& color);
    void Hide();

private:
    Routine ShowRoutine();
    RoutineHandle routine_;
};

}  // namespace tf
