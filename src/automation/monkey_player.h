#pragma once

#include <array>
#include <cstdint>

#include "platform/random.h"

namespace tf {

class CardObject;
struct GameScene;
class World;

// What a soak run did, for its report.
struct SoakCounts {
    std::array<int, 4> started{};  // by match type: short, custom, story, versus
    int won = 0;
    int quitByMonkey = 0;  // the quit button, in any phase of the match
    int quitByRules = 0;   // ended without the monkey asking: extreme mode, a move limit (or a stray tap)
    int replays = 0;
    int nextLevels = 0;
    int cardTaps = 0;
    int leavingCardTaps = 0;
    int screenTaps = 0;

    int Started() const { return started[0] + started[1] + started[2] + started[3]; }
    int Ended() const { return won + quitByMonkey + quitByRules; }
};

// A careless player for soak runs: it taps random screen points and cards at any moment (while
// the match is busy, on cards that are leaving, during the opening and the computer's turn),
// quits matches at chosen moments, and from the results replays, goes on to the next story
// level or leaves. It starts the four match types in turn with drawn options.
class MonkeyPlayer {
public:
    // Chances per frame of 1/60 s.
    static constexpr float kCardTap = 0.12f;
    static constexpr float kLeavingCardTap = 0.05f;
    static constexpr float kScreenTap = 0.02f;
    static constexpr float kPartnerTap = 0.35f;  // with a card up, the chance it picks the true partner

    MonkeyPlayer(World& world, const GameScene& scene, std::uint64_t seed);

    // Before each frame: reads how the last one ended and queues this frame's taps and choices.
    void BeforeFrame(float dt);
    const SoakCounts& counts() const { return counts_; }
    // Whether a match was started and has not ended yet.
    bool InMatch() const { return phase_ == Phase::Playing; }
    // Game seconds since the current match started.
    float MatchTime() const { return matchTime_; }

private:
    enum class Phase { Idle, Playing, Results };
    enum class QuitPlan { None, Opening, Play, ComputerTurn, VictoryWait };

    void Observe();
    void StartNext();
    void StartStory();
    void StartCustom();
    void BeginMatch(int type);
    void PlayFrame(float dt);
    bool QuitNow();
    void AnswerQuestion();
    void LeaveResults();
    void TapRandomCard();
    void TapLeavingCard();
    void TapScreen();
    void Tap(CardObject& card);
    bool Chance(float p) { return random_.Range(0.0f, 1.0f) < p; }

    World& world_;
    const GameScene& scene_;
    Random random_;
    SoakCounts counts_;
    Phase phase_ = Phase::Idle;
    QuitPlan plan_ = QuitPlan::None;
    bool sawBoard_ = false;
    bool quitAsked_ = false;
    float matchTime_ = 0.0f;
    float quitAfter_ = 0.0f;  // game seconds into the match, for QuitPlan::Play
    float resultsWait_ = 0.0f;
    int type_ = 0;      // of the current match
    int nextType_ = 0;  // the type the next match from the menu gets
};

}  // namespace tf
