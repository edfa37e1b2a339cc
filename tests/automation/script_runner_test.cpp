// Scripts played into the real game scene, headless: every input goes through the device's
// queue, every check reads the scene after the frames that followed.
#include "automation/script_runner.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/ui/image.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "services/temp_folder.h"
#include "support/match_scene.h"
#include "support/recorder.h"

namespace tf {
namespace {

// Plays script text into a match scene and keeps the runner afterwards for the checks. A new Play
// replaces the runner, so the failure and exit code are those of the latest script, while the list
// of screenshots keeps growing.
class ScriptRunnerTest : public ::testing::Test {
protected:
    ScriptRunnerTest() { scene.Step(); }

    GameManager& gm() { return *scene.gameManager; }

    void StartCustomGame(DifficultyName difficulty) {
        gm().SetCustomGameType();
        scene.globalDatas->difficulty = difficulty;
        gm().StartCustomisableGame();
    }

    // Plays the script to its end (or `maxFrames`); the frames stepped.
    int Play(const std::string& text, int maxFrames = 60 * 60) {
        // Test scripts are expected to parse. The error's message is read only when the check
        // fails, so a missing error is never dereferenced.
        const ParsedScript parsed = ParseScript(text);
        EXPECT_FALSE(parsed.error) << parsed.error->message;
        runner = std::make_unique<ScriptRunner>("test.tfs", parsed.commands, scene,
                                                [this](const std::filesystem::path& png) {
                                                    // Stands in for the picture writer: nothing is
                                                    // drawn, and the path is noted with the world's
                                                    // frame number, for example "a.png@12".
                                                    screenshots.push_back(png.string() + "@" +
                                                                          std::to_string(scene.world.frameCount()));
                                                });
        int frames = 0;
        for (; frames < maxFrames; ++frames) {
            // The runner acts before the step and is asked right after whether it is done, so the
            // frame in which the script ends is neither stepped nor counted.
            runner->BeforeFrame(scene.world, test::MatchScene::kFrame);
            if (runner->done()) break;
            scene.Step();
        }
        return frames;
    }

    // Can be streamed into a check whether or not the script failed.
    std::string Failure() const { return runner->failure().value_or("(none)"); }

    // The card laid out at row i, column j, found by its place rather than by the runner.
    CardObject* LaidOutAt(int position) {
        // Positions run along a row and then on to the next one. With four cards to a line,
        // position 6 is column 2, row 1, so the card is looked for at x = 2 * cardOffsetX and z =
        // 1 * cardOffsetZ.
        const int column = position % gm().cardByLine;
        const int row = position / gm().cardByLine;
        for (CardObject* card : scene.Board()) {
            const glm::vec3 local = card->transform().localPosition;
            // Positions are floats, so they are compared within a small tolerance rather than for
            // equality.
            if (std::abs(local.x - gm().cardOffsetX * column) < 1e-4f && std::abs(local.z - gm().cardOffsetZ * row) < 1e-4f) {
                return card;
            }
        }
        // The place is empty, as after its pair was taken, or lies outside the board.
        return nullptr;
    }

    std::vector<std::string> journal;  // before the scene, whose objects note into it as they go
    std::vector<std::string> keys;
    test::MatchScene scene;
    std::unique_ptr<ScriptRunner> runner;
    std::vector<std::string> screenshots;
};

TEST_F(ScriptRunnerTest, PlaysAMatchToTheResultsThroughTheCardCommands) {
    StartCustomGame(Easy);
    // An easy board has 8 cards, so four card-pair commands clear it. With the one deliberate
    // miss, this gives the 4 won turns and 1 lost turn checked below.
    Play("card-miss\ncard-pair\ncard-pair\ncard-pair\ncard-pair\nwait-until Canvas/EndGamePanel shown 5\n");
    EXPECT_FALSE(runner->failure()) << Failure();
    EXPECT_EQ(runner->exitCode(), 0);
    EXPECT_TRUE(scene.ResultsShown());
    ASSERT_EQ(gm().playersStats.size(), 1u);
    EXPECT_EQ(gm().playersStats[0].turnWin, 4);
    EXPECT_EQ(gm().playersStats[0].turnLose, 1);
}

// The list of cards shrinks as pairs leave; the board's places do not.
TEST_F(ScriptRunnerTest, ACardPositionIsItsPlaceOnTheLaidOutBoard) {
    StartCustomGame(Easy);
    ASSERT_TRUE(scene.FinishOpening());
    CardObject* first = LaidOutAt(0);
    ASSERT_NE(first, nullptr);
    CardObject* partner = scene.PartnerOf(*first);
    // Looks for the first place after 0 that does not hold the partner of card 0. The card-pair
    // below takes card 0 and its partner, so the card found here is still on the board afterwards.
    int other = 1;
    while (LaidOutAt(other) == partner) ++other;
    // Remembered as a pointer while all 8 cards are there. After the pair has gone, the same
    // number must still select this card, although its index in the shorter list may have changed.
    CardObject* target = LaidOutAt(other);

    Play("card-pair\nwait 0.1");
    ASSERT_FALSE(runner->failure()) << Failure();
    ASSERT_EQ(scene.Board().size(), 6u) << "card-pair takes the first pair in layout order";
    Play("card " + std::to_string(other));
    scene.Step();
    EXPECT_EQ(gm().firstSelected.Get(), target);

    Play("card 0");
    EXPECT_EQ(Failure(), "test.tfs:1: the card at board position 0 has left the board");
    Play("\ncard 8");
    EXPECT_EQ(Failure(), "test.tfs:2: there is no board position 8: the board has 8 (0 to 7)");
}

TEST_F(ScriptRunnerTest, CardCommandsWaitForTheBoardToTakeATap) {
    StartCustomGame(VeryEasy);
    // Played without finishing the opening first, so the runner itself has to hold the tap back
    // until the board takes it.
    Play("card 0");
    EXPECT_TRUE(gm().gameStarted) << "the tap waited for the opening to end";
    scene.Step();
    EXPECT_EQ(gm().firstSelected.Get(), LaidOutAt(0));
}

TEST_F(ScriptRunnerTest, ACardCommandWithoutAMatchFailsAtItsTimeout) {
    const int frames = Play("card 0");
    EXPECT_EQ(Failure(), "test.tfs:1: the board took no tap within 10 s: no card is on the board");
    // 10 s at 60 frames a second are 600 steps. Play's own limit is 3600 frames, so it was the
    // runner's timeout that ended the script.
    EXPECT_EQ(frames, 600);
}

TEST_F(ScriptRunnerTest, ACardTapThatSomethingCoversFailsTheScript) {
    StartCustomGame(VeryEasy);
    ASSERT_TRUE(scene.FinishOpening());
    // Covers the board, so the tap is sent but does not reach the card. The runner must notice
    // that the card did not turn rather than count the tap as done.
    scene.veil->SetActive(true);
    Play("card-pair");
    EXPECT_EQ(Failure(), "test.tfs:1: the tap on the first card did not turn it (is something over the board?)");
}

TEST_F(ScriptRunnerTest, AWaitLastsItsFrameTime) {
    // 0.5 s takes 30 steps of 1/60 s, and the quit adds none. A wait of 0 below ends in the first
    // BeforeFrame, before any step.
    EXPECT_EQ(Play("wait 0.5\nquit"), 30);
    EXPECT_FALSE(runner->failure());
    EXPECT_TRUE(scene.world.application().QuitRequested());
    EXPECT_EQ(Play("wait 0"), 0);
}

TEST_F(ScriptRunnerTest, WaitUntilFailsAtItsTimeoutAndNotBefore) {
    // A timeout of 1 s must last exactly 60 steps; giving up a frame early or late changes the
    // returned count.
    EXPECT_EQ(Play("wait-until Canvas/Nothing shown 1"), 60);
    EXPECT_EQ(Failure(), "test.tfs:1: Canvas/Nothing not found after 1 s");
    StartCustomGame(VeryEasy);
    Play("wait-until Canvas/GamePanel shown\nwait-until Canvas/atBeginPanel hidden 0.1");
    EXPECT_EQ(Failure(), "test.tfs:2: Canvas/atBeginPanel still shown after 0.1 s");
}

TEST_F(ScriptRunnerTest, TapPressesTheObjectAtThePathAndRefusesAHiddenOne) {
    // Outside a match the quit button exists but is hidden. That must read differently from a path
    // that leads to no object, which the next script tries.
    Play("tap Canvas/QuitButton");
    EXPECT_EQ(Failure(), "test.tfs:1: Canvas/QuitButton is hidden");
    Play("tap Canvas/NoSuchButton");
    EXPECT_EQ(Failure(), "test.tfs:1: Canvas/NoSuchButton not found");

    StartCustomGame(VeryEasy);
    ASSERT_TRUE(scene.FinishOpening());
    // The quit button only opens the dialog; its secondary button is the one that leaves the
    // match. The last line waits for the game panel to go, so the check below sees the match
    // ended.
    Play("tap Canvas/QuitButton\ntap Canvas/ConfirmDialog/Card/SecondaryButton\nwait-until Canvas/GamePanel hidden 1");
    EXPECT_FALSE(runner->failure()) << Failure();
    EXPECT_FALSE(gm().gameStarted);
}

// One expectation line and the exact failure text it must produce, path and line number included.
struct ExpectCase {
    const char* label;
    const char* line;
    const char* failure;  // empty when the expectation holds
};

void PrintTo(const ExpectCase& c, std::ostream* os) { *os << c.label; }

// Reuses the scene and Play of the runner's fixture, adding only the parameter.
class ScriptExpectTest : public ScriptRunnerTest, public testing::WithParamInterface<ExpectCase> {};

TEST_P(ScriptExpectTest, ComparesWhatTheLabelShows) {
    StartCustomGame(VeryEasy);
    // Lets a frame pass after the start, while the opening's panel with the label under test is
    // still up.
    scene.Step();
    Play(GetParam().line);
    // No failure is read as an empty text, so passing and failing cases share one comparison.
    EXPECT_EQ(runner->failure().value_or(""), GetParam().failure);
}

// expect wants the whole label and expect-contains a part of it, so "Look carefully" alone fails
// the first. The text runs to the end of the line, and quotes around it are not part of it. A path
// can also fail for having no label, being hidden or not existing.
INSTANTIATE_TEST_SUITE_P(
    Labels, ScriptExpectTest,
    testing::Values(
        ExpectCase{"exact", "expect Canvas/atBeginPanel Look carefully and remember where the cards are!", ""},
        ExpectCase{"quoted", "expect Canvas/atBeginPanel \"Look carefully and remember where the cards are!\"", ""},
        ExpectCase{"differs", "expect Canvas/atBeginPanel Look carefully",
                   "test.tfs:1: Canvas/atBeginPanel shows \"Look carefully and remember where the cards are!\", expected \"Look carefully\""},
        ExpectCase{"contains", "expect-contains Canvas/atBeginPanel the cards", ""},
        ExpectCase{"doesNotContain", "expect-contains Canvas/atBeginPanel dogs",
                   "test.tfs:1: Canvas/atBeginPanel shows \"Look carefully and remember where the cards are!\", which does not contain \"dogs\""},
        ExpectCase{"noLabel", "expect GameManager x", "test.tfs:1: GameManager has no label"},
        ExpectCase{"hidden", "expect Canvas/EndGamePanel/Card/Head x", "test.tfs:1: Canvas/EndGamePanel/Card/Head is hidden"},
        ExpectCase{"missing", "expect Canvas/Nope x", "test.tfs:1: Canvas/Nope not found"}));

TEST_F(ScriptRunnerTest, ScreenshotsAndInputsTakeAFrameEach) {
    GameObject& listener = scene.world.CreateObject("KeyListener");
    // Notes the frame number in which an update saw the key go down, to be compared with the frame
    // numbers of the screenshots.
    listener.AddComponent<test::Recorder>(journal, "keys").onUpdate = [&](test::Recorder& r) {
        if (r.world().input().GetKeyDown(Key::Space)) keys.push_back("space@" + std::to_string(r.world().frameCount()));
    };
    const std::uint64_t start = scene.world.frameCount();
    Play("screenshot a.png\nkey space\nscreenshot shots/b.png");
    EXPECT_FALSE(runner->failure()) << Failure();
    // The first screenshot takes frame start. The key is queued before the next step, whose update
    // already counts start + 2, and the second screenshot comes after that step at the same count.
    // An input is therefore visible in a screenshot on the following line.
    EXPECT_EQ(screenshots, (std::vector<std::string>{"a.png@" + std::to_string(start),
                                                     "shots/b.png@" + std::to_string(start + 2)}));
    EXPECT_EQ(keys, std::vector<std::string>{"space@" + std::to_string(start + 2)});
}

TEST_F(ScriptRunnerTest, AGameThatEndsBeforeTheScriptFailsIt) {
    Play("wait 1\nexpect Canvas/atBeginPanel x", 10);
    runner->GameEnded();
    EXPECT_EQ(Failure(), "test.tfs:1: the game ended before this line ran");
    Play("wait 0.1");
    // This script had finished before the game ended, so the call must not turn it into a failure.
    runner->GameEnded();
    EXPECT_FALSE(runner->failure());
}

// The shipped scene, whose quit button stays in the match's top bar, against the computer.
TEST(ScriptRunnerVersus, ClearBoardWaitsOutTheComputersTurnsAndEndsWithTheBoard) {
    World world(5);
    world.localization() = test::MatchScene::FixtureContent().localization;
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(test::MatchScene::FixtureContent()), scene);
    world.LoadScene(GameScene::kName);
    world.Step(test::MatchScene::kFrame);
    scene.gameManager->SetVersusGameType();
    scene.gameManager->SetIsVersusIA(true);
    scene.gameManager->StartOnlineVersusGame();
    const auto play = [&](const char* text) {
        // Each text gets its own runner on the same running match. The screenshot callback is left
        // empty, as these scripts take none.
        ScriptRunner runner("versus.tfs", ParseScript(text).commands, scene, {});
        std::ostringstream errors;
        PlayScript(world, runner, test::MatchScene::kFrame, errors);
        return errors.str();
    };
    // The miss hands the turn to the computer, so clear-board has to wait out the other side's
    // turns before it can go on. An empty error text means that all three lines succeeded.
    EXPECT_EQ(play("card-miss\nclear-board\nwait-until Canvas/EndGamePanel shown 5\n"), "");
    EXPECT_TRUE(scene.ResultsShown());
    ASSERT_EQ(scene.gameManager->playersStats.size(), 2u);
    const PlayerStats& computer = scene.gameManager->playersStats[1];
    EXPECT_GE(computer.turnLose + computer.turnWin, 1) << "the computer played after the miss";
    EXPECT_EQ(play("clear-board"), "") << "a cleared board has nothing left to clear";
}

TEST(PlayScript, StopsAtTheGamesQuitAndReportsTheFailure) {
    std::vector<std::string> journal;
    test::MatchScene scene;
    GameObject& quitter = scene.world.CreateObject("Quitter");
    quitter.AddComponent<test::Recorder>(journal, "q").onUpdate = [](test::Recorder& r) {
        if (r.world().frameCount() == 5) r.world().application().Quit();
    };
    ScriptRunner runner("quit.tfs", ParseScript("wait 0.5\ntap Canvas").commands, scene, {});
    std::ostringstream errors;
    EXPECT_EQ(PlayScript(scene.world, runner, test::MatchScene::kFrame, errors), 1);
    EXPECT_EQ(errors.str(), "quit.tfs:1: the game ended before this line ran\n");
}

// A FIFO blocked the start, and a device or an endless stream was read without limit.
TEST(LoadScriptFile, RefusesWhatIsNotAFileOfReasonableSize) {
    const test::TempFolder temp("twinflip-script");
    const std::filesystem::path& folder = temp.path();
    // Opening a FIFO for reading normally blocks until something opens it for writing, and nothing
    // here does. The loader must therefore look at the file's type before it opens it, or this
    // test would hang.
    ASSERT_EQ(mkfifo((folder / "fifo").c_str(), 0600), 0);
    // One byte over the limit, the smallest size that must be refused.
    std::ofstream(folder / "huge") << std::string(kMaxScriptBytes + 1, '#');
    struct Case {
        std::filesystem::path file;
        const char* why;
    };
    // /dev/zero never reaches an end, and the folder itself is refused with the same message as
    // the FIFO. The loop binds the temporary cases by reference, which the range keeps alive until
    // it ends.
    for (const Case& c : {Case{folder / "fifo", "not a regular file"}, Case{"/dev/zero", "not a regular file"},
                          Case{folder / "huge", "longer than"}, Case{folder, "not a regular file"}}) {
        const LoadedScript loaded = LoadScriptFile(c.file);
        EXPECT_NE(loaded.error.find(c.why), std::string::npos) << c.file << ": " << loaded.error;
        // A refused file must leave no commands behind, so a caller cannot run a part of it.
        EXPECT_TRUE(loaded.commands.empty()) << c.file;
    }
}

// `--script /etc/shadow` printed the file's first line, hash and all.
TEST(LoadScriptFile, APasswordFileIsRefusedByItsLineWithoutItsText) {
    const test::TempFolder temp("twinflip-script");
    const std::filesystem::path file = temp.path() / "shadow";
    std::ofstream(file) << "root:$y$j9T$Zq0s3cretHash:19700:0:99999:7:::\n";
    const LoadedScript loaded = LoadScriptFile(file);
    EXPECT_TRUE(loaded.error.starts_with(file.string() + ":1: not a script")) << loaded.error;
    EXPECT_EQ(loaded.error.find("s3cret"), std::string::npos) << loaded.error;
    EXPECT_EQ(loaded.error.find("root"), std::string::npos) << loaded.error;
    EXPECT_TRUE(loaded.commands.empty());
}

}  // namespace
}  // namespace tf
