#include "data/global_datas.h"
#include "hud/card_name_effect_ui.h"
#include "hud/combo_ui_effect.h"
#include "hud/current_game_infos_panel.h"
#include "hud/end_game_panel_ui.h"
#include "hud/match_progress_ui.h"
#include "hud/level_id_item_ui.h"
#include "match/ai_brain.h"
#include "match/camera_effects.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/animator.h"
#include "platform/camera.h"
#include "progression/score_manager.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"

namespace tf {
namespace {

constexpr float kMenuFieldOfView = 55.0f;  // degrees
constexpr float kVanishDelay = 0.5f;       // seconds of "CardBoxDesappear" before a card goes

void Show(Component* component) {
    if (component) component->gameObject().SetActive(true);
}

}  // namespace

void GameManager::StartVictory() { victoryRoutine_ = StartRoutine(VictoryRoutine()); }

// The timer still runs during the wait, so the scores count it.
Routine GameManager::VictoryRoutine() {
    co_await WaitForSeconds(1.5f);
    if (particleSystemVictory) particleSystemVictory->SetActive(true);
    const int players = globalDatas->playerNumber;
    for (int i = 0; i < players && i < static_cast<int>(playersStats.size()); ++i) {
        playersStats[i].score = ComputeScore(playersStats[i], players, gameTimer);
    }
    RecordHighScore();
    ForgetMatchInProgress();
    if (e_GAME_TYPE == StoryGame && levelIDItem) levelIDItem->gameObject().SetActive(false);
    ClearMatchPopups();
    if (endGamePanel) {
        Show(endGamePanel);
        endGamePanel->Inflate(playersStats, gameBoard);
    }
}

// The last pair wins the level: a quit during the wait before the results must not lose it.
void GameManager::RecordStoryWin() {
    if (e_GAME_TYPE == StoryGame && storyManager) storyManager->RecordWin(levelIDCurrentlyPlayed);
}

// A one-player score is kept the moment it is known, before the results count it up.
void GameManager::RecordHighScore() {
    if (globalDatas->playerNumber != 1 || !scoreManager || playersStats.empty()) return;
    scoreManager->RecordScore(playersStats[0].score, globalDatas->GetCurrentCardCollection());
}

// Stops everything the match was doing, clears the board within this frame and returns to the
// menu that started the match.
void GameManager::QuitGame() {
    StopRoutine(selectCardRoutine);
    StopRoutine(showCardsAtStartRoutine);
    StopRoutine(routinJoinIA);
    StopRoutine(victoryRoutine_);
    StopRoutine(handOverRoutine_);
    ForgetMatchInProgress();
    quitDuringSelection_ = true;
    if (aiBrain) {
        aiBrain->StopMemorizeBoard();
        aiBrain->EndTurn();
        if (aiBrain->versusVoile) aiBrain->versusVoile->SetActive(false);
    }
    if (currentGameInfosPanel) currentGameInfosPanel->HideAllItems();
    ClearMatchPopups();
    gameStarted = false;
    e_GAME_STATE = Busy;
    PutCameraAtRest();
    if (Camera* camera = Camera::main(world())) camera->fieldOfView = kMenuFieldOfView;
    RemoveBoard();
    ReturnToMenuOf(e_GAME_TYPE);
    DisplayMenuHUD();
}

// Every card still in the scene, paired ones included, vanishes; the parent goes at the end of
// this frame and takes the cards under it along.
void GameManager::RemoveBoard() {
    for (CardObject* card : world().FindObjectsOfType<CardObject>(true)) {
        if (card->animator) card->animator->Play(CardObject::kDesappear);
        world().Destroy(&card->gameObject(), kVanishDelay);
    }
    if (GameObject* parent = CardBoardParent.Get()) world().Destroy(parent);
    cardObjectsInBoard.clear();
    firstSelected.Reset();
    secondSelected.Reset();
}

// The match's notes and popups live on the canvas, over every screen: none may outlast the match.
void GameManager::ClearMatchPopups() {
    if (CardNameEffectUI* name = currentcardNameEffect.Get()) world().Destroy(&name->gameObject());
    currentcardNameEffect.Reset();
    for (ComboUIEffect* combo : world().FindObjectsOfType<ComboUIEffect>(true)) world().Destroy(&combo->gameObject());
    if (atBeginPanel) atBeginPanel->SetActive(false);
    if (versusPanel) versusPanel->SetActive(false);
    if (turnBanner) turnBanner->Hide();
    if (camEffects && camEffects->time > 0.0f) {
        camEffects->time = 0.0f;
        camEffects->ResetCam();
    }
}

void GameManager::ReturnToMenuOf(E_GAME_TYPE type) {
    switch (type) {
        case ShortGame:
            e_GAME_TYPE = None;
            globalDatas->displayTimeAtBegin = timingBeforeShortGame;
            break;
        case StoryGame:
            Show(world().FindObjectOfType<StoryPanelUI>(true));
            moveLimitCurrentlyPlayed = 0;
            levelIDCurrentlyPlayed = 0;
            break;
        case CustomGame: Show(previewCardPack); break;
        case VersusGame:
            if (isVersusLocal) Show(previewCardPack);
            break;
        case None: break;
    }
}

void GameManager::ReloadGame() {
    if (HasGlobalDatas()) CreateGame();
}

void GameManager::PlayNextStoryLevel() {
    if (!storyManager) return;
    const int next = levelIDCurrentlyPlayed + 1;
    if (next < 0 || next >= static_cast<int>(storyManager->levelList.size())) return;
    if (!storyManager->levelList[next]) return;
    StartStoryGame(next);
}

}  // namespace tf
