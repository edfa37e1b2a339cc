#include "match/ai_brain.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/world.h"

namespace tf {
namespace {

// Removed cards and cards already leaving the board are no longer worth remembering.
bool IsGone(const Weak<CardObject>& card) { return !card || card->destroyed; }

// Takes a uniformly random entry out of `cards`.
Weak<CardObject> TakeRandom(World& world, std::vector<Weak<CardObject>>& cards) {
    const int index = world.random().Range(0, static_cast<int>(cards.size()));
    Weak<CardObject> taken = cards[index];
    cards.erase(cards.begin() + index);
    return taken;
}

// The earliest-seen card whose partner is also remembered, with that partner.
bool PickKnownPair(AIBrain& brain) {
    const auto& known = brain.knownedCards;
    for (std::size_t i = 0; i < known.size(); ++i) {
        for (std::size_t j = 0; j < known.size(); ++j) {
            if (i == j || known[i]->identification != known[j]->identification) continue;
            brain.pickToFirst = known[i];
            brain.pickToSecond = known[j];
            return true;
        }
    }
    return false;
}

// Two different cards of the board, blind to what is remembered.
void PickRandomCards(AIBrain& brain) {
    brain.pickToFirst.Reset();
    brain.pickToSecond.Reset();
    if (!brain.gameManager) return;
    std::vector<Weak<CardObject>> board = brain.gameManager->cardObjectsInBoard;
    if (!board.empty()) brain.pickToFirst = TakeRandom(brain.world(), board);
    if (!board.empty()) brain.pickToSecond = TakeRandom(brain.world(), board);
}

// The computer's picks pass the busy state that holds during its turn.
void SelectPick(GameManager* gameManager, const Weak<CardObject>& pick) {
    if (gameManager && pick) gameManager->SelectCard(pick.Get(), true);
}

}  // namespace

void AIBrain::Start() {
    if (auto* found = world().FindObjectOfType<GameManager>(true)) gameManager = found;
    if (auto* found = world().FindObjectOfType<GlobalDatas>(true)) globalDatas = found;
    if (versusVoile) versusVoile->SetActive(false);
    knownedCards.clear();
}

int AIBrain::StupidityLevel() const {
    if (std::isnan(stupidityLevel)) return 0;
    return static_cast<int>(std::clamp(stupidityLevel, 0.0f, 1.0f));
}

void AIBrain::InitializeAI() {
    // A pause left over from an earlier match must not pick on the new board.
    StopAllRoutines();
    memorizeRoutine.Reset();
    Random& random = world().random();
    const ComputerTemper temper = TemperFor(memory);
    stupidityLevel = random.Range(temper.lowestLevel, temper.highestLevel);
    thinkingRange.x = random.Range(0.1f, 0.2f);
    thinkingRange.y = random.Range(0.2f, 0.5f);
    memorizeRange.x = random.Range(0.2f, 0.3f);
    memorizeRange.y = random.Range(0.3f, 0.6f);
    pickToFirst.Reset();
    pickToSecond.Reset();
    knownedCards.clear();
}

void AIBrain::StartMemorizeBoard() {
    StopRoutine(memorizeRoutine);
    memorizeRoutine = StartRoutine(MemorizeBoardRoutine());
}

void AIBrain::StopMemorizeBoard() {
    StopRoutine(memorizeRoutine);
    memorizeRoutine.Reset();
}

void AIBrain::EndTurn() {
    StopAllRoutines();
    memorizeRoutine.Reset();
    pickToFirst.Reset();
    pickToSecond.Reset();
}

void AIBrain::GiveCardInformation(CardObject* cardObject) {
    if (!cardObject) return;
    if (std::find(knownedCards.begin(), knownedCards.end(), cardObject) != knownedCards.end()) return;
    knownedCards.emplace_back(cardObject);
    const std::size_t span = TemperFor(memory).memorySpan;
    if (span > 0 && knownedCards.size() > span) knownedCards.erase(knownedCards.begin());
}

void AIBrain::PopCardInformation(CardObject* cardObject) {
    if (!cardObject) return;
    auto known = std::find(knownedCards.begin(), knownedCards.end(), cardObject);
    if (known != knownedCards.end()) knownedCards.erase(known);
}

void AIBrain::PlayTurn() {
    pickToFirst.Reset();
    pickToSecond.Reset();
    std::erase_if(knownedCards, IsGone);
    const bool knowsPair = PickKnownPair(*this);
    // The higher c, the more often a known pair is ignored: played when r lands in [0, 0.5].
    const bool playsPair = knowsPair && world().random().Range(0.0f, C() + 0.5f) <= 0.5f;
    if (!playsPair) PickRandomCards(*this);
    if (!pickToFirst || !pickToSecond) return;
    // At most one turn at a time; nothing else of ours may run into it.
    StopAllRoutines();
    memorizeRoutine.Reset();
    currentRoutine = StartRoutine(PlayTurnRoutine());
}

// The picks are read when each step runs, not when the turn was chosen. A pick due while the
// match is held waits for the question's answer.
Routine AIBrain::PlayTurnRoutine() {
    const auto free = [this] { return !gameManager || !gameManager->MatchHeld(); };
    const std::array<const Weak<CardObject>*, 2> picks{&pickToFirst, &pickToSecond};
    for (const Weak<CardObject>* pick : picks) {
        co_await WaitForSeconds(world().random().Range(thinkingRange.x, thinkingRange.y) + C());
        if (!free()) co_await WaitUntil(free, WaitUntil::Checked::OnInput);
        SelectPick(gameManager, *pick);
    }
}

Routine AIBrain::MemorizeBoardRoutine() {
    std::vector<Weak<CardObject>> unseen;
    if (gameManager) unseen = gameManager->cardObjectsInBoard;
    while (true) {
        co_await WaitForSeconds(world().random().Range(memorizeRange.x, memorizeRange.y) + C());
        if (unseen.empty()) co_return;
        GiveCardInformation(TakeRandom(world(), unseen).Get());
    }
}

}  // namespace tf
