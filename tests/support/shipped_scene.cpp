/*
 * Runs the real game scene and plays it through taps and stepped frames. Both constructors settle
 * the preference store before Load registers and starts the scene, so saved values are in place by
 * then. The tapping helpers also step the world, which gives a queued tap a frame to take effect.
 * PlayPair and PlayMiss first wait for the player's turn, while StartMiss leaves that to its
 * caller.
 */
#include "support/shipped_scene.h"

#include <gtest/gtest.h>

#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/shipped_content.h"

namespace tf::test {
namespace {

// Searches depth first: the object's own label wins, then everything under child 0 before child 1.
// Hidden children count too.
const Text* LabelOf(const GameObject& object) {
    if (const Text* text = object.GetComponent<Text>()) return text;
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (const Text* text = LabelOf(*object.GetChild(i))) return text;
    }
    return nullptr;
}

}  // namespace

ShippedScene::ShippedScene(std::uint64_t seed, int locale, const std::function<void(PreferenceStore&)>& store)
    : world(seed) {
    world.SetPreferenceStore(PreferenceStore::InMemory());
    // Locale 0 writes neither key and leaves the store empty. The `store` callback runs afterwards
    // and can overwrite both.
    if (locale != 0) {
        world.prefs().SetInt("LocaleKey", locale);
        world.prefs().SetInt("AlreadyLaunched", 1);
    }
    if (store) store(world.prefs());
    Load(GameSceneSetupFrom(ShippedContent()));
}

ShippedScene::ShippedScene(std::unique_ptr<PreferenceStore> store, const std::function<void(GameSceneSetup&)>& adjust,
                           std::uint64_t seed)
    : world(seed) {
    world.SetPreferenceStore(std::move(store));
    GameSceneSetup setup = GameSceneSetupFrom(ShippedContent());
    if (adjust) adjust(setup);
    Load(setup);
}

void ShippedScene::Load(GameSceneSetup setup) {
    // Assigned into this world's own localization, before the scene loads and can ask for a text.
    world.localization() = ShippedContent().localization;
    RegisterGameScene(world, std::move(setup), *this);
    world.LoadScene(GameScene::kName);
    Step(2);
}

void ShippedScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// `done` is asked before each frame and once more at the end, so it must bear being repeated. If
// it holds at once, no frame runs.
bool ShippedScene::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames && !done(); ++i) Step();
    return done();
}

GameObject& ShippedScene::At(const std::string& path) {
    GameObject* object = world.Find(path);
    // EXPECT is used because ASSERT cannot stand in a function that returns a value; the canvas
    // then takes the missing object's place so the test can go on.
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : *world.Find("Canvas");
}

bool ShippedScene::Shown(const std::string& path) { return At(path).activeInHierarchy(); }

std::string ShippedScene::TextAt(const std::string& path) {
    const Text* text = LabelOf(At(path));
    EXPECT_NE(text, nullptr) << path;
    return text ? text->text : std::string();
}

void ShippedScene::Tap(const std::string& path) { TapObject(At(path)); }

void ShippedScene::TapObject(GameObject& object) {
    EXPECT_TRUE(object.activeInHierarchy()) << object.name << " is hidden";
    Canvas::ForceUpdateCanvases(world);
    world.input().QueueTap(object);
    Step();
}

bool ShippedScene::WaitForTurn(int maxFrames) {
    return StepUntil([this] { return gameManager->gameStarted && gameManager->e_GAME_STATE == WaitForPlaying; },
                     maxFrames);
}

void ShippedScene::TapCard(const CardObject& card) {
    world.input().QueueTap(ScreenPointOf(card));
    Step();
}

void ShippedScene::PlayPair() {
    ASSERT_TRUE(WaitForTurn());
    CardObject* first = gameManager->cardObjectsInBoard.front().Get();
    for (const Weak<CardObject>& other : gameManager->cardObjectsInBoard) {
        if (other && other.Get() != first && other->identification == first->identification) {
            TapCard(*first);
            Step();
            TapCard(*other);
            Step();
            return;
        }
    }
    FAIL() << "no pair on the board";
}

void ShippedScene::PlayMiss() {
    ASSERT_TRUE(WaitForTurn());
    ASSERT_TRUE(StartMiss().second) << "every card left is of one pair";
    StepUntil([this] { return !gameManager->selectCardRoutine; }, 60 * 5);
}

std::pair<CardObject*, CardObject*> ShippedScene::StartMiss() {
    CardObject* first = gameManager->cardObjectsInBoard.front().Get();
    for (const Weak<CardObject>& other : gameManager->cardObjectsInBoard) {
        // The first card shares its own identification, so this test skips it as well as its mate.
        if (!other || other->identification == first->identification) continue;
        TapCard(*first);
        Step();
        TapCard(*other);
        return {first, other.Get()};
    }
    return {nullptr, nullptr};
}

bool ShippedScene::ClearBoard() {
    // The limit of 40 rounds ends the loop even when PlayPair fails, since its ASSERT returns only
    // from PlayPair. Each wait may take 7200 frames, 120 seconds at 60 a second.
    for (int guard = 0; guard < 40 && !gameManager->cardObjectsInBoard.empty(); ++guard) {
        if (!WaitForTurn(60 * 120)) return false;
        PlayPair();
        Step();
    }
    return gameManager->cardObjectsInBoard.empty();
}

void ShippedScene::QuitMatch() {
    // This tap also steps a frame, and the dialog has to be up after it: tapping a hidden button
    // fails the test.
    Tap("Canvas/GamePanel/TopBar/QuitButton");
    Tap("Canvas/ConfirmDialog/Card/SecondaryButton");
}

}  // namespace tf::test
