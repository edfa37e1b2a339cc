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
// the device's tap path, and pauses between taps. It plays every local player; against the
// computer only player 1.
//
// It knows what a person would: every card showing is in view. While the opening shows the
// board it studies one card after another, kStudySeconds each (words take kWordStudyFactor
// times longer); a card turned in play is taken in with chance kEncode. A card that went face
// down stays in mind with the chance
//     exp(-seconds since seen * (1 + other cards held / kSpan) / kFadeSeconds),
// so the more it holds and the longer ago, the likelier it forgets. A tap aimed at a card it
// remembers goes to the neighbouring card instead with chance kMixUp, and a tap aimed at a
// card in view with chance kViewSlip per card in view.
class AutoPlayer {
public:
    static constexpr float kMinPause = 0.4f;  // seconds between two taps
    static constexpr float kMaxPause = 1.2f;
    static constexpr float kStudySeconds = 0.6f;    // to take in one picture shown at the opening
    static constexpr float kWordStudyFactor = 1.5f;  // a word is read, then tied to its picture
    static constexpr float kEncode = 0.9f;   // chance a card turned in play is taken in
    static constexpr float kSpan = 4.0f;     // cards held with ease
    static constexpr float kFadeSeconds = 30.0f;  // how long one card lasts when little else is held
    static constexpr float kMixUp = 0.08f;   // chance a remembered place is taken for its neighbour's
    static constexpr float kViewSlip = 0.004f;  // per card in view: chance of tapping beside the one meant

    // Its draws come from its own generator, so they leave the game's draws alone.
    AutoPlayer(World& world, const GameScene& scene, std::uint64_t seed);

    // Before each frame of `dt` seconds: looks at the board and, when its turn is open and its
    // pause is over, queues one tap for that frame.
    void BeforeFrame(float dt);

    // Whether a tap of the player would be taken now.
    bool CanTap() const;
    int taps() const { return taps_; }
    // Cards face down whose place and face it holds in mind now.
    int remembered() const;

private:
    struct SeenCard {
        Weak<CardObject> card;
        bool faceUp = false;
        bool remembered = false;  // meaningful while face down; a card showing is in view
        float checkedAt = 0.0f;   // clock when last seen, or last tested for forgetting
    };

    void Look(float dt);
    void Study(float dt);
    void Forget();
    CardObject* Choose();
    const SeenCard* KnownPartnerOf(const CardObject& card) const;
    const SeenCard* FirstOfKnownPair() const;
    CardObject* RandomUnknownCard(const CardObject* except);
    CardObject* Aim(const SeenCard& target, const CardObject* except);
    CardObject* NeighbourOf(const CardObject& card, const CardObject* except) const;
    int CardsInView() const;
    void Tap(const CardObject& card);
    float DrawPause() { return random_.Range(kMinPause, kMaxPause); }
    bool Draw(float chance) { return random_.Range(0.0f, 1.0f) < chance; }

    World& world_;
    const GameScene& scene_;
    Random random_;
    float pause_;         // seconds of play still to wait before the next tap
    float clock_ = 0.0f;  // seconds since it sat down
    float studied_ = 0.0f;  // seconds of the opening spent on the card being studied
    Weak<CardObject> studying_;
    std::vector<SeenCard> seen_;      // the board's cards, in its order
    std::vector<SeenCard> previous_;  // last frame's, kept to avoid allocating every frame
    std::vector<CardObject*> candidates_;  // scratch, kept to avoid allocating every pick
    int taps_ = 0;
};

}  // namespace tf
