#include <algorithm>
#include <cmath>
#include <string>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "data/versus_options.h"
#include "hud/current_game_infos_panel.h"
#include "hud/end_game_panel_ui.h"
#include "hud/level_id_item_ui.h"
#include "hud/match_progress_ui.h"
#include "hud/player_name_panel.h"
#include "match/ai_brain.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/text.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/shape_layout.h"
#include "platform/verify.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"

namespace tf {
namespace {

// The stored interface language as the word language; a value that names no language (the store
// is not validated on read) is English, as the options panel shows it.
Langage StoredWordLangage(World& world) {
    const int stored = world.prefs().GetInt(prefs::kLocaleKey);
    return stored >= English && stored <= Spanish ? static_cast<Langage>(stored) : English;
}

void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetShown(Component* component, bool shown) {
    if (component) component->gameObject().SetActive(shown);
}

struct BoardShape {
    int cardByLine;
    float fieldOfView;  // degrees
};

BoardShape ShapeFor(DifficultyName difficulty) {
    switch (difficulty) {
        case VeryEasy: return {2, 30.0f};
        case Easy: return {2, 45.0f};
        case Normal_Default: return {3, 45.0f};
        case Medium: return {4, 55.0f};
        case Hard: return {4, 55.0f};
    }
    return {2, 30.0f};
}

// The pieces of an asset name that are decimal numbers, reduced to indexes of a pack of `count`.
void AppendIdsOf(const std::string& assetName, int count, std::vector<int>& ids) {
    for (const std::string& piece : SplitNonDigits(assetName)) {
        if (const auto number = ParseInt32(piece)) ids.push_back(*number % count);
    }
}

}  // namespace

// Looks collaborators up once; the menus own the screen until a match starts.
void GameManager::Start() {
    World& w = world();
    globalDatas = w.FindObjectOfType<GlobalDatas>(true);
    storyManager = w.FindObjectOfType<StoryManager>(true);
    scoreManager = w.FindObjectOfType<ScoreManager>(true);
    currentGameInfosPanel = w.FindObjectOfType<CurrentGameInfosPanel>(true);
    e_GAME_STATE = Busy;
    SetShown(levelIDItem, false);
    SetShown(endGamePanel, false);
    SetShown(atBeginPanel, false);
    if (HasGlobalDatas()) globalDatas->ConfirmAppAlreadyLaunched();
    if (offerToContinue && HasMatchToContinue()) offerToContinue();
}

bool GameManager::HasGlobalDatas() const {
    return TF_VERIFY(globalDatas, "the match controller needs the scene's GlobalDatas: create it before the controller's first frame");
}

void GameManager::Update() {
    if (gameStarted && !MatchHeld()) gameTimer += world().deltaTime();
    FollowScreenShape();
}

// A phone turned mid-match lays the same board out again for its new shape; cards keep their order.
void GameManager::FollowScreenShape() {
    if (!CardBoardParent || boardSlots_.empty() || !globalDatas) return;
    if (ShapeLayout::IsWide(world()) == boardLaidWide_) return;
    const auto live = [](const Weak<CardObject>& card) { return static_cast<bool>(card); };
    if (std::none_of(boardSlots_.begin(), boardSlots_.end(), live)) return;
    // The grid is laid out in world places from a parent at the origin, as when the board was dealt.
    CardBoardParent->transform().SetPosition(glm::vec3(0.0f));
    SetCameraForDifficulty();
    LayOutBoard(boardTemplateHeight_);
}

void GameManager::StartStoryGame(int levelID) {
    if (!HasGlobalDatas()) return;
    if (!storyManager || levelID < 0 || levelID >= static_cast<int>(storyManager->levelList.size())) return;
    const LevelData* level = storyManager->levelList[levelID];
    if (!level) return;
    e_GAME_TYPE = StoryGame;
    levelIDCurrentlyPlayed = levelID;
    moveLimitCurrentlyPlayed = level->moveLimit;
    globalDatas->playerNumber = 1;
    globalDatas->cardCollection = level->cardCollection;
    globalDatas->CopyLevelOptions(*level);
    globalDatas->wordLangage = StoredWordLangage(world());
    globalDatas->noErrorMode = false;
    SetShown(levelIDItem, true);
    if (levelIDItem) levelIDItem->Inflate(levelID + 1);
    CreateGame();
}

void GameManager::SetCustomGameFor(int playerNumber) {
    const bool twoPlayers = playerNumber == 2;
    if (twoPlayers) {
        SetVersusGameType();
    } else {
        SetCustomGameType();
    }
    SetIsVersusLocal(twoPlayers);
    SetIsVersusIA(false);
}

void GameManager::PlayStoryLevel(int levelID) {
    PlayButtonClic();
    StartStoryGame(levelID);
}

// Never the pack of the short game just played, unless it is the only playable one.
void GameManager::StartShortGame() {
    if (!HasGlobalDatas()) return;
    std::vector<const CardCollection*> candidates = globalDatas->playableCardCollection;
    if (candidates.empty()) return;
    if (e_GAME_TYPE == ShortGame && candidates.size() > 1) {
        candidates.erase(candidates.begin() + globalDatas->GetCurrentCardCollection());
    }
    e_GAME_TYPE = ShortGame;
    GlobalDatas& datas = *globalDatas;
    datas.wordLangage = StoredWordLangage(world());
    datas.cardCollection = candidates[world().random().Range(0, static_cast<int>(candidates.size()))];
    datas.difficulty = Normal_Default;
    datas.playerNumber = 1;
    datas.pairMode = static_cast<PairMode>(world().random().Range(0, 2));
    datas.displayCardMode = Hide_Default;
    timingBeforeShortGame = datas.displayTimeAtBegin;
    datas.displayTimeAtBegin = datas.pairMode == ImageToText ? 4.0f : 2.0f;
    datas.noErrorMode = false;
    CreateGame();
}

void GameManager::StartCustomisableGame() {
    if (!HasGlobalDatas()) return;
    if (e_GAME_TYPE == VersusGame) globalDatas->playerNumber = 2;
    if (e_GAME_TYPE == CustomGame) globalDatas->playerNumber = 1;
    CreateGame();
}

void GameManager::StartOnlineVersusGame() {
    if (!HasGlobalDatas()) return;
    globalDatas->playerNumber = 2;
    if (routinJoinIA) CancelWaitForAI();
    routinJoinIA = StartRoutine(RoutineStartWithIA());
}

void GameManager::CancelWaitForAI() {
    if (!routinJoinIA) return;
    StopRoutine(routinJoinIA);
    routinJoinIA.Reset();
}

Routine GameManager::RoutineStartWithIA() {
    co_await WaitForSeconds(timeBeforeStartWithIA);
    e_GAME_TYPE = VersusGame;
    isVersusIA = true;
    SetRandomGameDatas();
    // The board size and memory the versus screen keeps; the drawn difficulty is not used.
    globalDatas->difficulty = StoredComputerDifficulty(world().prefs());
    if (aiBrain) aiBrain->memory = StoredComputerMemory(world().prefs());
    globalDatas->wordLangage = StoredWordLangage(world());
    SetShown(versusPanel, true);
    SetShown(joinOnlinePanel, false);
    CreateGame();
}

// The draws come in this order: pack, difficulty, pair mode, word language (English or French).
void GameManager::SetRandomGameDatas() {
    GlobalDatas& datas = *globalDatas;
    Random& random = world().random();
    const int packCount = static_cast<int>(datas.playableCardCollection.size());
    if (packCount > 0) datas.cardCollection = datas.playableCardCollection[random.Range(0, packCount)];
    datas.difficulty = static_cast<DifficultyName>(random.Range(0, 5));
    datas.pairMode = static_cast<PairMode>(random.Range(0, 2));
    datas.displayCardMode = Hide_Default;
    datas.displayTimeAtBegin = 3.0f;
    datas.wordLangage = static_cast<Langage>(random.Range(0, 2));
}

void GameManager::CreateGame() {
    ForgetMatchInProgress();
    DisplayGameHUD();
    if (isVersusIA && aiBrain) aiBrain->InitializeAI();
    chainValue = 0;
    playersStats.clear();
    for (int i = 1; i <= globalDatas->playerNumber; ++i) playersStats.emplace_back("Player " + std::to_string(i));
    if (globalDatas->pairMode != ImageToText) {
        globalDatas->wordLangage = StoredWordLangage(world());
    }
    gameBoard = Board(globalDatas->cardCollection, PairsForDifficulty(globalDatas->difficulty));
    playerTurn = 0;
    boardTurn = 0;
    e_GAME_STATE = Busy;
    std::vector<int> ids;
    BuildAndShuffleCardID(gameBoard.cardCount, ids);
    ClearPreviousBoard();
    CardBoardParent = &world().CreateObject("CardBoard");
    const float templateHeight = DealCards(ids);
    Shuffle(cardObjectsInBoard);
    boardSlots_ = cardObjectsInBoard;
    SetCameraForDifficulty();
    LayOutBoard(templateHeight);
    ShowProgress();
    if (showCardsAtStartRoutine) StopRoutine(showCardsAtStartRoutine);
    showCardsAtStartRoutine = StartRoutine(ShowCardsAtStartRoutine());
}

// A board built over a match still in progress must not leave that match's cards or sequences
// behind: they would stay tappable and resolve moves of a board that is gone. Nor the computer's
// turn and its veil, which would take every tap on the new board.
void GameManager::ClearPreviousBoard() {
    StopRoutine(selectCardRoutine);
    StopRoutine(victoryRoutine_);
    StopRoutine(handOverRoutine_);
    if (aiBrain) aiBrain->EndTurn();
    ShowVeil(false);
    firstSelected.Reset();
    secondSelected.Reset();
    cardObjectsInBoard.clear();
    if (GameObject* previous = CardBoardParent.Get()) world().Destroy(previous);
}

// Two copies per drawn id, the second one the word side in picture-to-word matches; returns the
// height at which the template's copies were made.
float GameManager::DealCards(std::vector<int>& ids) {
    const CardCollection* pack = gameBoard.cardCollection;
    const bool wordPairs = globalDatas->pairMode == ImageToText;
    float templateHeight = 0.0f;
    for (int pair = 0; pair < gameBoard.cardCount && !ids.empty(); ++pair) {
        const int id = ids[world().random().Range(0, static_cast<int>(ids.size()))];
        const CardData* cardData = pack->cardDatas[id];
        for (const bool wordSide : {false, wordPairs}) {
            CardObject* card = world().Instantiate(cardObjectPrefab, CardBoardParent.Get());
            if (!card) continue;
            templateHeight = card->transform().position().y;
            cardObjectsInBoard.emplace_back(card);
            card->Inflate(cardData, pack, wordSide, globalDatas->wordLangage);
        }
        ids.erase(std::find(ids.begin(), ids.end(), id));
    }
    return templateHeight;
}

void GameManager::SetCameraForDifficulty() {
    const BoardShape shape = ShapeFor(globalDatas->difficulty);
    cardByLine = shape.cardByLine;
    const int count = static_cast<int>(boardSlots_.size());
    // On a screen wider than tall the board lies on its side, its rows becoming columns; the
    // framing then sizes it to its area.
    boardLaidWide_ = ShapeLayout::IsWide(world());
    if (boardLaidWide_ && count > cardByLine) cardByLine = (count + cardByLine - 1) / cardByLine;
    if (Camera* camera = Camera::main(world())) camera->fieldOfView = shape.fieldOfView;
}

// Rows along z and columns along x, then the parent moves so the grid is centred on the origin.
void GameManager::LayOutBoard(float templateHeight) {
    const int count = static_cast<int>(boardSlots_.size());
    const int rows = cardByLine > 0 ? (count + cardByLine - 1) / cardByLine : 0;
    glm::vec2 cardSize(0.0f);
    for (int k = 0; k < count; ++k) {
        CardObject* card = boardSlots_[k].Get();
        if (!card) continue;
        const float column = static_cast<float>(k % cardByLine);
        const float row = static_cast<float>(k / cardByLine);
        card->transform().SetPosition({cardOffsetX * column, templateHeight + 0.03f, cardOffsetZ * row});
        if (const BoxCollider* box = card->gameObject().GetComponent<BoxCollider>()) {
            cardSize = glm::vec2(box->size.x, box->size.z) * glm::vec2(card->transform().localScale.x, card->transform().localScale.z);
        }
    }
    CardBoardParent->transform().SetPosition({-cardOffsetX * 0.5f * static_cast<float>(cardByLine - 1), 0.0f,
                                              -cardOffsetZ * 0.5f * static_cast<float>(rows - 1)});
    boardTemplateHeight_ = templateHeight;
    boardCentre_ = {0.0f, templateHeight + 0.03f, 0.0f};
    boardSize_ = {cardOffsetX * static_cast<float>(std::max(cardByLine - 1, 0)) + cardSize.x,
                  cardOffsetZ * static_cast<float>(std::max(rows - 1, 0)) + cardSize.y};
    FrameBoard();
}

void GameManager::LateUpdate() {
    if (!CardBoardParent || !boardArea) return;
    if (boardArea->ScreenRect() != framedArea_) FrameBoard();
}

// The board shows in the middle of its area: upright at the field of view of its difficulty, on a
// wide screen as big as the area holds. The lens slides the picture there, so the board keeps
// the look of a camera right above it.
void GameManager::FrameBoard() {
    Camera* camera = Camera::main(world());
    if (!camera || !CardBoardParent) return;
    Canvas::ForceUpdateCanvases(world());
    const glm::vec2 screen = world().service<Screen>().size();
    framedArea_ = boardArea ? boardArea->ScreenRect() : Rect{0.0f, 0.0f, screen.x, screen.y};
    camera->lensShift = glm::vec2(0.0f);
    if (framedArea_.width <= 0.0f || framedArea_.height <= 0.0f) return;
    if (boardLaidWide_ && boardSize_.x > 0.0f && boardSize_.y > 0.0f) {
        const glm::vec2 from(camera->WorldToScreenPoint(boardCentre_));
        const float perMetre = glm::length(glm::vec2(camera->WorldToScreenPoint(boardCentre_ + glm::vec3(0.01f, 0.0f, 0.0f))) - from) * 100.0f;
        const float wanted = std::min(framedArea_.width / boardSize_.x, framedArea_.height / boardSize_.y);
        const float tanHalf = std::tan(glm::radians(camera->fieldOfView) * 0.5f) * perMetre / wanted;
        camera->fieldOfView = glm::degrees(2.0f * std::atan(tanHalf));
    }
    const glm::vec2 seen(camera->WorldToScreenPoint(boardCentre_));
    camera->lensShift = (framedArea_.center() - seen) / screen;
}

void GameManager::PutCameraAtRest() {
    if (Camera* camera = Camera::main(world())) camera->lensShift = glm::vec2(0.0f);
    framedArea_ = Rect{};
}

// Pool the pack until it covers the board, shuffle it, and read each drawn card's number from
// its asset name.
void GameManager::BuildAndShuffleCardID(int cardCount, std::vector<int>& shuffleListID) {
    shuffleListID.clear();
    if (!HasGlobalDatas()) return;
    const CardCollection* pack = globalDatas->cardCollection;
    if (!pack || pack->cardDatas.empty()) return;
    std::vector<const CardData*> pool;
    do {
        pool.insert(pool.end(), pack->cardDatas.begin(), pack->cardDatas.end());
    } while (static_cast<int>(pool.size()) < cardCount);
    Shuffle(pool);
    const int packSize = static_cast<int>(pack->cardDatas.size());
    for (int i = 0; i < cardCount; ++i) {
        if (pool[i]) AppendIdsOf(pool[i]->assetName, packSize, shuffleListID);
    }
}

Routine GameManager::ShowCardsAtStartRoutine() {
    SetShown(atBeginPanel, true);
    const GlobalDatas& datas = *globalDatas;
    if (datas.displayTimeAtBegin > 0.0f || datas.displayCardMode == Visible) {
        co_await WaitForSeconds(0.5f);
        for (std::size_t i = 0; i < cardObjectsInBoard.size(); ++i) {
            co_await WaitForSeconds(0.05f);
            if (CardObject* card = cardObjectsInBoard[i].Get()) card->FlipAnimation(true);
        }
    }
    if (datas.displayTimeAtBegin > 0.0f && datas.displayCardMode == Hide_Default) {
        if (isVersusIA && aiBrain) aiBrain->StartMemorizeBoard();
        co_await WaitForSeconds(datas.displayTimeAtBegin);
        if (isVersusIA && aiBrain) aiBrain->StopMemorizeBoard();
        if (atBeginPanelAnim) atBeginPanelAnim->Play("AlphaOff");
        for (std::size_t i = 0; i < cardObjectsInBoard.size(); ++i) {
            co_await WaitForSeconds(0.03f);
            if (CardObject* card = cardObjectsInBoard[i].Get()) card->FlipAnimation(false);
        }
    }
    PlaySE(begin1, world().random().Range(0.95f, 1.05f));
    SetShown(atBeginPanel, false);
    GameStart();
}

void GameManager::GameStart() {
    e_GAME_STATE = WaitForPlaying;
    if (e_GAME_TYPE == VersusGame) {
        if (currentGameInfosPanel) currentGameInfosPanel->ActiveVersusGameInfos();
        ShowTurnLabel();
        ShowTurnBanner();
    }
    gameTimer = 0.0f;
    lastTurnTimer = 0.0f;
    gameStarted = true;
    KeepMatchInProgress();
}

void GameManager::DisplayGameHUD() {
    SetShown(MenuPanel, false);
    SetShown(GamePanel, true);
    SetShown(QuitButton, true);
    // A match for one names no player, whoever's turn the last match ended on.
    if (playerPanelScript) playerPanelScript->SetPlayerName("", Color::White());
    if (!currentGameInfosPanel) return;
    switch (e_GAME_TYPE) {
        case ShortGame: currentGameInfosPanel->ActiveShortGameInfos(); break;
        case CustomGame: currentGameInfosPanel->ActiveCustomGameInfos(); break;
        case StoryGame: currentGameInfosPanel->ActiveStoryGameInfos(); break;
        default: break;  // the versus information waits for GameStart
    }
}

void GameManager::DisplayMenuHUD() {
    SetShown(MenuPanel, true);
    SetShown(GamePanel, false);
    SetShown(levelIDItem, false);
}

std::string GameManager::GetStringGameTimer() const { return FormatF2(gameTimer); }

std::string GameManager::PlayerLabel() const { return PlayerName(playerTurn); }

std::string GameManager::PlayerName(int index) const {
    const Localization& localization = world().localization();
    if (isVersusIA && index == 0 && !localYou.IsEmpty()) return localization.GetLocalizedString(localYou);
    if (isVersusIA && index == 1 && !localComputer.IsEmpty()) return localization.GetLocalizedString(localComputer);
    if (std::string own = OwnName(index); !own.empty()) return own;
    return localization.GetLocalizedString(localPlayerName) + " " + std::to_string(index + 1);
}

std::string GameManager::OwnName(int index) const {
    if (isVersusIA || !globalDatas || index < 0 || index >= kNamedPlayers) return {};
    return globalDatas->playerNames[static_cast<std::size_t>(index)];
}

void GameManager::ShowTurnBanner() {
    if (!turnBanner || !playerPanelScript) return;
    LocalizedString message = localTurnOf;
    message.arguments = {PlayerName(playerTurn)};
    if (isVersusIA) message = playerTurn == 0 ? localTurnYou : localTurnComputer;
    const std::vector<Color>& colors = playerPanelScript->colors;
    const Color color = playerTurn < static_cast<int>(colors.size()) ? colors[playerTurn] : Color::Black();
    turnBanner->Show(world().localization().GetLocalizedString(message), color);
}

// In a story level a miss is allowed while the misses so far do not pass the limit.
void GameManager::ShowProgress() {
    if (!progressUI) return;
    MatchProgress progress;
    progress.pairs = gameBoard.cardCount;
    progress.pairsFound = std::max(0, gameBoard.cardCount - static_cast<int>(cardObjectsInBoard.size()) / 2);
    if (e_GAME_TYPE == StoryGame && moveLimitCurrentlyPlayed > 0) {
        progress.triesLeft = std::max(0, moveLimitCurrentlyPlayed + 1 - boardTurn);
    }
    if (playersStats.size() >= 2) {
        for (int i = 0; i < static_cast<int>(playersStats.size()); ++i) {
            progress.names.push_back(PlayerName(i));
            progress.pairsByPlayer.push_back(playersStats[i].turnWin);
        }
    }
    progressUI->Inflate(progress);
}

void GameManager::ShowTurnLabel() {
    if (!playerPanelScript) return;
    const std::vector<Color>& colors = playerPanelScript->colors;
    const Color color = playerTurn < static_cast<int>(colors.size()) ? colors[playerTurn] : Color::White();
    playerPanelScript->SetPlayerName(PlayerLabel(), color);
}

}  // namespace tf
