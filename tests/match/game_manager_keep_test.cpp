/*
 * Checks the record of a running match that the game keeps in its preference store under one key:
 * when it appears, when it can be put back, when it is refused and when it is dropped. The largest
 * test plays a match to its end, noting the stored record after each frame, then has forked
 * children replay it and die, and continues from the files they leave. That works because the
 * player's choices follow from the match state and the scenes compared start from the same seed.
 * The other tests carry a record into a new scene's store, mostly after editing its JSON, and take
 * one step, by which time the offer or refusal has happened. The log belongs to the whole process,
 * so the editing tests clear it for each case.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "data/versus_options.h"
#include "match/ai_brain.h"
#include "hud/end_game_panel_ui.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/localized_text.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "support/match_scene.h"
#include "services/temp_folder.h"

namespace tf {
namespace {

using test::MatchScene;
namespace fs = std::filesystem;

// The kinds of match, each set up the way its menu would.
struct MatchKind {
    // The name is also the test's suffix and the seed for its kill frames. It must therefore be
    // unique and made of letters, digits or underscores, and renaming a kind moves its kills to
    // other frames.
    const char* name;
    std::function<void(MatchScene&)> start;
};

// The pack, difficulty and display choices go into the shared datas before the start call, so that
// the match is dealt from them.
void Custom(MatchScene& scene, E_GAME_TYPE type, DifficultyName difficulty, DisplayCard display) {
    GlobalDatas& datas = *scene.globalDatas;
    datas.cardCollection = scene.numbersPack();
    datas.difficulty = difficulty;
    datas.displayCardMode = display;
    datas.displayTimeAtBegin = 1.0f;
    scene.gameManager->e_GAME_TYPE = type;
    scene.gameManager->SetIsVersusLocal(type == VersusGame);
    scene.gameManager->StartCustomisableGame();
}

// As the versus screen leaves the store when its choices were made.
void AgainstTheComputer(MatchScene& scene, DifficultyName size, ComputerMemory memory) {
    // Both choices must be in the store before the match starts: they are handed over there and
    // not as arguments.
    scene.world.prefs().SetInt(prefs::kComputerDifficulty, size);
    scene.world.prefs().SetInt(prefs::kComputerMemory, static_cast<int>(memory));
    scene.gameManager->SetIsVersusLocal(false);
    scene.gameManager->StartOnlineVersusGame();
    scene.Step();
}

const MatchKind kKinds[] = {
    {"CustomAlone", [](MatchScene& s) { Custom(s, CustomGame, Normal_Default, Hide_Default); }},
    {"CustomVisibleCards", [](MatchScene& s) { Custom(s, CustomGame, Easy, Visible); }},
    {"TwoPlayers", [](MatchScene& s) { Custom(s, VersusGame, Medium, Hide_Default); }},
    {"AgainstTheComputer",
     [](MatchScene& s) {
         // Neither size nor memory is written to the store here, so this kind covers a match
         // started before any choice was made on the versus screen.
         s.gameManager->SetIsVersusLocal(false);
         s.gameManager->StartOnlineVersusGame();
         s.Step();
     }},
    {"AgainstAGentleComputerOnSixPairs", [](MatchScene& s) { AgainstTheComputer(s, Normal_Default, ComputerMemory::Gentle); }},
    {"StoryWordLevel", [](MatchScene& s) { s.gameManager->StartStoryGame(2); }},
    {"ShortGame", [](MatchScene& s) { s.gameManager->StartShortGame(); }},
};

// GoogleTest finds this through the namespace of MatchKind, so it must stay beside the type.
// Without it, a failing test would print the parameter as raw bytes.
void PrintTo(const MatchKind& kind, std::ostream* out) { *out << kind.name; }

// Adds up the moves of both sides, the computer's included. SteadyPlayer takes its rhythm from
// this total and Record uses it to notice that a move has settled.
int Moves(const MatchScene& scene) {
    int moves = 0;
    for (const PlayerStats& stats : scene.gameManager->playersStats) moves += stats.turnPlayed();
    return moves;
}

// A steady player whose moves follow from the match alone: every third move a miss, otherwise
// the first pair left, each tap a fixed number of frames after the board takes taps.
class SteadyPlayer {
public:
    // Plays one frame: a tap when one is due, else a plain step.
    void Frame(MatchScene& scene) {
        // Whichever way this method returns, it has stepped the scene exactly once. Frame counts
        // therefore mean the same in the unbroken match, in the child that dies and in the
        // continued match.
        GameManager& gm = *scene.gameManager;
        // Player 1 is the computer in a match against it and plays its own turns. With two people
        // at one device, this player taps for both.
        const bool humanTurn = !(gm.isVersusIA && gm.playerTurn == 1);
        // Any frame in which the board takes no taps restarts the wait, so the delay runs from the
        // moment the board is ready and not from the last tap.
        if (!gm.gameStarted || gm.e_GAME_STATE != WaitForPlaying || !humanTurn || scene.Board().empty()) {
            waited_ = 0;
            return scene.Step();
        }
        // With a delay of 20, the first 19 ready frames are plain steps and the tap falls in the
        // 20th.
        if (++waited_ < kDelayFrames) return scene.Step();
        waited_ = 0;
        CardObject* first = scene.Board().front();
        // A move takes two passes through the wait: this one turns the first card, and a later one
        // finds it in firstSelected and picks the second.
        if (!gm.firstSelected) return Tap(scene, *first);
        CardObject* miss = scene.NonPartnerOf(*gm.firstSelected);
        // With 0 or 1 moves made this completes a pair, with 2 it misses, with 3 or 4 it pairs
        // again, with 5 it misses. The count comes from the match and not from a member, so a new
        // player on a continued match falls into the same rhythm. When no other face is left to
        // miss with, it takes the partner.
        Tap(scene, Moves(scene) % 3 == 2 && miss ? *miss : *scene.PartnerOf(*gm.firstSelected));
    }

private:
    // The card takes the tap itself: on the big boards a corner card lies under the test
    // scene's quit button.
    static void Tap(MatchScene& scene, CardObject& card) {
        card.OnPointerClick();
        scene.Step();
    }

    static constexpr int kDelayFrames = 20;
    int waited_ = 0;
};

// A match is over at the results or back at the menu. Outcome tells the two apart by the results
// panel alone.
bool Over(const MatchScene& scene) {
    return scene.endGamePanel->gameObject().activeSelf() || scene.gameManager->MenuPanel->activeSelf();
}

// An empty string stands for no match to continue.
std::string Kept(MatchScene& scene) { return scene.world.prefs().GetString(prefs::kMatchInProgress); }

// What a match ends with: the players' records as the results took them, or none after a quit.
std::string Outcome(const MatchScene& scene) {
    std::string outcome = scene.endGamePanel->gameObject().activeSelf() ? "results" : "quit";
    for (const PlayerStats& p : scene.gameManager->playersStats) {
        // The time is written in hexadecimal floating point, which loses no digits. Two outcomes
        // are compared as strings, so even a difference in the last bit of a clock shows up.
        outcome += fmt::format(" | pairs {} misses {} lucky {} time {:a} score {}", p.turnWin, p.turnLose, p.oneShotCount,
                               p.time, p.score);
    }
    return outcome;
}

// Every record the match kept, in order, and how it ended.
struct Played {
    std::vector<std::string> keptAfterFrame;  // the stored record after each frame, from frame 1
    std::vector<std::string> records;         // each new record in order
    std::string outcome;
    // Minus one means that no frame has been recorded yet. A continued match starts with moves
    // already made, and these must not count as settled in its first frame.
    int moves = -1;           // pairs and misses so far
    int movesNotKept = 0;     // moves settled in a frame that kept no new record
};


constexpr int kFrameLimit = 20000;
constexpr std::uint64_t kSeed = 11;

// Call it once after each step: keptAfterFrame is indexed by frame, with frame n at place n - 1,
// and a skipped or doubled call would shift all later frames.
void Record(MatchScene& scene, Played& run) {
    const std::string kept = Kept(scene);
    run.keptAfterFrame.push_back(kept);
    // A record that has been dropped is not a new one, and an unchanged one is not added again. In
    // an empty run the first record seen counts as new, so a continued match lists the record it
    // came from first.
    const bool changed = !kept.empty() && (run.records.empty() || run.records.back() != kept);
    if (changed) run.records.push_back(kept);
    const int moves = Moves(scene);
    const bool quit = scene.gameManager->MenuPanel->activeSelf();
    // A frame that shows the menu is left out, since a quit drops the record. Otherwise, a total
    // going from 4 to 5 while the stored text stays the same adds one here.
    if (run.moves >= 0 && moves != run.moves && !changed && !quit) ++run.movesNotKept;
    run.moves = moves;
}

// Plays on until the match is over, and two seconds past it.
void PlayToTheEnd(MatchScene& scene, SteadyPlayer& player, Played& run) {
    // The limit keeps a match that gets stuck from hanging the test. Outcome then says "quit", as
    // the results panel is not up, and the expectation of results fails.
    for (int frame = 0; frame < kFrameLimit && !Over(scene); ++frame) {
        player.Frame(scene);
        Record(scene, run);
    }
    run.outcome = Outcome(scene);
    // The outcome is already taken. These frames would catch a record written again after the end,
    // and they let some kills fall after the match is over.
    for (int frame = 0; frame < MatchScene::FramesFor(2.0f); ++frame) {
        scene.Step();
        Record(scene, run);
    }
}

// The file must be new, because a record already in it would be offered at the first step. The
// scene ends with this function, before the test opens the same file again.
Played Unbroken(const MatchKind& kind, const fs::path& file) {
    MatchScene scene(kSeed, PreferenceStore::Open(file));
    scene.Step();
    kind.start(scene);
    Played run;
    SteadyPlayer player;
    PlayToTheEnd(scene, player, run);
    return run;
}

// The child plays exactly as the unbroken match until `frames` frames have passed, then dies.
[[noreturn]] void PlayAndDie(const MatchKind& kind, const fs::path& file, int frames) {
    // Silences the child alone: after the fork the parent has its own copy of this setting.
    Log::SetEcho(false);
    {
        // The seed, the first step and the start must stay in the same order as in Unbroken, or
        // the frame numbers drawn from that run would point at other moments here.
        MatchScene scene(kSeed, PreferenceStore::Open(file));
        scene.Step();
        kind.start(scene);
        SteadyPlayer player;
        for (int frame = 0; frame < frames; ++frame) player.Frame(scene);
        // Raised while the scene is still alive, so no destructor gets a chance to write or tidy
        // up. What the next scene finds is what had reached the file by this frame.
        raise(SIGKILL);
    }
    // Reached only if the signal did not end the process. The parent then sees a normal exit and
    // fails its check, and the child does not run on into the rest of the test.
    _exit(3);
}

class KeptMatch : public ::testing::TestWithParam<MatchKind> {
protected:
    // Holds the unbroken match's store and one store for each kill, so that no kill starts from
    // what another left behind.
    test::TempFolder folder{"twinflip-kept-match"};
};

// Killed at random frames, the match comes back at its last settled move (the record the
// unbroken match had kept by then), and played on the same way it ends as the unbroken match did.
TEST_P(KeptMatch, SurvivesSigkillAndEndsAsTheUnbrokenMatch) {
    const Played unbroken = Unbroken(GetParam(), folder.path() / "unbroken.db");
    // With too few records, the kills would hardly test coming back in the middle of a match.
    ASSERT_GT(unbroken.records.size(), 3u);
    EXPECT_EQ(unbroken.movesNotKept, 0) << "every move is kept in the frame it settles";
    EXPECT_NE(unbroken.outcome.find("results"), std::string::npos) << unbroken.outcome;
    // Opens the file afresh, so this looks at what was stored and not at a value in memory. Kept
    // takes a reference it may change, which a plain temporary cannot bind to; the dereferenced
    // pointer can.
    ASSERT_TRUE(Kept(*std::make_unique<MatchScene>(kSeed, PreferenceStore::Open(folder.path() / "unbroken.db"))).empty())
        << "a finished match leaves nothing to continue";
    {
        // The kills below reach just a few of the records, so this scene checks them all for being
        // accepted, without playing on from them.
        MatchScene check;
        check.Step();
        for (const std::string& record : unbroken.records) {
            check.prefs->SetString(prefs::kMatchInProgress, record);
            EXPECT_TRUE(check.gameManager->HasMatchToContinue()) << "every record a match keeps can be put back: " << record;
        }
    }
    // Seeding from the kind's name draws the same kill frames on each run with the same standard
    // library, so a failing kill can be repeated.
    std::mt19937 draw(std::hash<std::string>{}(GetParam().name));
    const int frames = static_cast<int>(unbroken.keptAfterFrame.size());
    constexpr int kKills = 12;
    for (int kill = 0; kill < kKills; ++kill) {
        const int killFrame = std::uniform_int_distribution<int>(1, frames)(draw);
        const fs::path file = folder.path() / fmt::format("kill-{}.db", kill);
        // SIGKILL ends a whole process, so each broken match needs one of its own.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) PlayAndDie(GetParam(), file, killFrame);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Rules out a child that crashed in another way or came to its own exit, as the file would
        // then not be the one a kill leaves.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "kill " << kill;

        // Frames are drawn from 1, so a kill after frame 1 reads place 0.
        const std::string expected = unbroken.keptAfterFrame[killFrame - 1];
        // The seed differs on purpose from the unbroken match's 11; kill 3, for example, gets 114.
        // An equal ending must then come from the state in the record and not from a lucky repeat
        // of the seed.
        MatchScene scene(kSeed + 100 + kill, PreferenceStore::Open(file));
        // Compared before the first step, while the scene has not yet had a chance to drop or
        // rewrite the record.
        ASSERT_EQ(Kept(scene), expected) << "kill " << kill << " after frame " << killFrame;
        scene.Step();
        ASSERT_EQ(scene.confirmDialog->IsOpen(), !expected.empty()) << "kill " << kill;
        // The kill fell before the first record or after the end, so there is no match to play on.
        if (expected.empty()) continue;
        // The tap is only queued here; the step after it delivers it.
        scene.world.input().QueueTap(scene.confirmDialog->primaryButton->gameObject());
        scene.Step();
        Played continued;
        SteadyPlayer player;
        PlayToTheEnd(scene, player, continued);
        EXPECT_EQ(continued.outcome, unbroken.outcome) << "kill " << kill << " after frame " << killFrame;
        // Nothing lost or played twice: from the kept record on, the records are the unbroken match's.
        const auto kept = std::find(unbroken.records.begin(), unbroken.records.end(), expected);
        // Without this guard, a record that was not found would give an empty range, and the
        // comparison below would blame the continued match.
        ASSERT_NE(kept, unbroken.records.end());
        EXPECT_TRUE(continued.records == std::vector<std::string>(kept, unbroken.records.end()))
            << "kill " << kill << ": " << continued.records.size() << " records from the kept one, the unbroken match "
            << unbroken.records.end() - kept;
        EXPECT_TRUE(Kept(scene).empty()) << "kill " << kill;
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, KeptMatch, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// A kept match this content cannot put back is dropped with one line in the log at start,
// and the menu offers nothing.
TEST(KeptMatchFromOtherContent, IsDroppedWithOneLogLine) {
    std::string record;
    {
        MatchScene scene;
        scene.Step();
        // This board has four pairs, so after the one played below the record has six live places
        // out of eight.
        Custom(scene, CustomGame, Easy, Hide_Default);
        ASSERT_TRUE(scene.FinishOpening());
        scene.PlayPair();
        record = Kept(scene);
    }
    ASSERT_FALSE(record.empty());
    struct Case {
        const char* name;
        std::function<void(nlohmann::json&)> change;  // null: the record as kept
        bool offered;
    };
    const Case cases[] = {
        {"as kept", nullptr, true},
        {"pack gone", [](nlohmann::json& r) { r["pack"] = "dinosaurs"; }, false},
        {"card moved", [](nlohmann::json& r) { r["slots"][1]["id"] = "n99"; }, false},
        {"card index past the pack", [](nlohmann::json& r) { r["slots"][1]["card"] = 400; }, false},
        {"story level gone", [](nlohmann::json& r) { r["type"] = StoryGame, r["level"] = 40; }, false},
        {"another version", [](nlohmann::json& r) { r["version"] = 99; }, false},
        {"a field missing", [](nlohmann::json& r) { r.erase("players"); }, false},
        {"players short", [](nlohmann::json& r) { r["playerNumber"] = 2; }, false},
        {"not a record", [](nlohmann::json& r) { r = "[1, 2"; }, false},
    };
    for (const Case& c : cases) {
        // The refusals are expected, so they are kept out of the test output. Entries are still
        // collected and counted below.
        Log::SetEcho(false);
        Log::Clear();
        nlohmann::json changed = nlohmann::json::parse(record);
        if (c.change) c.change(changed);
        MatchScene scene;
        // The broken text is held as a JSON string and must be stored as it is. Dumping it would
        // add quotes and turn it into valid JSON.
        scene.prefs->SetString(prefs::kMatchInProgress, changed.is_string() ? changed.get<std::string>() : changed.dump());
        scene.Step();
        EXPECT_EQ(scene.confirmDialog->IsOpen(), c.offered) << c.name;
        // Counted before ContinueMatch is called, so the one line must come from the start itself.
        const std::size_t lines = Log::Entries().size();
        EXPECT_EQ(lines, c.offered ? 0u : 1u) << c.name;
        EXPECT_EQ(Kept(scene).empty(), !c.offered) << c.name;
        EXPECT_EQ(scene.gameManager->ContinueMatch(), c.offered) << c.name;
        EXPECT_EQ(scene.Board().size(), c.offered ? 6u : 0u) << c.name << ": the board as it was after one pair";
    }
    // The echo setting outlives this test, so it is put back for those that follow.
    Log::SetEcho(true);
}

// The places of the live cards of a kept record, and of each face's cards, in board order.
std::vector<int> LiveSlots(const nlohmann::json& r) {
    std::vector<int> live;
    for (int i = 0; i < static_cast<int>(r["slots"].size()); ++i) {
        // A card of -1 marks a place whose pair has been found. The place stays in the list, so
        // positions do not shift as the board empties.
        if (r["slots"][i]["card"] != -1) live.push_back(i);
    }
    return live;
}

// Passing -1 gives the emptied places, which the case of a remembered found card relies on.
std::vector<int> SlotsOf(const nlohmann::json& r, int card) {
    std::vector<int> slots;
    for (int i = 0; i < static_cast<int>(r["slots"].size()); ++i) {
        if (r["slots"][i]["card"] == card) slots.push_back(i);
    }
    return slots;
}

// The second face on the board, after the one at the first live place.
int OtherFace(const nlohmann::json& r) {
    // Needs at least one live place. If a single face is left the result is -1, which callers must
    // not take for a card; the records edited here still have three faces.
    const nlohmann::json& first = r["slots"][LiveSlots(r).front()]["card"];
    for (int i : LiveSlots(r)) {
        if (r["slots"][i]["card"] != first) return r["slots"][i]["card"];
    }
    return -1;
}

// A card of the pack that is not on the board.
int NotOnBoard(const nlohmann::json& r) {
    // Takes the lowest index not in use. With three faces on the board that is 3 at most, but
    // nothing here checks the pack's size.
    int card = 0;
    while (!SlotsOf(r, card).empty()) ++card;
    return card;
}

void PutCard(nlohmann::json& r, int slot, int card) {
    r["slots"][slot]["card"] = card;
    // The id changes along with the index, as a mismatch between the two is itself a reason to
    // refuse and would hide the rule under test.
    r["slots"][slot]["id"] = fmt::format("n{}", card);
}

// Every pair found, as a kill between the last pair and the results leaves it.
void ClearBoard(nlohmann::json& r) {
    for (nlohmann::json& slot : r["slots"]) slot = {{"card", -1}, {"id", ""}, {"word", false}, {"flips", 0}};
    // The card count is in pairs: a board of eight places has a count of 4.
    r["players"][0]["pairs"] = r["cardCount"];
    // A remembered place must hold a live card, and none is left.
    r["known"] = nlohmann::json::array();
}

bool AnyBestScore(MatchScene& scene) {
    for (int pack = 0; pack < 8; ++pack) {
        if (scene.prefs->HasKey(prefs::PersonalHighScoreKey(pack))) return true;
    }
    return false;
}

// A record edited by hand is held to what a match of this content can reach: one that is not
// is refused with one line in the log, dropped, and leaves nothing behind (no best score, no
// endless turn, no board that cannot be cleared). A large one is refused as fast as any.
TEST(KeptMatchEditedByHand, IsRefusedWhereNoMatchCouldReachIt) {
    std::string record;
    {
        MatchScene scene;
        scene.Step();
        Custom(scene, CustomGame, Easy, Hide_Default);
        ASSERT_TRUE(scene.FinishOpening());
        scene.PlayPair();
        record = Kept(scene);
    }
    const nlohmann::json kept = nlohmann::json::parse(record);
    // The edits below rest on this start: one pair found, three pairs left and no misses. Two
    // pairs found, a chain of 2 or one card turned back are therefore each beyond what this match
    // reached.
    ASSERT_EQ(LiveSlots(kept).size(), 6u);
    ASSERT_EQ(kept["boardTurn"], 0);
    using nlohmann::json;
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        bool offered;
    };
    // Several values would look right if read carelessly: 4294967297 cut to 32 bits is 1, and so
    // is 1.5 with its fraction dropped, which is the true number of pairs found. Misses near 2^31
    // are written to the board's count as well, so the two agree and the size has to be noticed.
    const Case cases[] = {
        {"as kept", [](json&) {}, true},
        {"every pair found", ClearBoard, true},
        {"every pair found, with a clock of -1e9 s", [](json& r) { ClearBoard(r), r["timer"] = -1e9; }, false},
        {"a clock past a week", [](json& r) { r["timer"] = 1e9; }, false},
        {"a last move after the clock", [](json& r) { r["lastTurnTimer"] = r["timer"].get<float>() + 10.0f; }, false},
        {"a player's time past the clock", [](json& r) { r["players"][0]["time"] = r["timer"].get<float>() + 100.0f; }, false},
        {"a thinking range of a billion seconds", [](json& r) { r["thinking"] = {0.1, 1e9}; }, false},
        {"a memorising range upside down", [](json& r) { r["memorize"] = {0.6, 0.3}; }, false},
        {"a display time of an hour", [](json& r) { r["displayTime"] = 3600.0; }, false},
        {"three of a kind and an unpaired card", [](json& r) { PutCard(r, SlotsOf(r, OtherFace(r)).front(), r["slots"][LiveSlots(r).front()]["card"]); }, false},
        {"an unpaired card of the pack", [](json& r) { PutCard(r, LiveSlots(r).front(), NotOnBoard(r)); }, false},
        {"four of a kind from a pack that deals each card once",
         [](json& r) {
             // Copied out before the board changes. Both cards of the second face then take this
             // one, so the cards still pair up and the number of copies is what gives the record
             // away.
             const int face = r["slots"][LiveSlots(r).front()]["card"];
             for (int slot : SlotsOf(r, OtherFace(r))) PutCard(r, slot, face);
         }, false},
        {"a word card in the picture mode", [](json& r) { r["slots"][LiveSlots(r).front()]["word"] = true; }, false},
        {"a card turned back without a miss", [](json& r) { r["slots"][LiveSlots(r).front()]["flips"] = 1; }, false},
        {"a pair gone that nobody found",
         [](json& r) {
             // The board now lacks two pairs while the player's count still says one.
             for (int slot : SlotsOf(r, OtherFace(r))) r["slots"][slot]["card"] = -1;
         }, false},
        {"more pairs found than the board lost", [](json& r) { r["players"][0]["pairs"] = 2; }, false},
        {"more lucky pairs than pairs", [](json& r) { r["players"][0]["lucky"] = 2; }, false},
        {"a chain longer than the pairs", [](json& r) { r["chain"] = 2; }, false},
        {"misses the board did not count", [](json& r) { r["players"][0]["misses"] = 3; }, false},
        {"a miss in the extreme mode", [](json& r) { r["noErrorMode"] = true, r["players"][0]["misses"] = 1, r["boardTurn"] = 1; }, false},
        {"misses near 2^31", [](json& r) { r["players"][0]["misses"] = 2147483647, r["boardTurn"] = 2147483647; }, false},
        {"pairs near 2^31", [](json& r) { r["players"][0]["pairs"] = 2147483647; }, false},
        {"a pair count near 2^30", [](json& r) { r["cardCount"] = 1073741824; }, false},
        {"a count past what an int holds", [](json& r) { r["players"][0]["pairs"] = 4294967297ull; }, false},
        {"a fraction for a count", [](json& r) { r["players"][0]["pairs"] = 1.5; }, false},
        {"true for a count", [](json& r) { r["players"][0]["misses"] = true; }, false},
        {"a count of 1e300", [](json& r) { r["chain"] = 1e300; }, false},
        {"a time past what a float holds", [](json& r) { r["players"][0]["time"] = 1e300; }, false},
        {"a board of another difficulty", [](json& r) { r["difficulty"] = Hard; }, false},
        {"a pair count the difficulty does not deal", [](json& r) { r["cardCount"] = 6; }, false},
        {"two players in a game for one",
         [](json& r) { r["playerNumber"] = 2, r["players"].push_back(r["players"][0]); }, false},
        {"a story match of a level with another pack", [](json& r) { r["type"] = StoryGame, r["level"] = 0; }, false},
        {"a move limit no level has", [](json& r) { r["moveLimit"] = 1000000; }, false},
        {"the computer remembers a found card's place", [](json& r) { r["known"] = {SlotsOf(r, -1).front()}; }, false},
        {"the computer remembers a place twice", [](json& r) { r["known"] = {LiveSlots(r)[0], LiveSlots(r)[0]}; }, false},
        {"200,000 remembered places", [](json& r) { r["known"] = std::vector<int>(200000, LiveSlots(r)[0]); }, false},
        {"200,000 places on the board",
         [](json& r) {
             r["cardCount"] = 100000;
             // The places agree with the count of 100,000 pairs, so the record is not refused for
             // a simple mismatch between them.
             r["slots"] = std::vector<json>(200000, r["slots"][LiveSlots(r).front()]);
         }, false},
        {"a negative generator state", [](json& r) { r["random"] = -1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::SetEcho(false);
        Log::Clear();
        json changed = kept;
        c.change(changed);
        MatchScene scene;
        scene.prefs->SetString(prefs::kMatchInProgress, changed.dump());
        scene.Step();
        EXPECT_EQ(scene.confirmDialog->IsOpen(), c.offered);
        EXPECT_EQ(Log::Entries().size(), c.offered ? 0u : 1u);
        EXPECT_EQ(Kept(scene).empty(), !c.offered) << "a refused record is dropped";
        EXPECT_EQ(scene.gameManager->ContinueMatch(), c.offered);
        // Gives a match that was put back time to reach its results, and a refused one time to
        // show any late effect before the best scores are checked.
        for (int frame = 0; frame < MatchScene::FramesFor(3.0f); ++frame) scene.Step();
        // The cleared board has as many pairs found as it was dealt and wins. The record as kept
        // has 1 of 4 and stores nothing, as does a refused record even when its board is cleared.
        const bool won = c.offered && changed["players"][0]["pairs"] == changed["cardCount"];
        EXPECT_EQ(AnyBestScore(scene), won) << "only a match that can be won stores a best score";
    }
    Log::SetEcho(true);
}

// A match against the computer keeps the board size and memory it was started with, and a
// record is refused where no choice of the versus screen could give it.
TEST(KeptMatchAgainstTheComputer, KeepsItsChoicesAndIsHeldToWhatTheyGive) {
    std::string record;
    {
        MatchScene scene;
        scene.Step();
        AgainstTheComputer(scene, Easy, ComputerMemory::Gentle);
        ASSERT_TRUE(scene.FinishOpening());
        record = Kept(scene);
    }
    const nlohmann::json kept = nlohmann::json::parse(record);
    ASSERT_EQ(kept["difficulty"], Easy);
    ASSERT_EQ(kept["computerMemory"], 0);
    // The kept level lies in the gentle range. The cases below show that a fair memory accepts the
    // same level, while a sharp one does not.
    ASSERT_GE(kept["stupidity"].get<float>(), TemperFor(ComputerMemory::Gentle).lowestLevel);
    using nlohmann::json;
    const auto fiveKnown = [](json& r) {
        const std::vector<int> live = LiveSlots(r);
        // Needs five live places; no pair has been played here, so all eight are there. The places
        // are live and distinct, which leaves their number as the one thing to object to.
        r["known"] = std::vector<int>(live.begin(), live.begin() + 5);
    };
    struct Case {
        const char* name;
        std::function<void(json&)> change;
        bool offered;
        // For a refused record this is a placeholder that the loop does not read.
        ComputerMemory memory;  // the brain's, once put back
    };
    const Case cases[] = {
        {"as kept", [](json&) {}, true, ComputerMemory::Gentle},
        {"kept before the memory was offered: fair", [](json& r) { r.erase("computerMemory"); }, true, ComputerMemory::Fair},
        {"sharp, with a gentle level", [](json& r) { r["computerMemory"] = 2; }, false, {}},
        {"a memory step no toggle gives", [](json& r) { r["computerMemory"] = 3; }, false, {}},
        {"a negative memory step", [](json& r) { r["computerMemory"] = -1; }, false, {}},
        {"gentle, with a fair level below its range", [](json& r) { r["stupidity"] = 0.5; }, false, {}},
        {"gentle, remembering five places", fiveKnown, false, {}},
        {"fair, remembering five places", [&](json& r) { fiveKnown(r), r["computerMemory"] = 1; }, true, ComputerMemory::Fair},
        {"two pairs, which the screen does not offer",
         [](json& r) { r["difficulty"] = VeryEasy, r["cardCount"] = 2, r["slots"] = json::array(), r["known"] = json::array(); },
         false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Log::SetEcho(false);
        Log::Clear();
        json changed = kept;
        c.change(changed);
        MatchScene scene;
        scene.prefs->SetString(prefs::kMatchInProgress, changed.dump());
        scene.Step();
        EXPECT_EQ(scene.confirmDialog->IsOpen(), c.offered);
        EXPECT_EQ(Log::Entries().size(), c.offered ? 0u : 1u);
        EXPECT_EQ(scene.gameManager->ContinueMatch(), c.offered);
        if (c.offered) {
            EXPECT_EQ(scene.aiBrain->memory, c.memory);
            EXPECT_EQ(scene.Board().size(), 8u) << "four pairs";
        }
    }
    Log::SetEcho(true);
}

// "New game" drops the kept match; a quit match leaves nothing to continue.
TEST(KeptMatchOffer, NewGameAndQuitLeaveNothing) {
    MatchScene first;
    first.Step();
    Custom(first, CustomGame, Easy, Hide_Default);
    ASSERT_TRUE(first.FinishOpening());
    first.PlayPair();
    // Taken before the quit, which empties the store. The second half of the test needs the text
    // to start from.
    const std::string record = Kept(first);
    ASSERT_FALSE(record.empty());
    first.TapQuit();
    EXPECT_TRUE(Kept(first).empty()) << "quit";

    MatchScene second;
    // This scene has a store of its own, so the record is carried over by hand, before the first
    // step looks for it.
    second.prefs->SetString(prefs::kMatchInProgress, record);
    second.Step();
    ASSERT_TRUE(second.confirmDialog->IsOpen());
    EXPECT_EQ(second.confirmDialog->questionLabel->gameObject().GetComponent<Text>()->text, "Continue your game?");
    EXPECT_EQ(second.confirmDialog->secondaryLabel->gameObject().GetComponent<Text>()->text, "New game");
    second.world.input().QueueTap(second.confirmDialog->secondaryButton->gameObject());
    second.Step();
    EXPECT_FALSE(second.confirmDialog->IsOpen());
    EXPECT_TRUE(Kept(second).empty());
    // Declining leads to the menu with no cards dealt: it drops the old match but does not start
    // another.
    EXPECT_TRUE(second.gameManager->MenuPanel->activeSelf());
    EXPECT_TRUE(second.Board().empty());
}

}  // namespace
}  // namespace tf
