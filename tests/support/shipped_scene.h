#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/world.h"
#include "scenes/game_scene.h"

namespace tf {

class CardObject;
class PreferenceStore;

namespace test {

inline constexpr const char* kMainMenu = "Canvas/MenuPanel/MainMenu";
inline constexpr const char* kModeOptions = "Canvas/MenuPanel/ModeOptions";

// The path of `path` under the screen at `screen`.
inline std::string In(const char* screen, const std::string& path) { return std::string(screen) + "/" + path; }

// The shipped game scene, headless, built from the shipped content on an empty memory store and
// driven through its real widgets and cards, as a player's finger would.
class ShippedScene : public GameScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    // `store` fills the preference store before the scene starts.
    explicit ShippedScene(std::uint64_t seed = 11, int locale = 0,
                          const std::function<void(PreferenceStore&)>& store = nullptr);
    // The same on `store` (kept as it is), with `adjust` applied to the shipped setup first.
    ShippedScene(std::unique_ptr<PreferenceStore> store, const std::function<void(GameSceneSetup&)>& adjust,
                 std::uint64_t seed = 11);

    World world;

    void Step(int frames = 1);
    // The frames a wait of `seconds` takes.
    static int FramesFor(float seconds) { return static_cast<int>(seconds / kFrame + 0.999f); }
    bool StepUntil(const std::function<bool()>& done, int maxFrames = 60 * 60);

    // The object at the path; fails the test when it is missing.
    GameObject& At(const std::string& path);
    bool Shown(const std::string& path);
    // The text of the label at the path (its own or its first descendant's).
    std::string TextAt(const std::string& path);
    void Tap(const std::string& path);
    void TapObject(GameObject& object);

    // Steps until the board takes a player's tap.
    bool WaitForTurn(int maxFrames = 60 * 30);
    void TapCard(const CardObject& card);
    // Two cards of a pair; two that differ and the time their miss shows.
    void PlayPair();
    void PlayMiss();
    // The two taps of a miss, without waiting for it: the two cards, or nulls when none differ.
    std::pair<CardObject*, CardObject*> StartMiss();
    // Every pair left, waiting out the computer's turns.
    bool ClearBoard();
    // Leaves the match by its quit button, as a player who means it.
    void QuitMatch();

private:
    void Load(GameSceneSetup setup);
};

}  // namespace test
}  // namespace tf
