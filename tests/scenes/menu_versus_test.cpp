// The versus screen of the shipped scene, driven through its real widgets: the computer's board
// size and memory, and the names of two players at one device, each kept between runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "automation/auto_player.h"
#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "hud/end_game_panel_ui.h"
#include "hud/match_progress_ui.h"
#include "hud/player_name_panel.h"
#include "match/ai_brain.h"
#include "match/game_manager.h"
#include "platform/preference_store.h"
#include "platform/text_entry.h"
#include "platform/ui/text.h"
#include "platform/ui/text_field.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "services/temp_folder.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kVersus = "Canvas/MenuPanel/VersusMenu/";

// One run of the game on a store file that outlives it.
class GameRun {
public:
    explicit GameRun(const std::filesystem::path& store) : world(5) {
        world.SetPreferenceStore(PreferenceStore::Open(store));
        world.localization() = test::ShippedContent().localization;
        RegisterGameScene(world, GameSceneSetupFrom(test::ShippedContent()), scene);
        world.LoadScene(GameScene::kName);
        Step();
        Tap("Canvas/MenuPanel/MainMenu/Buttons/VersusButton");
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void Tap(const std::string& path) {
        GameObject* object = world.Find(path);
        ASSERT_NE(object, nullptr) << path;
        // A finger's tap elsewhere puts the keyboard away, as the widgets do for a tap on the screen.
        if (TextEntry& entry = world.service<TextEntry>(); !entry.IsTypingInto(*object)) entry.End();
        world.input().QueueTap(*object);
        Step();
    }
    bool IsOn(const std::string& path) { return world.Find(kVersus + path)->GetComponent<Toggle>()->isOn(); }
    TextField& Field(int player) {
        return *world.Find(std::string(kVersus) + "FriendPanel/Names/NameField" + std::to_string(player))->GetComponent<TextField>();
    }
    std::string Shown(int player) {
        return world.Find(std::string(kVersus) + "FriendPanel/Names/NameField" + std::to_string(player) + "/Text")
            ->GetComponent<Text>()->text;
    }
    void TypeName(int player, const std::string& typed) {
        Tap(std::string(kVersus) + "FriendPanel/Names/NameField" + std::to_string(player));
        world.service<TextEntry>().Replace(typed);
        Step();
    }
    bool PlayToResults() {
        AutoPlayer player(world, scene, 3);
        for (int frame = 0; frame < 60 * 900 && !scene.ResultsShown(); ++frame) {
            player.BeforeFrame(kFrame);
            Step();
        }
        return scene.ResultsShown();
    }

    World world;
    GameScene scene;
};

// Nothing is written until a choice changes; the choices shape the next match against the
// computer and are shown again, and used again, in the next run.
TEST(VersusScreenComputer, ItsChoicesShapeTheMatchAndAreKeptBetweenRuns) {
    test::TempFolder folder("twinflip-versus");
    const auto store = folder.path() / "prefs.db";
    {
        GameRun run(store);
        EXPECT_TRUE(run.IsOn("ComputerPanel/BoardSize/Toggle3")) << "ten pairs first";
        EXPECT_TRUE(run.IsOn("ComputerPanel/Memory/Toggle2")) << "fair first";
        run.Tap(std::string(kVersus) + "ComputerPanel/BoardSize/Toggle3");
        EXPECT_FALSE(run.world.prefs().HasKey(prefs::kComputerDifficulty)) << "the kept choice again writes nothing";
        run.Tap(std::string(kVersus) + "ComputerPanel/BoardSize/Toggle1");
        run.Tap(std::string(kVersus) + "ComputerPanel/Memory/Toggle3");
        EXPECT_EQ(run.world.prefs().GetInt(prefs::kComputerDifficulty), Easy);
        EXPECT_EQ(run.world.prefs().GetInt(prefs::kComputerMemory), 2);
        run.Tap(std::string(kVersus) + "VersusComputerButton");
        run.Step();
        EXPECT_EQ(run.scene.gameManager->cardObjectsInBoard.size(), 8u) << "four pairs";
        EXPECT_EQ(run.scene.aiBrain->memory, ComputerMemory::Sharp);
        EXPECT_LE(run.scene.aiBrain->stupidityLevel, TemperFor(ComputerMemory::Sharp).highestLevel);
    }
    GameRun again(store);
    EXPECT_TRUE(again.IsOn("ComputerPanel/BoardSize/Toggle1"));
    EXPECT_FALSE(again.IsOn("ComputerPanel/BoardSize/Toggle3"));
    EXPECT_TRUE(again.IsOn("ComputerPanel/Memory/Toggle3"));
    again.Tap(std::string(kVersus) + "ComputerPanel/BoardSize/Toggle2");
    again.Tap(std::string(kVersus) + "VersusComputerButton");
    again.Step();
    EXPECT_EQ(again.scene.gameManager->cardObjectsInBoard.size(), 12u) << "six pairs";
    EXPECT_EQ(again.scene.aiBrain->memory, ComputerMemory::Sharp);
}

// Typed names, cleaned, name the players on the turn banner, the bar and the results, and come
// back in the next run; an emptied field gives the numbered default back.
TEST(VersusScreenNames, TypedNamesAreShownEverywhereAndKeptBetweenRuns) {
    test::TempFolder folder("twinflip-names");
    const auto store = folder.path() / "prefs.db";
    {
        GameRun run(store);
        EXPECT_EQ(run.Shown(1), "");
        run.TypeName(1, "Ana");
        EXPECT_EQ(run.Shown(1), "Ana|") << "a caret while it is typed into";
        run.TypeName(2, " Bob\n<b>\x01 ");
        EXPECT_EQ(run.world.prefs().GetString(prefs::PlayerNameKey(0)), "Ana") << "tapping the other field ends the first";
        run.Tap(std::string(kVersus) + "VersusLocalButton");
        EXPECT_EQ(run.world.prefs().GetString(prefs::PlayerNameKey(1)), "Bobb");
        run.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
        GameManager& gm = *run.scene.gameManager;
        for (int i = 0; i < 600 && gm.e_GAME_STATE != WaitForPlaying; ++i) run.Step();
        EXPECT_EQ(gm.turnBanner->text->text, "Ana's turn!");
        EXPECT_EQ(gm.playerPanelScript->playerText->text, "Ana");
        EXPECT_EQ(gm.progressUI->playerTexts[0]->text, "Ana: 0");
        EXPECT_EQ(gm.progressUI->playerTexts[1]->text, "Bobb: 0");
        ASSERT_TRUE(run.PlayToResults());
        const std::string heading = gm.endGamePanel->headText->text;
        EXPECT_TRUE(heading == "Ana wins" || heading == "Bobb wins") << heading;
    }
    {
        GameRun run(store);
        EXPECT_EQ(run.Shown(1), "Ana");
        EXPECT_EQ(run.Shown(2), "Bobb");
        run.TypeName(1, "");
        run.Tap(std::string(kVersus) + "VersusLocalButton");
        EXPECT_EQ(run.scene.gameManager->PlayerName(0), "Player 1");
        run.Tap("Canvas/MenuPanel/ModeOptions/PlayButton");
        EXPECT_EQ(run.scene.gameManager->PlayerName(1), "Bobb");
    }
    // A hostile stored name: far too long, with controls and direction overrides.
    PreferenceStore::Open(store)->SetString(prefs::PlayerNameKey(0), "\u202E" + std::string(5000, 'W') + "\n");
    GameRun run(store);
    EXPECT_EQ(run.Shown(1), std::string(kPlayerNameLength, 'W'));
}

}  // namespace
}  // namespace tf
