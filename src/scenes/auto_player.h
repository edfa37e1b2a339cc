#pragma once

#include <cstdint>
#include <vector>

#include "platform/object.h"
#include "platform/random.h"

namespace tf {

class CardObject;
class GameObject;
struct GameScene;
class World;

// A stand-in for a person at the board. It taps where the main camera shows a card, through
// the device's tap path; it pauses between taps and remembers only some of the cards it saw
// face up. It plays every local player; against the computer only player 1.
class AutoPlayer {
public:
    static constexpr float kMinPause = 0.4f;  // seconds between two taps
    static constexpr float kMaxPause = 1.2f;
    static constexpr float kRecall = 0.7f;    // chance that a card seen face up in play is remembered
    static constexpr float kRevealRecall = 0.2f;  // the same for the opening, when every card shows at once

    // Its draws come from its own generator, so they leave the game's draws alone.
    AutoPlayer(World& world, const GameScene& scene, std::uint64_t seed);

    // Before each frame of `dt` seconds: looks at the board and, when its turn is open and its
    // pause is over, queues one tap for that frame.
    void BeforeFrame(float dt);

    // Whether a tap of the player would be taken now.
    bool CanTap() const;
    int taps() const { return taps_; }

private:
    struct SeenCard {
        Weak<CardObject> card;
        bool faceUp = false;
        bool remembered = false;
    };

    void Look();
    CardObject* Choose();
    CardObject* RememberedPartnerOf(const CardObject& card) const;
    CardObject* FirstOfKnownPair() const;
    CardObject* RandomUnknownCard(const CardObject* except);
    void Tap(const CardObject& card);
    float DrawPause() { return random_.Range(kMinPause, kMaxPause); }

    World& world_;
    const GameScene& scene_;
    Random random_;
    float pause_;  // seconds of play still to wait before the next tap
    std::vector<SeenCard> seen_;      // the board's cards, in its order
    std::vector<SeenCard> previous_;  // last frame's, kept to avoid allocating every frame
    std::vector<CardObject*> candidates_;  // scratch, kept to avoid allocating every pick
    int taps_ = 0;
};

}  // namespace tf
