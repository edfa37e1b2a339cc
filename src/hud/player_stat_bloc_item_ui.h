#pragma once

#include <string>
#include <vector>

#include "data/card_data.h"
#include "data/player_stats.h"
#include "platform/color.h"
#include "platform/component.h"
#include "platform/localization.h"
#include "platform/object.h"
#include "platform/prefab.h"
#include "platform/routine.h"

namespace tf {

class Animator;
class AudioSource;
class GameObject;
class GlobalDatas;
class ScoreManager;
class StatItemUI;
class Text;

// One player's block of the results: name, statistic lines counted one after another, then
// the score; alone, the pack's high score and its celebration when it is beaten.
// Editor references point into the block's own template copy, which outlives its routines.
class PlayerStatBlocItemUI : public Component {
public:
    // The winner's block is drawn larger than the other player's.
    static constexpr float kWinnerScale = 0.9f;
    static constexpr float kOtherScale = 0.75f;

    GlobalDatas* globalDatas = nullptr;
    ScoreManager* scoreManager = nullptr;
    GameObject* head = nullptr;            // editor; the header of a two-player match
    GameObject* rank = nullptr;            // editor; child 0 the winner's mark, child 1 the other's
    GameObject* highScoreInfo = nullptr;   // editor; hidden in both modes
    GameObject* collecInfo = nullptr;      // editor; the pack information of a one-player match
    GameObject* newHighScore = nullptr;    // editor; the new-high-score badge
    Text* highScore = nullptr;             // editor
    Animator* highScoreAnim = nullptr;     // editor; has the state "HighScoreEffect"
    Text* collecName = nullptr;            // editor
    std::vector<Text*> playerName;         // editor
    std::vector<Text*> playerScore;        // editor; one label expected
    Prefab<StatItemUI> statItemPrefab;     // editor
    AudioSource* audioSourceSE = nullptr;      // editor; at each new line and score label
    AudioSource* audioSourceSELoop = nullptr;  // editor; looped while the score counts
    AudioSource* audioSourceSEEnd = nullptr;   // editor; end of the count, and the high-score effect
    // Stats Locales
    LocalizedString localPairFound;
    LocalizedString localOneShot;
    LocalizedString localTime;
    LocalizedString localTimeUnit;  // the unit after the time's value
    RoutineHandle routineRef;
    RoutineHandle routineScoreRef;
    bool isHigh = false;  // set once the high-score effect has fired

    void Awake() override;
    void OnEnable() override;

    void Inflate(const std::string& playerNameText, const Color& playerColor, const PlayerStats& playerStats,
                 const Board& board, bool isWinner);

    // The block's own copy of the player's record, as the sequence left it.
    const PlayerStats& playerStats() const { return record_; }

private:
    Routine RoutineInflate(std::string playerNameText, Color playerColor, Board board, bool isWinner);
    Routine RoutineScore(int score, Weak<Text> text);

    void ShowMode(bool isWinner);
    void ShowTwoPlayerMode(bool isWinner);
    void ShowOnePlayerMode();
    void ShowPlayer(const std::string& playerNameText, const Color& playerColor);
    void AddLine(int childPosition, const LocalizedString& titleRef, int lineValue, const std::string& after);
    void StartScoreCount(Text& label);
    void ShowCount(Text* text, const std::string& shown, int score, int storedHighScore);
    void ActiveHighScoreEffect();
    void FinishScoreCount(float lastValue);
    void RemoveLines();

    int PlayerNumber() const;
    int CurrentPack() const;
    int StoredHighScore() const;
    std::string Localized(const LocalizedString& ref) const;

    PlayerStats record_;
};

}  // namespace tf
