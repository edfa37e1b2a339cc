#include "scenes/auto_player.h"

#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/world.h"
#include "scenes/game_scene.h"

namespace tf {
namespace {

bool IsFaceUp(const CardObject& card) {
    return card.animator && card.animator->CurrentStateName() == CardObject::kFlipReveal;
}

// A different stream from the world's, so the same seed does not mirror the game's draws.
std::uint64_t PlayerSeed(std::uint64_t seed) { return seed * 0x9E3779B97F4A7C15ull + 0x5851F42D4C957F2Dull; }

}  // namespace

AutoPlayer::AutoPlayer(World& world, const GameScene& scene, std::uint64_t seed)
    : world_(world), scene_(scene), random_(PlayerSeed(seed)), pause_(DrawPause()) {}

void AutoPlayer::BeforeFrame(float dt) {
    Look();
    if (!CanTap()) return;
    pause_ -= dt;
    if (pause_ > 0.0f) return;
    if (CardObject* card = Choose()) Tap(*card);
    pause_ = DrawPause();
}

bool AutoPlayer::CanTap() const {
    const GameManager* gm = scene_.gameManager;
    if (!gm || !gm->gameStarted || gm->e_GAME_STATE != WaitForPlaying) return false;
    if (gm->isVersusIA && gm->playerTurn != 0) return false;
    return !gm->cardObjectsInBoard.empty() && !scene_.ResultsShown();
}

// The board only loses cards during a match, in order; cards of a new board are all new.
void AutoPlayer::Look() {
    std::vector<SeenCard>& previous = previous_;
    previous.swap(seen_);
    seen_.clear();
    std::size_t k = 0;
    const float recall = scene_.gameManager->gameStarted ? kRecall : kRevealRecall;
    for (const Weak<CardObject>& entry : scene_.gameManager->cardObjectsInBoard) {
        CardObject* card = entry.Get();
        if (!card || card->destroyed) continue;
        while (k < previous.size() && !(previous[k].card == card)) ++k;
        SeenCard seen = k < previous.size() ? previous[k++] : SeenCard{entry, false, false};
        const bool faceUp = IsFaceUp(*card);
        if (faceUp && !seen.faceUp && random_.Range(0.0f, 1.0f) < recall) seen.remembered = true;
        seen.faceUp = faceUp;
        seen_.push_back(seen);
    }
}

// With a card up, its partner if remembered; otherwise a known pair, else a card not yet known.
CardObject* AutoPlayer::Choose() {
    if (const CardObject* first = scene_.gameManager->firstSelected.Get()) {
        if (CardObject* partner = RememberedPartnerOf(*first)) return partner;
        return RandomUnknownCard(first);
    }
    if (CardObject* known = FirstOfKnownPair()) return known;
    return RandomUnknownCard(nullptr);
}

CardObject* AutoPlayer::RememberedPartnerOf(const CardObject& card) const {
    for (const SeenCard& seen : seen_) {
        CardObject* other = seen.card.Get();
        if (seen.remembered && other && other != &card && other->identification == card.identification) return other;
    }
    return nullptr;
}

CardObject* AutoPlayer::FirstOfKnownPair() const {
    for (const SeenCard& seen : seen_) {
        if (CardObject* card = seen.card.Get(); seen.remembered && card && RememberedPartnerOf(*card)) return card;
    }
    return nullptr;
}

// Cards it does not remember first; when it remembers them all, any other card.
CardObject* AutoPlayer::RandomUnknownCard(const CardObject* except) {
    for (const bool unknownOnly : {true, false}) {
        candidates_.clear();
        for (const SeenCard& seen : seen_) {
            CardObject* card = seen.card.Get();
            if (card && card != except && !(unknownOnly && seen.remembered)) candidates_.push_back(card);
        }
        if (!candidates_.empty()) return candidates_[random_.Range(0, static_cast<int>(candidates_.size()))];
    }
    return nullptr;
}

void AutoPlayer::Tap(const CardObject& card) {
    world_.input().QueueTap(scene_.ScreenPointOf(card));
    ++taps_;
}

}  // namespace tf
