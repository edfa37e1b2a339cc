#include <algorithm>

#include "data/global_datas.h"
#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "hud/mascotte_behaviour.h"
#include "hud/player_name_panel.h"
#include "match/ai_brain.h"
#include "match/camera_effects.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "platform/particle_effect.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "services/word_speaker.h"

namespace tf {
namespace {

constexpr Color kSelectedGlow{0.0f, 1.0f, 0.0f, 1.0f};
// Warm and soft: the miss's sound and the mascot say it too, so the colour never carries it alone.
constexpr Color kMissTint{1.0f, 0.45f, 0.1f, 1.0f};
constexpr float kMascotSeconds = 1.0f;       // a face for a pair, and past a miss's look
constexpr float kCelebrationSeconds = 3.0f;  // past the wait before the results

bool IsOnBoard(const std::vector<Weak<CardObject>>& board, const CardObject* card) {
    return std::any_of(board.begin(), board.end(), [card](const Weak<CardObject>& entry) { return entry == card; });
}

void RemoveFromBoard(std::vector<Weak<CardObject>>& board, const CardObject* card) {
    const auto found = std::find_if(board.begin(), board.end(),
                                    [card](const Weak<CardObject>& entry) { return entry == card; });
    if (found != board.end()) board.erase(found);
}

}  // namespace

// Refused while busy (unless the computer picks), for the first card again, and for a card that
// is not on the board any more.
void GameManager::SelectCard(CardObject* card, bool bypassBusy) {
    if (!card || !IsOnBoard(cardObjectsInBoard, card)) return;
    // The cards shown at the start cannot be taken yet; the tapped one says so.
    if (showCardsAtStartRoutine.IsRunning() && !bypassBusy) {
        card->Shake();
        return;
    }
    if (e_GAME_STATE == Busy && !bypassBusy) return;
    if (firstSelected && firstSelected == card) return;
    e_GAME_STATE = Busy;
    StopRoutine(selectCardRoutine);
    ++selectionSerial_;
    quitDuringSelection_ = false;
    selectCardRoutine = StartRoutine(SelectCardRoutine(Weak<CardObject>(card)));
}

bool GameManager::IsPair(const CardObject& card1, const CardObject& card2) const {
    return card1.identification == card2.identification;
}

Routine GameManager::SelectCardRoutine(Weak<CardObject> card) {
    const std::uint64_t serial = selectionSerial_;
    if (!card) co_return;
    if (isVersusIA && aiBrain) aiBrain->GiveCardInformation(card.Get());
    if (!firstSelected) {
        firstSelected = card;
        card->SetRendererEmissionColor(kSelectedGlow);
        card->FlipAnimation(true);
        if (card->isWordCard) SayName(*card);
        co_await WaitForSeconds(0.0f);
    } else if (!secondSelected) {
        secondSelected = card;
        card->SetRendererEmissionColor(kSelectedGlow);
        card->FlipAnimation(true);
        if (card->isWordCard) SayName(*card);
        SetPlayerTimer();
        if (IsPair(*firstSelected, *secondSelected)) {
            if (PlayerStats* stats = CurrentPlayerStats()) ++stats->turnWin;
            const bool computerMoves = isVersusIA && aiBrain && playerTurn == 1;
            if (computerMoves) {
                aiBrain->PopCardInformation(firstSelected.Get());
                aiBrain->PopCardInformation(secondSelected.Get());
            }
            DestroySelected();
            ShowProgress();
            KeepMatchInProgress();
            if (computerMoves && IsVictory()) ShowVeil(false);
            if (computerMoves && !IsVictory()) aiBrain->PlayTurn();
        } else {
            ShowMiss();
            co_await WaitForSeconds(globalDatas->missLookTime);
            if (PlayerStats* stats = CurrentPlayerStats()) ++stats->turnLose;
            ResetSelected();
            if (quitDuringSelection_) co_return;
            NextBoardTurn();
            if (globalDatas->playerNumber >= 2) {
                NextPlayerTurn();
            } else {
                KeepMatchInProgress();
            }
            ShowProgress();
        }
    }
    // A selection started meanwhile (the computer picking at once) settles the state itself.
    if (serial != selectionSerial_) co_return;
    FinishSelection();
}

void GameManager::FinishSelection() {
    if (isVersusIA) {
        if (IsVictory()) return;
        e_GAME_STATE = playerTurn != 0 ? Busy : WaitForPlaying;
        ShowVeil(playerTurn != 0);
        return;
    }
    e_GAME_STATE = WaitForPlaying;
    ShowVeil(false);
}

void GameManager::DestroySelected() {
    CardObject* first = firstSelected.Get();
    CardObject* second = secondSelected.Get();
    RemoveFromBoard(cardObjectsInBoard, first);
    RemoveFromBoard(cardObjectsInBoard, second);
    first->DestroyCard();
    second->DestroyCard();
    const int chain = chainValue;
    const bool lucky = first->flipCount == 0 && second->flipCount == 0;
    ApplyPairKind(*first, *second, chain, lucky);
    if (chain >= 1) ShowCombo(*second, chain);
    if (globalDatas->showCardName) ShowCardName(*first, lucky);
    firstSelected.Reset();
    chainValue = chain + 1;
    secondSelected.Reset();
    if (IsVictory()) {
        e_GAME_STATE = Busy;
        RecordStoryWin();
        StartVictory();
    }
}

// Lucky one-shot, combo or normal pair: its sound, pitch, effects and counter.
void GameManager::ApplyPairKind(CardObject& first, CardObject& second, int chain, bool lucky) {
    const float runPitch = 1.0f + 0.1f * static_cast<float>(chain);
    const Prefab<ParticleEffect>* effect = &psEffectPairFounded;
    if (lucky) {
        PlaySE(luckClip, runPitch);
        effect = &psEffectPairFoundedLuck;
    } else if (chain >= 1) {
        PlaySE(comboClip, runPitch);
        effect = &psEffectPairFoundedCombo;
    } else {
        PlaySE(normalClip, 1.0f);
    }
    const glm::quat unrotated(1.0f, 0.0f, 0.0f, 0.0f);
    for (CardObject* card : {&first, &second}) {
        world().Instantiate(*effect, card->transform().position() + glm::vec3(0.0f, 1.0f, 0.0f), unrotated);
    }
    if (lucky) {
        if (PlayerStats* stats = CurrentPlayerStats()) ++stats->oneShotCount;
    }
    CheerPair(chain);
}

// The run's length over the second card, and a shake that grows with the run.
void GameManager::ShowCombo(const CardObject& second, int chain) {
    if (canvas) {
        if (ComboUIEffect* combo = world().Instantiate(chainPrefab, &canvas->gameObject())) {
            Camera* camera = Camera::main(world());
            RectTransform* rect = combo->gameObject().GetComponent<RectTransform>();
            if (camera && rect) rect->SetScreenPosition(glm::vec2(camera->WorldToScreenPoint(second.transform().position())));
            combo->Inflate(chain + 1);
        }
    }
    if (!camEffects) return;
    const float amount = 0.2f * static_cast<float>(chain);
    camEffects->Amount = glm::vec3(amount, 0.0f, amount);
    camEffects->ResetCam();
    camEffects->time = camEffects->Duration;
}

void GameManager::ShowCardName(const CardObject& first, bool lucky) {
    if (CardNameEffectUI* previous = currentcardNameEffect.Get()) world().Destroy(&previous->gameObject());
    currentcardNameEffect.Reset();
    if (!canvas) return;
    GameObject& over = boardArea ? boardArea->gameObject() : canvas->gameObject();
    CardNameEffectUI* shown = world().Instantiate(cardNameEffect, &over);
    currentcardNameEffect = shown;
    if (shown) shown->Inflate(first.localeIdentification, lucky);
    SayName(first);
}

// In the language the card's name is shown in.
void GameManager::SayName(const CardObject& card) {
    if (wordSpeaker && card.cardData) wordSpeaker->Say(*card.cardData, card.localeIdentificationLocale);
}

void GameManager::ShowMiss() {
    for (Weak<CardObject>* selected : {&firstSelected, &secondSelected}) {
        if (CardObject* card = selected->Get()) card->SetRendererEmissionColor(kMissTint);
    }
    PlaySE(missClip, 1.0f);
    if (mascot) mascot->ChangeAnimation(E_MASCOTTE_ANIMATION::Fail, globalDatas->missLookTime + kMascotSeconds);
}

// A run shows the combo face; the last pair is celebrated through the wait before the results.
void GameManager::CheerPair(int chain) {
    if (!mascot) return;
    const bool last = cardObjectsInBoard.empty();
    const E_MASCOTTE_ANIMATION mood = chain >= 1 && !last ? E_MASCOTTE_ANIMATION::Combo : E_MASCOTTE_ANIMATION::LuckMove;
    mascot->ChangeAnimation(mood, last ? kCelebrationSeconds : kMascotSeconds);
}

// A miss: turn both cards back (or leave them up in the visible mode) and break the chain,
// unless the extreme mode or the move limit ends the match here.
void GameManager::ResetSelected() {
    if (globalDatas->noErrorMode) return EndOutOfTries();
    if (moveLimitCurrentlyPlayed > 0 && boardTurn > moveLimitCurrentlyPlayed) return EndOutOfTries();
    for (Weak<CardObject>* selected : {&firstSelected, &secondSelected}) {
        if (CardObject* card = selected->Get()) {
            if (globalDatas->displayCardMode == Hide_Default) card->FlipAnimation(false);
            card->SetRendererEmissionColor(Color::Black());
            ++card->flipCount;
        }
        selected->Reset();
    }
    if (chainValue > 0) chainValue = 0;
}

// The match ends as a quit does (nothing won, nothing stored); then whoever listens says why.
void GameManager::EndOutOfTries() {
    const int level = e_GAME_TYPE == StoryGame ? levelIDCurrentlyPlayed : -1;
    QuitGame();
    if (onOutOfTries) onOutOfTries(level);
}

void GameManager::NextPlayerTurn() {
    if (!HasGlobalDatas()) return;
    const int players = std::max(globalDatas->playerNumber, 1);
    playerTurn = (playerTurn + 1) % players;
    ShowTurnLabel();
    ShowTurnBanner();
    KeepMatchInProgress();
    if (playerTurn == 1 && isVersusIA && aiBrain) aiBrain->PlayTurn();
}

// Each move is charged the match time since the end of the previous move, whoever made it.
void GameManager::SetPlayerTimer() {
    if (PlayerStats* stats = CurrentPlayerStats()) stats->time += gameTimer - lastTurnTimer;
    lastTurnTimer = gameTimer;
}

void GameManager::ShowVeil(bool shown) {
    if (aiBrain && aiBrain->versusVoile) aiBrain->versusVoile->SetActive(shown);
}

PlayerStats* GameManager::CurrentPlayerStats() {
    if (playerTurn < 0 || playerTurn >= static_cast<int>(playersStats.size())) return nullptr;
    return &playersStats[playerTurn];
}

}  // namespace tf
