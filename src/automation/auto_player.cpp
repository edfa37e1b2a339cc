#include "automation/auto_player.h"

#include <cmath>
#include <limits>

#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/game_object.h"
#include "platform/transform.h"
#include "platform/world.h"
#include "scenes/game_scene.h"

namespace tf {
namespace {

bool IsFaceUp(const CardObject& card) {
    return card.animator && card.animator->CurrentStateName() == CardObject::kFlipReveal;
}

bool ShowsWord(const CardObject& card) { return card.wordRoot && card.wordRoot->activeSelf(); }

// Cards lie on the board's floor: distance across it, whatever height a flip gives them.
float FloorDistanceSquared(const CardObject& a, const CardObject& b) {
    const glm::vec3 d = a.transform().position() - b.transform().position();
    return d.x * d.x + d.z * d.z;
}

// A different stream from the world's, so the same seed does not mirror the game's draws.
std::uint64_t PlayerSeed(std::uint64_t seed) { return seed * 0x9E3779B97F4A7C15ull + 0x5851F42D4C957F2Dull; }

}  // namespace

AutoPlayer::AutoPlayer(World& world, const GameScene& scene, std::uint64_t seed)
    : world_(world), scene_(scene), random_(PlayerSeed(seed)), pause_(DrawPause()) {}

void AutoPlayer::BeforeFrame(float dt) {
    clock_ += dt;
    Look(dt);
    if (!CanTap()) return;
    pause_ -= dt;
    if (pause_ > 0.0f) return;
    Forget();
    if (CardObject* card = Choose()) Tap(*card);
    pause_ = DrawPause();
}

bool AutoPlayer::CanTap() const {
    const GameManager* gm = scene_.gameManager;
    if (!gm || !gm->gameStarted || gm->e_GAME_STATE != WaitForPlaying) return false;
    if (gm->isVersusIA && gm->playerTurn != 0) return false;
    return !gm->cardObjectsInBoard.empty() && !scene_.ResultsShown();
}

int AutoPlayer::remembered() const {
    int held = 0;
    for (const SeenCard& seen : seen_) held += !seen.faceUp && seen.remembered;
    return held;
}

// The board only loses cards during a match, in order; cards of a new board are all new.
void AutoPlayer::Look(float dt) {
    const GameManager* gm = scene_.gameManager;
    if (!gm) return;
    const bool opening = gm->showCardsAtStartRoutine.IsRunning();
    previous_.swap(seen_);
    seen_.clear();
    std::size_t k = 0;
    for (const Weak<CardObject>& entry : gm->cardObjectsInBoard) {
        CardObject* card = entry.Get();
        if (!card || card->destroyed) continue;
        while (k < previous_.size() && !(previous_[k].card == card)) ++k;
        SeenCard seen = k < previous_.size() ? previous_[k++] : SeenCard{entry};
        const bool faceUp = IsFaceUp(*card);
        // The opening's cards are studied one by one; a card turned in play is seen at once.
        if (faceUp && !seen.faceUp && !opening && !seen.remembered) seen.remembered = Draw(kEncode);
        if (faceUp) seen.checkedAt = clock_;
        seen.faceUp = faceUp;
        seen_.push_back(seen);
    }
    if (opening) {
        Study(dt);
    } else {
        studied_ = 0.0f;
        studying_ = {};
    }
}

// Takes in the card it is looking at once it has looked long enough, then picks another.
void AutoPlayer::Study(float dt) {
    studied_ += dt;
    for (;;) {
        SeenCard* current = nullptr;
        candidates_.clear();
        for (SeenCard& seen : seen_) {
            if (!seen.faceUp || seen.remembered) continue;
            if (seen.card == studying_) current = &seen;
            candidates_.push_back(seen.card.Get());
        }
        if (candidates_.empty()) {
            studied_ = 0.0f;
            return;
        }
        if (!current) {
            studying_ = Weak<CardObject>(candidates_[random_.Range(0, static_cast<int>(candidates_.size()))]);
            continue;
        }
        const float cost = kStudySeconds * (ShowsWord(*studying_.Get()) ? kWordStudyFactor : 1.0f);
        if (studied_ < cost) return;
        studied_ -= cost;
        current->remembered = true;
        current->checkedAt = clock_;
    }
}

// Tests each card held face down for having faded since it was last tested.
void AutoPlayer::Forget() {
    const int held = remembered();
    const float rate = (1.0f + static_cast<float>(held - 1) / kSpan) / kFadeSeconds;
    for (SeenCard& seen : seen_) {
        if (seen.faceUp || !seen.remembered) continue;
        seen.remembered = Draw(std::exp(-(clock_ - seen.checkedAt) * rate));
        seen.checkedAt = clock_;
    }
}

// With a card up, its partner if known; otherwise a known pair, else a card not yet known.
CardObject* AutoPlayer::Choose() {
    if (const CardObject* first = scene_.gameManager->firstSelected.Get()) {
        if (const SeenCard* partner = KnownPartnerOf(*first)) return Aim(*partner, first);
        return RandomUnknownCard(first);
    }
    if (const SeenCard* known = FirstOfKnownPair()) return Aim(*known, nullptr);
    return RandomUnknownCard(nullptr);
}

// A card in view is known as well as one held in mind.
const AutoPlayer::SeenCard* AutoPlayer::KnownPartnerOf(const CardObject& card) const {
    for (const SeenCard& seen : seen_) {
        const CardObject* other = seen.card.Get();
        if ((seen.faceUp || seen.remembered) && other && other != &card && other->identification == card.identification) {
            return &seen;
        }
    }
    return nullptr;
}

const AutoPlayer::SeenCard* AutoPlayer::FirstOfKnownPair() const {
    for (const SeenCard& seen : seen_) {
        const CardObject* card = seen.card.Get();
        if ((seen.faceUp || seen.remembered) && card && KnownPartnerOf(*card)) return &seen;
    }
    return nullptr;
}

// Cards it does not know first; when it knows them all, any other card.
CardObject* AutoPlayer::RandomUnknownCard(const CardObject* except) {
    for (const bool unknownOnly : {true, false}) {
        candidates_.clear();
        for (const SeenCard& seen : seen_) {
            CardObject* card = seen.card.Get();
            const bool known = seen.faceUp || seen.remembered;
            if (card && card != except && !(unknownOnly && known)) candidates_.push_back(card);
        }
        if (!candidates_.empty()) return candidates_[random_.Range(0, static_cast<int>(candidates_.size()))];
    }
    return nullptr;
}

// The tap meant for `target`, or now and then for the card beside it.
CardObject* AutoPlayer::Aim(const SeenCard& target, const CardObject* except) {
    CardObject* card = target.card.Get();
    const float slip = target.faceUp ? kViewSlip * static_cast<float>(CardsInView()) : kMixUp;
    if (Draw(slip)) {
        if (CardObject* beside = NeighbourOf(*card, except)) return beside;
    }
    return card;
}

CardObject* AutoPlayer::NeighbourOf(const CardObject& card, const CardObject* except) const {
    CardObject* nearest = nullptr;
    float best = std::numeric_limits<float>::max();
    for (const SeenCard& seen : seen_) {
        CardObject* other = seen.card.Get();
        if (!other || other == &card || other == except) continue;
        if (const float d = FloorDistanceSquared(card, *other); d < best) {
            best = d;
            nearest = other;
        }
    }
    return nearest;
}

int AutoPlayer::CardsInView() const {
    int shown = 0;
    for (const SeenCard& seen : seen_) shown += seen.faceUp;
    return shown;
}

void AutoPlayer::Tap(const CardObject& card) {
    world_.input().QueueTap(scene_.ScreenPointOf(card));
    ++taps_;
}

}  // namespace tf
