#pragma once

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
class CardObject;
class CurrentGameInfosPanel;
class EndGamePanelUI;
class GameManager;
class GameObject;
class GlobalDatas;
class LevelIDItemUI;
class PlayerNamePanel;
class PreviewCardPack;
class ScoreManager;
class StoryManager;
class StoryPanelUI;
class World;
struct AudioClip;
struct Content;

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
};

// What the game scene is built from. Everything pointed at must outlive the world.
struct GameSceneSetup {
    std::vector<const CardCollection*> playableCardCollection;  // menu order
    const CardCollection* cardCollection = nullptr;             // the pack chosen at first
    std::vector<const LevelData*> levelList;                    // story order
    GameSceneSounds sounds;
    float timeBeforeStartWithIA = 0.0f;  // seconds before the computer joins (game.json may set it)
};

// The content's packs, levels and editor values (game.json), as the shipped scene uses them.
GameSceneSetup GameSceneSetupFrom(const Content& content);

// The scene's main components, for the app's drivers and the tests. They belong to the world
// and are valid until its next scene load.
struct GameScene {
    static constexpr const char* kName = "Game";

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
