#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/card_data.h"

namespace tf {

class AIBrain;
class AudioSource;
class Button;
class Camera;
class CameraEffects;
class Canvas;
class CodexCardInfosPanel;
class ConfirmDialog;
class CodexCardsListPanel;
class CodexPanel;
class CardObject;
class CurrentGameInfosPanel;
class EndGamePanelUI;
class GameManager;
class GameObject;
class GlobalDatas;
class LevelIDItemUI;
class LocaleSelector;
class MascotteBehaviour;
class ModeOptionsOrigin;
class PlayerNamePanel;
class PreviewCardPack;
class ScoreManager;
class SoundManager;
class StoryManager;
class StoryPanelUI;
class WordSpeaker;
class World;
struct AudioClip;
struct Content;
struct Sprite;

// The sounds the scene hands to the match controller and the card template; a missing one
// leaves its source silent.
struct GameSceneSounds {
    const AudioClip* btnClip = nullptr;
    const AudioClip* normalClip = nullptr;
    const AudioClip* comboClip = nullptr;
    const AudioClip* luckClip = nullptr;
    const AudioClip* begin1 = nullptr;
    const AudioClip* revealClip = nullptr;
    const AudioClip* hideClip = nullptr;
    const AudioClip* music = nullptr;       // looped on the music channel from the start
    const AudioClip* ambience = nullptr;    // looped on the ambience channel from the start
    const AudioClip* volumeTest = nullptr;  // heard while the effects volume moves
    // The results: the heading's jingle, each new line, the score count's loop and its end.
    const AudioClip* resultsJingle = nullptr;
    const AudioClip* resultsLine = nullptr;
    const AudioClip* resultsLoop = nullptr;
    const AudioClip* resultsEnd = nullptr;
    const AudioClip* missClip = nullptr;  // two cards that are not a pair
};

// The interface pictures; a missing one leaves a plain rectangle.
struct GameScenePictures {
    const Sprite* logo = nullptr;
    const Sprite* starFull = nullptr;
    const Sprite* starEmpty = nullptr;
    const Sprite* levelLocked = nullptr;
    // By E_MASCOTTE_ANIMATION: idle, lucky move, combo, fail.
    std::vector<const Sprite*> mascot;
    const Sprite* keyboardHighlight = nullptr;
    const Sprite* speaker = nullptr;  // marks what says a word when tapped
};

// What the game scene is built from. Everything pointed at must outlive the world.
struct GameSceneSetup {
    std::vector<const CardCollection*> playableCardCollection;  // menu order
    const CardCollection* cardCollection = nullptr;             // the pack chosen at first
    std::vector<const LevelData*> levelList;                    // story order
    GameSceneSounds sounds;
    GameScenePictures pictures;
    float timeBeforeStartWithIA = 0.0f;  // seconds before the computer joins (game.json may set it)
    std::filesystem::path speechFolder;  // the cards' spoken names; empty or missing: silent
};

// The content's packs, levels, interface sounds and pictures and editor values (game.json), as
// the shipped scene uses them.
GameSceneSetup GameSceneSetupFrom(const Content& content);

// The scene's main components, for the app's drivers and the tests. They belong to the world
// and are valid until its next scene load.
struct GameScene {
    static constexpr const char* kName = "Game";
    // Every screen's way back and the match's quit button carry it: Escape taps the last shown.
    static constexpr const char* kBackButtonTag = "BackButton";

    GlobalDatas* globalDatas = nullptr;
    StoryManager* storyManager = nullptr;
    ScoreManager* scoreManager = nullptr;
    Camera* camera = nullptr;
    CameraEffects* cameraEffects = nullptr;
    Canvas* canvas = nullptr;
    GameManager* gameManager = nullptr;
    AIBrain* aiBrain = nullptr;
    PlayerNamePanel* playerNamePanel = nullptr;
    LevelIDItemUI* levelIDItem = nullptr;
    CurrentGameInfosPanel* currentGameInfosPanel = nullptr;
    PreviewCardPack* previewCardPack = nullptr;
    EndGamePanelUI* endGamePanel = nullptr;
    StoryPanelUI* storyPanel = nullptr;
    GameObject* quitButton = nullptr;
    GameObject* veil = nullptr;
    AudioSource* audioSourceSE = nullptr;
    // The results panel's buttons: play again, next story level, back to the menu.
    Button* replayButton = nullptr;
    Button* nextLevelButton = nullptr;
    Button* menuButton = nullptr;
    MascotteBehaviour* mascot = nullptr;
    // The one question dialog over every screen: leaving a match, quitting the game.
    ConfirmDialog* confirmDialog = nullptr;

    // The menu screens under MenuPanel (object paths in docs/SCENE.md); one shows at a time.
    GameObject* mainMenu = nullptr;
    GameObject* versusMenu = nullptr;
    GameObject* modeOptions = nullptr;
    ModeOptionsOrigin* modeOptionsOrigin = nullptr;  // on modeOptions
    GameObject* optionsScreen = nullptr;
    GameObject* parentsScreen = nullptr;  // the grown-ups' options, from the options screen
    GameObject* privacyScreen = nullptr;  // the privacy statement
    GameObject* waitingPanel = nullptr;  // while the computer opponent joins
    CodexPanel* codexPanel = nullptr;
    CodexCardsListPanel* codexCardsListPanel = nullptr;
    CodexCardInfosPanel* codexCardInfosPanel = nullptr;
    SoundManager* soundManager = nullptr;
    WordSpeaker* wordSpeaker = nullptr;
    LocaleSelector* localeSelector = nullptr;

    // Whether the results panel is up (a match was won and scored).
    bool ResultsShown() const;
    // Where the main camera shows the card, in screen pixels.
    glm::vec2 ScreenPointOf(const CardObject& card) const;
};

// Builds the game scene into `world` (the settings object is reused when one survives from an
// earlier scene) and fills `scene`.
void BuildGameScene(World& world, const GameSceneSetup& setup, GameScene& scene);

// Registers the scene under GameScene::kName; `scene` is filled at every load and must outlive
// the world's use of the scene.
void RegisterGameScene(World& world, GameSceneSetup setup, GameScene& scene);

}  // namespace tf
