#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/card_data.h"
#include "data/game_enums.h"
#include "hud/played_match.h"
#include "data/player_stats.h"
#include "match/saved_match.h"
#include "platform/component.h"
#include "platform/localization.h"
#include "platform/object.h"
#include "platform/prefab.h"
#include "platform/routine.h"
#include "platform/ui/rect.h"
#include "platform/world.h"
#include "progression/story_level_starter.h"

namespace tf {

class AIBrain;
class AudioSource;
class CameraEffects;
class Canvas;
class CardNameEffectUI;
class CardObject;
class ComboUIEffect;
class CurrentGameInfosPanel;
class EndGamePanelUI;
class GameObject;
class GlobalDatas;
class LevelIDItemUI;
class Animator;
class ParticleEffect;
class MascotteBehaviour;
class MatchProgressUI;
class PlayerNamePanel;
class RectTransform;
class TurnBannerUI;
class ScoreManager;
class StoryManager;
class WordSpeaker;
struct AudioClip;

// The match controller: starts a match of one of four types, builds the board, runs the
// opening, the turns and the end of the match. The only instance of the game scene.
// Editor references point at objects of the same scene, which live as long as it does;
// cards and popups, which come and go, are held as weak handles.
class GameManager : public Component, public PlayedMatch, public StoryLevelStarter {
public:
    GlobalDatas* globalDatas = nullptr;
    E_GAME_STATE e_GAME_STATE = Busy;
    Board gameBoard;
    Prefab<CardObject> cardObjectPrefab;                // editor
    std::vector<Weak<CardObject>> cardObjectsInBoard;  // unpaired cards, in layout order
    Component* previewCardPack = nullptr;  // editor; the menu's pack preview, shown again after a custom or local game
    CameraEffects* camEffects = nullptr;  // editor

    // Size
    float cardOffsetX = 0.05f;  // editor; world x distance between two columns
    float cardOffsetZ = 0.05f;  // editor; world z distance between two rows
    int cardByLine = 0;
    RoutineHandle selectCardRoutine;
    Weak<CardObject> firstSelected;
    Weak<CardObject> secondSelected;
    Weak<GameObject> CardBoardParent;

    // Panel
    Canvas* canvas = nullptr;                       // editor
    // The part of the screen the board is framed in, clear of the bars; the pair's name shows
    // over its middle.
    RectTransform* boardArea = nullptr;             // editor
    PlayerNamePanel* playerPanelScript = nullptr;   // editor
    LocalizedString localPlayerName;                // editor
    EndGamePanelUI* endGamePanel = nullptr;         // editor
    LevelIDItemUI* levelIDItem = nullptr;           // editor
    GameObject* atBeginPanel = nullptr;             // editor
    Animator* atBeginPanelAnim = nullptr;           // editor
    CurrentGameInfosPanel* currentGameInfosPanel = nullptr;
    MatchProgressUI* progressUI = nullptr;  // editor; pairs found, tries left, each player's pairs
    TurnBannerUI* turnBanner = nullptr;     // editor; whose turn it is, at each change
    MascotteBehaviour* mascot = nullptr;    // editor; cheers at a pair, sad at a miss
    // The names against the computer, where the players are not numbered, and the turn banner's.
    LocalizedString localYou;           // editor
    LocalizedString localComputer;      // editor
    LocalizedString localTurnOf;        // editor; "{0}" the player's name
    LocalizedString localTurnYou;       // editor
    LocalizedString localTurnComputer;  // editor

    // Audio
    AudioSource* audioSourceBGM = nullptr;  // editor
    AudioSource* audioSourceBGS = nullptr;  // editor
    AudioSource* audioSourceSE = nullptr;   // editor
    const AudioClip* btnClip = nullptr;     // editor
    const AudioClip* normalClip = nullptr;  // editor
    const AudioClip* comboClip = nullptr;   // editor
    const AudioClip* luckClip = nullptr;    // editor
    const AudioClip* begin1 = nullptr;      // editor
    const AudioClip* missClip = nullptr;    // editor; two cards that are not a pair
    WordSpeaker* wordSpeaker = nullptr;     // editor; says the cards' names

    // Modes
    E_GAME_TYPE e_GAME_TYPE = None;
    RoutineHandle showCardsAtStartRoutine;

    // Score
    bool gameStarted = false;
    std::vector<PlayerStats> playersStats;
    int playerTurn = 0;
    int boardTurn = 0;  // misses in this match
    Prefab<ParticleEffect> psEffectPairFounded;       // editor
    Prefab<ParticleEffect> psEffectPairFoundedLuck;   // editor
    Prefab<ParticleEffect> psEffectPairFoundedCombo;  // editor
    Prefab<CardNameEffectUI> cardNameEffect;          // editor
    Weak<CardNameEffectUI> currentcardNameEffect;
    int chainValue = 0;
    Prefab<ComboUIEffect> chainPrefab;  // editor

    // HUD
    GameObject* MenuPanel = nullptr;   // editor
    GameObject* GamePanel = nullptr;   // editor
    GameObject* QuitButton = nullptr;  // editor

    // Story
    int levelIDCurrentlyPlayed = 0;
    StoryManager* storyManager = nullptr;
    ScoreManager* scoreManager = nullptr;
    int moveLimitCurrentlyPlayed = 0;  // 0 or less: no limit

    // VersusOnline
    GameObject* versusPanel = nullptr;      // editor
    GameObject* joinOnlinePanel = nullptr;  // editor
    bool isVersusLocal = false;
    bool isVersusIA = false;
    float timeBeforeStartWithIA = 0.0f;  // seconds
    RoutineHandle routinJoinIA;
    float gameTimer = 0.0f;      // seconds of match time
    float lastTurnTimer = 0.0f;  // match time at the end of the last move
    float timingBeforeShortGame = 0.0f;
    GameObject* particleSystemVictory = nullptr;  // editor
    AIBrain* aiBrain = nullptr;                   // editor

    void Start() override;
    void Update() override;
    void LateUpdate() override;

    // Bound by the scene: true while a question is shown over the screen.
    std::function<bool()> questionShown;
    // A match in progress waits while a question is asked over it: its clock stops and the
    // computer makes no pick, so time spent answering costs no points.
    bool MatchHeld() const { return gameStarted && questionShown && questionShown(); }

    // Match types and starts (setup)
    void SetShortGameType() { e_GAME_TYPE = ShortGame; }
    void SetCustomGameType() { e_GAME_TYPE = CustomGame; }
    void SetStoryGameType() { e_GAME_TYPE = StoryGame; }
    void SetVersusGameType() { e_GAME_TYPE = VersusGame; }
    void SetNoneGameType() { e_GAME_TYPE = None; }
    void SetIsVersusLocal(bool value) { isVersusLocal = value; }
    void SetIsVersusIA(bool value) { isVersusIA = value; }
    // A custom game for one player, or for two the local versus match it becomes.
    void SetCustomGameFor(int playerNumber);
    void StartStoryGame(int levelID);
    void PlayStoryLevel(int levelID) override;
    void StartShortGame();
    void StartCustomisableGame();
    void StartOnlineVersusGame();
    void CancelWaitForAI();
    void BuildAndShuffleCardID(int cardCount, std::vector<int>& shuffleListID);
    std::string GetStringGameTimer() const;
    // "You" and "Computer" against the computer, else the player's own name or the player word and
    // the number from 1.
    std::string PlayerName(int index) const;
    E_GAME_TYPE PlayedGameType() const override { return e_GAME_TYPE; }
    int PlayedLevelID() const override { return levelIDCurrentlyPlayed; }
    bool PlayedAgainstComputer() const override { return isVersusIA; }
    std::string PlayedPlayerName(int index) const override { return isVersusIA ? PlayerName(index) : OwnName(index); }
    // The name the player at `index` typed for a match of two at one device; empty for the default.
    std::string OwnName(int index) const;

    // Turns
    void SelectCard(CardObject* card, bool bypassBusy);
    bool IsPair(const CardObject& card1, const CardObject& card2) const;
    void NextPlayerTurn();

    // End
    void QuitGame();
    void ReloadGame();
    void PlayNextStoryLevel();
    // Heard after a miss has ended the match by the extreme mode or a story level's move limit,
    // once the match is quit; the level's index, or -1 outside the story.
    std::function<void(int levelID)> onOutOfTries;

    // A match kept from an earlier run (keep)
    // Bound by the scene: asks whether to continue the kept match, found when the controller starts.
    std::function<void()> offerToContinue;
    // True when the store holds a match this content can put back; one that it cannot (another
    // version, a pack or card gone) is dropped with a line in the log.
    bool HasMatchToContinue();
    // Puts the kept match back as it stood at its last settled move; false when there is none.
    bool ContinueMatch();
    void ForgetMatchInProgress();

    // Sound
    void PlayBGM(const AudioClip* clip);
    void PlayBGS(const AudioClip* clip);
    void PlaySE(const AudioClip* clip, float pitch) override;
    void PlayButtonClic();

    // Forward exchange shuffle: for i below count - 1, swap entry i with a random entry in [i, count).
    template <class T>
    void Shuffle(std::vector<T>& list);

private:
    // The one check of the scene's settings: each public operation that uses them starts with
    // it, and the steps those operations take rely on it.
    bool HasGlobalDatas() const;

    // setup
    void CreateGame();
    void GameStart();
    Routine RoutineStartWithIA();
    void SetRandomGameDatas();
    Routine ShowCardsAtStartRoutine();
    void DisplayGameHUD();
    void DisplayMenuHUD();
    void ClearPreviousBoard();
    float DealCards(std::vector<int>& ids);
    void LayOutBoard(float templateHeight);
    void SetCameraForDifficulty();
    void FollowScreenShape();
    void FrameBoard();
    void PutCameraAtRest();
    std::string PlayerLabel() const;
    void ShowTurnLabel();
    void ShowTurnBanner();
    void ShowProgress();

    // turns
    Routine SelectCardRoutine(Weak<CardObject> card);
    void FinishSelection();
    void DestroySelected();
    void ResetSelected();
    void EndOutOfTries();
    void SetPlayerTimer();
    void NextBoardTurn() { ++boardTurn; }
    void ShowVeil(bool shown);
    PlayerStats* CurrentPlayerStats();
    void ApplyPairKind(CardObject& first, CardObject& second, int chain, bool lucky);
    void ShowCombo(const CardObject& second, int chain);
    void ShowCardName(const CardObject& first, bool lucky);
    void ShowMiss();
    void CheerPair(int chain);
    void SayName(const CardObject& card);

    // end
    bool IsVictory() const { return cardObjectsInBoard.empty(); }
    void StartVictory();
    Routine VictoryRoutine();
    void RecordStoryWin();
    void RecordHighScore();

    // keep
    void KeepMatchInProgress();
    Routine KeepAtEndOfFrame(SavedMatch match);
    SavedMatch SnapshotMatch() const;
    struct MatchToContinue {
        SavedMatch match;
        const CardCollection* pack = nullptr;  // the match's theme, found in this content
    };
    std::optional<MatchToContinue> ReadMatchToContinue();
    const CardCollection* FindPack(std::string_view assetName) const;
    void ApplySettings(const SavedMatch& match, const CardCollection& pack);
    void ApplyPlay(const SavedMatch& match);
    void RebuildBoard(const SavedMatch& match, const CardCollection& pack);
    Routine HandOverRoutine(std::uint64_t randomState);
    void RemoveBoard();
    void ClearMatchPopups();
    void ReturnToMenuOf(E_GAME_TYPE type);

    bool quitDuringSelection_ = false;  // set when a miss quits the match from inside its sequence
    std::uint64_t selectionSerial_ = 0;  // grows at every accepted selection; an older sequence stops short
    RoutineHandle victoryRoutine_;
    std::vector<Weak<CardObject>> boardSlots_;  // every card dealt, in layout order; paired ones read as gone
    RoutineHandle keepRoutine_;
    RoutineHandle handOverRoutine_;
    bool boardLaidWide_ = false;  // the board was last laid out for a screen wider than tall
    float boardTemplateHeight_ = 0.0f;  // the card template's height the board was last laid out from
    glm::vec3 boardCentre_{0.0f};  // world, with the board's footprint along x and z
    glm::vec2 boardSize_{0.0f};
    Rect framedArea_;  // the board area's screen pixels the camera was last framed for
};

template <class T>
void GameManager::Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count - 1; ++i) {
        const int r = world().random().Range(i, count);
        std::swap(list[i], list[r]);
    }
}

}  // namespace tf
