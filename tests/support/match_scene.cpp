/*
 * Builds a game scene from a card pack made in code plus fixture content, then plays it frame by
 * frame through queued taps. The constructor prepares preferences, texts and levels, then loads
 * the scene, which calls Build to run the game's own scene builder and adjust the result. The
 * helpers find cards on the board, tap them and step the world, so time moves only when a test
 * asks for it. Much of the scene is linked by raw pointers into this object, which must therefore
 * stay where it is.
 */
#include "support/match_scene.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "hud/end_game_panel_ui.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/ui/button.h"
#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/string_table_csv.h"
#include "platform/tap_routing.h"
#include "platform/ui/canvas.h"

namespace tf::test {

NumbersPack::NumbersPack(int count) {
    names.name = "numbers";
    for (int i = 0; i < count; ++i) {
        const std::string id = fmt::format("n{}", i);
        sprites.push_back(Sprite{fmt::format("number_{}", i), fmt::format("number_{}.png", i), 64, 64});
        names.entries[id] = {fmt::format("Card {}", i), fmt::format("Carte {}", i), fmt::format("Carta {}", i)};
        CardData card;
        card.identification = id;
        // Sprites and cards live in deques because push_back there leaves the addresses of earlier
        // elements valid; a vector could move them and break this pointer and those in the pack.
        card.sprite = &sprites.back();
        card.localIdentification = LocalizedString{"numbers", id};
        card.wordColorBg = Color{0.2f, 0.4f, 0.6f, 1.0f};
        // Padded to two digits: card 7 is "Numbers_07".
        card.assetName = fmt::format("Numbers_{:02}", i);
        cards.push_back(card);
    }
    for (const CardData& card : cards) pack.cardDatas.push_back(&card);
    pack.localIdentification = LocalizedString{"packs", "numbers"};
    // The pack points into its own NumbersPack, so a copy would still refer to the original's clip
    // and cards.
    pack.destroyClip = &destroyClip;
    pack.assetName = "numbers";
}

namespace {

// The scene's labels read the shipped interface tables, whatever packs a test plays with.
void AddInterfaceTables(Localization& localization) {
    for (const char* name : {"hud", "menu", "options", "results", "codex"}) {
        std::ifstream file(std::filesystem::path(TWINFLIP_CONTENT) / "strings" / (std::string(name) + ".csv"));
        const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        std::string error;
        std::optional<StringTable> table = ParseStringTableCsv(name, text, &error);
        // A table that cannot be parsed fails the test, but the remaining ones are still loaded.
        EXPECT_TRUE(table) << name << ": " << error;
        if (table) localization.AddTable(std::move(*table));
    }
}

}  // namespace

const Content& MatchScene::FixtureContent() {
    // Loaded on the first call and then shared, so the files are read once per test program.
    static const std::unique_ptr<Content> content = [] {
        ContentLoadResult loaded = LoadContent(std::filesystem::path(TWINFLIP_FIXTURES) / "content_ok");
        // GoogleTest evaluates the message only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(loaded.errors.empty()) << loaded.errors.front();
        AddInterfaceTables(loaded.content->localization);
        return std::move(loaded.content);
    }();
    return *content;
}

MatchScene::MatchScene(std::uint64_t seed, std::unique_ptr<PreferenceStore> store) : world(seed) {
    if (!store) {
        auto fake = std::make_unique<FakePreferenceStore>();
        // The raw pointer is taken before the move, after which the world owns the store.
        prefs = fake.get();
        store = std::move(fake);
    }
    world.SetPreferenceStore(std::move(store));
    // The shared content is const and is copied here, so the numbers table is added to this
    // world's texts alone.
    world.localization() = FixtureContent().localization;
    world.localization().AddTable(numbers.names);
    // Three levels of the numbers pack: a move limit of 5, then no limit with visible cards, then words.
    levels = {
        LevelData{5, &numbers.pack, VeryEasy, Hide_Default, 1.0f, ImageToImage_Default},
        LevelData{0, &numbers.pack, Easy, Visible, 0.0f, ImageToImage_Default},
        LevelData{3, &numbers.pack, Normal_Default, Hide_Default, 2.0f, ImageToText},
    };
    world.RegisterScene("Game", [this](World& w) { Build(w); });
    world.LoadScene("Game");
    InstallTapRouting(world);
}

// The production builder over the numbers pack and these levels and sounds; the controller
// starts a versus match against the computer without a join wait.
void MatchScene::Build(World& w) {
    const Content& content = FixtureContent();
    GameSceneSetup setup;
    setup.playableCardCollection = {&numbers.pack, content.FindPack("animals"), content.FindPack("fruits")};
    setup.cardCollection = &numbers.pack;
    for (const LevelData& level : levels) setup.levelList.push_back(&level);
    setup.sounds = GameSceneSounds{&btnClip, &normalClip, &comboClip, &luckClip, &begin1, &revealClip, &hideClip};
    setup.timeBeforeStartWithIA = 0.0f;
    // The builder receives this object as its GameScene; the lines below use the handles kept
    // there, so they have to follow it.
    BuildGameScene(w, setup, *this);
    // Where the test scene differs: its quit button stays reachable on the results screen, which
    // hides nothing, so a test can quit from any phase with the one button.
    quitButton->SetParent(&canvas->gameObject(), false);
    quitButton->SetSiblingIndex(2);
    endGamePanel->transformsToHide.clear();
}

void MatchScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

int MatchScene::FramesFor(float seconds) {
    // The small subtraction keeps a rounding error from adding a frame when the product is a whole
    // number: 0.5 s gives ceil(29.999) = 30, and 0.51 s gives 31. A wait of 0 still takes one
    // frame.
    const int frames = static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f));
    return frames < 1 ? 1 : frames;
}

std::vector<CardObject*> MatchScene::Board() const {
    std::vector<CardObject*> cards;
    for (const Weak<CardObject>& card : gameManager->cardObjectsInBoard) {
        if (card) cards.push_back(card.Get());
    }
    return cards;
}

CardObject* MatchScene::PartnerOf(const CardObject& card) const {
    for (CardObject* other : Board()) {
        // Both cards of a pair share an identification, so the address is what tells the card from
        // its partner.
        if (other != &card && other->identification == card.identification) return other;
    }
    return nullptr;
}

// Returns null when the board holds nothing but this card's own pair.
CardObject* MatchScene::NonPartnerOf(const CardObject& card) const {
    for (CardObject* other : Board()) {
        if (other->identification != card.identification) return other;
    }
    return nullptr;
}

void MatchScene::Tap(const CardObject& card) {
    world.input().QueueTap(ScreenPointOf(card));
    Step();
}

void MatchScene::TapQuit() {
    world.input().QueueTap(*quitButton);
    // The first tap is given a frame to open the confirmation before its button is tapped.
    Step();
    world.input().QueueTap(confirmDialog->secondaryButton->gameObject());
    Step();
}

bool MatchScene::FinishOpening(int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        // Tested before stepping, so a scene that is already waiting for a move is not advanced.
        if (gameManager->gameStarted && gameManager->e_GAME_STATE == WaitForPlaying) return true;
        Step();
    }
    return false;
}

// The first card's selection settles on the frame after its tap; the second tap waits for it.
void MatchScene::PlayPair() {
    CardObject* first = Board().front();
    CardObject* second = PartnerOf(*first);
    ASSERT_NE(second, nullptr);
    Tap(*first);
    Step();
    Tap(*second);
}

// Needs two different pairs on the board; with one left there is no second card and the assert
// fails.
void MatchScene::PlayMiss() {
    CardObject* first = Board().front();
    CardObject* second = NonPartnerOf(*first);
    ASSERT_NE(second, nullptr);
    Tap(*first);
    Step();
    Tap(*second);
    // Half a second is 30 frames here.
    Step(FramesFor(0.5f));
}

}  // namespace tf::test
