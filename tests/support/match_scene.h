#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/card_data.h"
#include "data/content.h"
#include "platform/assets.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "support/fake_preference_store.h"

namespace tf {

class AIBrain;
class AudioSource;
class Camera;
class CameraEffects;
class Canvas;
class CardObject;
class CurrentGameInfosPanel;
class EndGamePanelUI;
class GameManager;
class GlobalDatas;
class LevelIDItemUI;
class PlayerNamePanel;
class PreviewCardPack;
class ScoreManager;
class StoryManager;
class StoryPanelUI;

namespace test {

// A pack made in code: `count` cards "Numbers_00", "Numbers_01", ... with the ids "n0", "n1", ...
// and names in the "numbers" table, so a board of up to `count` pairs has no repeated card.
struct NumbersPack {
    explicit NumbersPack(int count);

    std::deque<Sprite> sprites;
    std::deque<CardData> cards;
    AudioClip destroyClip{"destroy", "destroy.wav", 0.4f};
    CardCollection pack;
    StringTable names;
};

// The game scene as the real game authors it, headless: settings, story and scores, the main
// camera with its shake, the card template with its four animation states, the menu and match
// panels, the HUD, the computer opponent, the three sound sources and the effect templates.
// Taps go through the real routing: widgets first, then the card colliders.
class MatchScene : public GameScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // With `store`, the scene keeps its preferences there instead of in `prefs`, which is then null.
    explicit MatchScene(std::uint64_t seed = 1, std::unique_ptr<PreferenceStore> store = nullptr);

    // The loaded fixture content (two small packs and their names), shared by every scene.
    static const Content& FixtureContent();

    // Everything the scene's components point at is declared before the world, so it outlives it.
    NumbersPack numbers{10};
    std::vector<LevelData> levels;
    AudioClip btnClip{"button", "button.wav", 0.1f};
    AudioClip normalClip{"pair", "pair.wav", 0.5f};
    AudioClip comboClip{"combo", "combo.wav", 0.5f};
    AudioClip luckClip{"luck", "luck.wav", 0.5f};
    AudioClip begin1{"begin", "begin.wav", 0.8f};
    AudioClip revealClip{"reveal", "reveal.wav", 0.2f};
    AudioClip hideClip{"hide", "hide.wav", 0.2f};
    FakePreferenceStore* prefs = nullptr;  // owned by the world; null with a store of the test's
    World world;

    // Frames of exactly 1/60 s.
    void Step(int frames = 1);
    // The frames a routine's wait of `seconds` takes at 1/60 s a frame (the first frame whose
    // time since the wait began reaches it).
    static int FramesFor(float seconds);

    // The unpaired cards, in layout order.
    std::vector<CardObject*> Board() const;
    CardObject* PartnerOf(const CardObject& card) const;
    CardObject* NonPartnerOf(const CardObject& card) const;
    // A finger on the card's place on the screen, then one frame.
    void Tap(const CardObject& card);
    void TapQuit();
    // Steps until the opening has handed over to the players (at most `maxFrames`).
    bool FinishOpening(int maxFrames = 2000);
    // One move: two cards of a pair, or two that differ and the half-second of the miss.
    void PlayPair();
    void PlayMiss();

    // The pack a story level or a custom game uses: the numbers pack.
    const CardCollection* numbersPack() const { return &numbers.pack; }

private:
    void Build(World& w);
};

}  // namespace test
}  // namespace tf
