/*
 * Keeps a running match in the preference store as text and puts it back in a later run.
 * SnapshotMatch copies settings, board, scores, computer memory and random state into a
 * SavedMatch, and KeepAtEndOfFrame adds the final clock and writes it. On the way back,
 * ReadMatchToContinue parses and checks the text, then ContinueMatch restores the settings, the
 * play and the board in that order, since each step reads what the one before it set.
 * HandOverRoutine starts the clock at the end of that frame. Cards are stored as positions in the
 * pack and in boardSlots_, because handles mean nothing in another run.
 */
#include <algorithm>

#include <fmt/format.h>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "hud/current_game_infos_panel.h"
#include "hud/level_id_item_ui.h"
#include "match/ai_brain.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "progression/story_manager.h"

namespace tf {
namespace {

// Position of the card in the list, or -1 when no entry refers to it.
int IndexIn(const std::vector<Weak<CardObject>>& list, const CardObject* card) {
    const auto found = std::find_if(list.begin(), list.end(), [card](const Weak<CardObject>& entry) { return entry == card; });
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

// Position of the data in the pack by pointer, or -1; RebuildBoard leaves a slot with a negative
// card empty.
int CardIndexIn(const CardCollection& pack, const CardData* data) {
    const auto found = std::find(pack.cardDatas.begin(), pack.cardDatas.end(), data);
    return found == pack.cardDatas.end() ? -1 : static_cast<int>(found - pack.cardDatas.begin());
}

}  // namespace

// Written at the end of the frame, when the match timer has taken the frame in, so a match put
// back at the end of a frame runs on exactly as this one does.
void GameManager::KeepMatchInProgress() {
    // Two calls in one frame leave one write, that of the later snapshot.
    StopRoutine(keepRoutine_);
    // The snapshot is taken here, at the call; only the clock is read again at the end of the
    // frame.
    keepRoutine_ = StartRoutine(KeepAtEndOfFrame(SnapshotMatch()));
}

// The match is taken by value because the routine outlives the call that started it.
Routine GameManager::KeepAtEndOfFrame(SavedMatch match) {
    co_await EndOfFrame();
    match.gameTimer = gameTimer;
    world().prefs().SetString(prefs::kMatchInProgress, ToText(match));
}

void GameManager::ForgetMatchInProgress() {
    // A write still waiting for the end of the frame would bring the match back after it was
    // cleared, so it is stopped first.
    StopRoutine(keepRoutine_);
    PreferenceStore& store = world().prefs();
    if (!store.GetString(prefs::kMatchInProgress).empty()) store.SetString(prefs::kMatchInProgress, "");
}

// Taken at a settled moment: before the computer starts a move, whose draws it then makes again.
SavedMatch GameManager::SnapshotMatch() const {
    SavedMatch m;
    const GlobalDatas& datas = *globalDatas;
    m.gameType = e_GAME_TYPE;
    m.isVersusIA = isVersusIA;
    m.isVersusLocal = isVersusLocal;
    m.levelID = levelIDCurrentlyPlayed;
    m.moveLimit = moveLimitCurrentlyPlayed;
    m.timingBeforeShortGame = timingBeforeShortGame;
    m.pack = gameBoard.cardCollection ? gameBoard.cardCollection->assetName : std::string();
    m.difficulty = datas.difficulty;
    m.playerNumber = datas.playerNumber;
    m.pairMode = datas.pairMode;
    m.displayCardMode = datas.displayCardMode;
    m.displayTimeAtBegin = datas.displayTimeAtBegin;
    m.noErrorMode = datas.noErrorMode;
    m.wordLangage = datas.wordLangage;
    m.cardCount = gameBoard.cardCount;
    for (const Weak<CardObject>& weak : boardSlots_) {
        SavedMatch::Slot slot;
        const CardObject* card = weak.Get();
        // A paired card may still exist as an object, so being alive is not enough: it must also
        // be among the unpaired cards. Otherwise the slot is pushed as constructed, which keeps
        // the later positions unchanged.
        if (card && !card->destroyed && IndexIn(cardObjectsInBoard, card) >= 0 && gameBoard.cardCollection) {
            slot = {CardIndexIn(*gameBoard.cardCollection, card->cardData), card->identification, card->isWordCard,
                    card->flipCount};
        }
        m.slots.push_back(slot);
    }
    for (const PlayerStats& stats : playersStats) {
        m.players.push_back({stats.turnWin, stats.turnLose, stats.oneShotCount, stats.time});
    }
    m.playerTurn = playerTurn;
    m.boardTurn = boardTurn;
    m.chainValue = chainValue;
    m.gameTimer = gameTimer;
    m.lastTurnTimer = lastTurnTimer;
    if (aiBrain) {
        m.computerMemory = static_cast<int>(aiBrain->memory);
        m.stupidityLevel = aiBrain->stupidityLevel;
        m.thinkingMin = aiBrain->thinkingRange.x, m.thinkingMax = aiBrain->thinkingRange.y;
        m.memorizeMin = aiBrain->memorizeRange.x, m.memorizeMax = aiBrain->memorizeRange.y;
        for (const Weak<CardObject>& known : aiBrain->knownedCards) {
            // Positions refer to boardSlots_, which keeps its gaps. In cardObjectsInBoard they
            // would shift: with slot 1 empty, the card of slot 2 is rebuilt at index 1.
            const int slot = known && !known->destroyed ? IndexIn(boardSlots_, known.Get()) : -1;
            if (slot >= 0) m.knownSlots.push_back(slot);
        }
    }
    m.randomState = world().random().State();
    return m;
}

bool GameManager::HasMatchToContinue() { return ReadMatchToContinue().has_value(); }

// Gives nothing when no text is kept or the scene has no GlobalDatas, and in those cases the store
// is left as it is. A text that fails to parse or to fit is erased, so the player is not asked
// about it again.
std::optional<GameManager::MatchToContinue> GameManager::ReadMatchToContinue() {
    const std::string text = world().prefs().GetString(prefs::kMatchInProgress);
    if (text.empty() || !globalDatas) return std::nullopt;
    std::string why;
    std::optional<SavedMatch> match = SavedMatchFromText(text, why);
    const CardCollection* pack = match ? FindPack(match->pack) : nullptr;
    const std::vector<const LevelData*> noStory;
    // Replaces the parser's reason with the fit check's; an empty reason means the match can be
    // continued.
    if (match) why = Unfit(*match, MatchContent{pack, storyManager ? storyManager->levelList : noStory});
    if (match && why.empty()) return MatchToContinue{std::move(*match), pack};
    Log::Warning(fmt::format("The match kept from an earlier run cannot be continued and was dropped: {}", why));
    ForgetMatchInProgress();
    return std::nullopt;
}

// Looks through the playable packs first, then those of the story levels, since a level can use a
// pack that is not in the playable list. The first pack with the name is taken.
const CardCollection* GameManager::FindPack(std::string_view assetName) const {
    for (const CardCollection* pack : globalDatas->playableCardCollection) {
        if (pack && pack->assetName == assetName) return pack;
    }
    if (!storyManager) return nullptr;
    for (const LevelData* level : storyManager->levelList) {
        if (level && level->cardCollection && level->cardCollection->assetName == assetName) return level->cardCollection;
    }
    return nullptr;
}

bool GameManager::ContinueMatch() {
    const std::optional<MatchToContinue> kept = ReadMatchToContinue();
    if (!kept) return false;
    const SavedMatch& match = kept->match;
    const CardCollection& pack = *kept->pack;
    // Comes before DisplayGameHUD, which picks its panel by the game type set here.
    ApplySettings(match, pack);
    DisplayGameHUD();
    ApplyPlay(match);
    RebuildBoard(match, pack);
    // Needs the rebuilt board, as it counts found pairs from the cards left: 6 pairs with 8 cards
    // left show 6 - 8 / 2 = 2 found.
    ShowProgress();
    // DisplayGameHUD leaves the versus information to GameStart, which a continued match does not
    // go through, so it is shown here.
    if (e_GAME_TYPE == VersusGame) {
        if (currentGameInfosPanel) currentGameInfosPanel->ActiveVersusGameInfos();
        ShowTurnLabel();
    }
    StopRoutine(handOverRoutine_);
    // Started after RebuildBoard, whose ClearPreviousBoard stops this same routine.
    handOverRoutine_ = StartRoutine(HandOverRoutine(match.randomState));
    return true;
}

void GameManager::ApplySettings(const SavedMatch& m, const CardCollection& pack) {
    e_GAME_TYPE = static_cast<E_GAME_TYPE>(m.gameType);
    isVersusIA = m.isVersusIA;
    isVersusLocal = m.isVersusLocal;
    levelIDCurrentlyPlayed = m.levelID;
    moveLimitCurrentlyPlayed = m.moveLimit;
    timingBeforeShortGame = m.timingBeforeShortGame;
    GlobalDatas& datas = *globalDatas;
    datas.cardCollection = &pack;
    datas.difficulty = static_cast<DifficultyName>(m.difficulty);
    datas.playerNumber = m.playerNumber;
    datas.pairMode = static_cast<PairMode>(m.pairMode);
    datas.displayCardMode = static_cast<DisplayCard>(m.displayCardMode);
    datas.displayTimeAtBegin = m.displayTimeAtBegin;
    datas.noErrorMode = m.noErrorMode;
    datas.wordLangage = static_cast<Langage>(m.wordLangage);
    if (e_GAME_TYPE == StoryGame && levelIDItem) {
        levelIDItem->gameObject().SetActive(true);
        // Levels are indexed from 0 and shown from 1.
        levelIDItem->Inflate(m.levelID + 1);
    }
    if (isVersusIA && versusPanel) versusPanel->SetActive(true);
}

void GameManager::ApplyPlay(const SavedMatch& m) {
    // Reads the pack that ApplySettings has just put in GlobalDatas.
    gameBoard = Board(globalDatas->cardCollection, m.cardCount);
    playersStats.clear();
    for (std::size_t i = 0; i < m.players.size(); ++i) {
        PlayerStats& stats = playersStats.emplace_back("Player " + std::to_string(i + 1));
        stats.turnWin = m.players[i].turnWin;
        stats.turnLose = m.players[i].turnLose;
        stats.oneShotCount = m.players[i].oneShotCount;
        stats.time = m.players[i].time;
    }
    playerTurn = m.playerTurn;
    boardTurn = m.boardTurn;
    chainValue = m.chainValue;
    gameTimer = m.gameTimer;
    lastTurnTimer = m.lastTurnTimer;
    // Update adds no time to the restored clock until HandOverRoutine sets this again.
    gameStarted = false;
    e_GAME_STATE = Busy;
}

// Cards go back to their places; in the visible mode they lie face up, as the opening left them.
void GameManager::RebuildBoard(const SavedMatch& m, const CardCollection& pack) {
    ClearPreviousBoard();
    StopRoutine(showCardsAtStartRoutine);
    CardBoardParent = &world().CreateObject("CardBoard");
    // Sized for every slot, empty ones included, because a card's place comes from its index: with
    // 3 cards a line, slot 7 is column 1, row 2, whichever cards are gone.
    boardSlots_.assign(m.slots.size(), Weak<CardObject>());
    float templateHeight = 0.0f;
    for (std::size_t k = 0; k < m.slots.size(); ++k) {
        const SavedMatch::Slot& slot = m.slots[k];
        if (slot.card < 0) continue;
        CardObject* card = world().Instantiate(cardObjectPrefab, CardBoardParent.Get());
        if (!card) continue;
        // Read before LayOutBoard moves the cards, as it needs the height at which the template's
        // copies are made.
        templateHeight = card->transform().position().y;
        card->Inflate(pack.cardDatas[slot.card], &pack, slot.wordSide, globalDatas->wordLangage);
        card->flipCount = slot.flipCount;
        if (globalDatas->displayCardMode == Visible && card->animator) card->animator->Play(CardObject::kFlipReveal);
        boardSlots_[k] = card;
        cardObjectsInBoard.emplace_back(card);
    }
    // Sets cardByLine from the number of slots and the screen's shape, so it runs once boardSlots_
    // is sized and before LayOutBoard divides by it.
    SetCameraForDifficulty();
    LayOutBoard(templateHeight);
    if (!isVersusIA || !aiBrain) return;
    aiBrain->EndTurn();
    aiBrain->memory = static_cast<ComputerMemory>(m.computerMemory);
    aiBrain->stupidityLevel = m.stupidityLevel;
    aiBrain->thinkingRange = {m.thinkingMin, m.thinkingMax};
    aiBrain->memorizeRange = {m.memorizeMin, m.memorizeMax};
    aiBrain->knownedCards.clear();
    for (const int slot : m.knownSlots) {
        // A remembered slot without a card is passed over.
        if (boardSlots_[slot]) aiBrain->knownedCards.push_back(boardSlots_[slot]);
    }
}

// At the end of the frame, as the kept match was written: from the next frame on it runs as
// the unbroken match would have, the computer's draws included.
Routine GameManager::HandOverRoutine(std::uint64_t randomState) {
    co_await EndOfFrame();
    // Set after the rebuild, so that draws made meanwhile do not count, and before PlayTurn, which
    // must draw from this state.
    world().random().SetState(randomState);
    gameStarted = true;
    // The match was kept after its last pair but before the results: the win is recorded and the
    // wait for the results runs again from its start.
    if (IsVictory()) {
        ShowVeil(false);
        RecordStoryWin();
        StartVictory();
    } else if (isVersusIA && aiBrain && playerTurn == 1) {
        aiBrain->PlayTurn();
    }
    FinishSelection();
}

}  // namespace tf
