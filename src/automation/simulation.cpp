/*
 * Plays whole matches without a person and writes each one as a line of JSON. Prepare must succeed
 * before the first match: it loads the scene, runs one frame so the components start, creates the
 * automatic player and checks the options against the content. Each match is then started through
 * the game manager or by the button on the previous results, stepped in fixed frames until it is
 * won, quit or out of time, and copied into a record. Whether the last match was won and which
 * story level is current carry over from one match to the next.
 */
#include "automation/simulation.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/confirm_dialog.h"
#include "platform/game_object.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "progression/story_manager.h"
#include "progression/story_panel_ui.h"
#include "automation/auto_player.h"

namespace tf {
namespace {

// The JSON library adds the quotes and escapes what a name may hold; dump throws if the text is
// not valid UTF-8.
std::string Quoted(const std::string& text) { return nlohmann::json(text).dump(); }

std::string PlayerJson(const PlayerStats& p) {
    // Doubled braces stand for literal ones in the format string. The time goes through FormatTime
    // so that it stays valid JSON when it is not finite.
    return fmt::format(R"({{"playerName":{},"turnWin":{},"turnLose":{},"oneShotCount":{},"time":{},"score":{}}})",
                       Quoted(p.playerName), p.turnWin, p.turnLose, p.oneShotCount, FormatTime(p.time), p.score);
}

std::string PlayersJson(const std::vector<PlayerStats>& players) {
    std::string list;
    for (const PlayerStats& p : players) {
        if (!list.empty()) list += ',';
        list += PlayerJson(p);
    }
    return "[" + list + "]";
}

}  // namespace

const char* GameTypeName(E_GAME_TYPE type) {
    switch (type) {
        case None: return "None";
        case ShortGame: return "ShortGame";
        case CustomGame: return "CustomGame";
        case StoryGame: return "StoryGame";
        case VersusGame: return "VersusGame";
    }
    // Reached only by a value outside the enumerators.
    return "None";
}

const char* DifficultyNameOf(DifficultyName difficulty) {
    switch (difficulty) {
        case VeryEasy: return "VeryEasy";
        case Easy: return "Easy";
        case Normal_Default: return "Normal_Default";
        case Medium: return "Medium";
        case Hard: return "Hard";
    }
    return "Normal_Default";
}

// Every value other than ImageToText gets the default's name.
const char* PairModeName(PairMode mode) { return mode == ImageToText ? "ImageToText" : "ImageToImage_Default"; }

const char* DisplayCardName(DisplayCard mode) { return mode == Visible ? "Visible" : "Hide_Default"; }

std::optional<SimulationMode> SimulationModeFromName(std::string_view name) {
    if (name == "short") return SimulationMode::Short;
    if (name == "custom") return SimulationMode::Custom;
    if (name == "story") return SimulationMode::Story;
    if (name == "versus") return SimulationMode::Versus;
    return std::nullopt;
}

// JSON has no infinities or NaN: such a time is written as null.
std::string FormatTime(float seconds) {
    if (!std::isfinite(seconds)) return "null";
    // For example 0.1f is written as 0.100000001.
    return fmt::format("{:.9g}", seconds);
}

std::string ToJsonLine(const MatchRecord& r) {
    // The object opened here is closed by the last append, so optional fields can be added in
    // between. The ended text is put in quotes without escaping, which suits the fixed words
    // RunUntilEnd sets.
    std::string line = fmt::format(
        R"({{"type":"{}","pack":{},"difficulty":"{}","pairMode":"{}","displayMode":"{}","ended":"{}","gameTimer":{})",
        GameTypeName(r.type), r.pack, DifficultyNameOf(r.difficulty), PairModeName(r.pairMode),
        DisplayCardName(r.displayMode), r.ended, FormatTime(r.gameTimer));
    if (r.level) line += fmt::format(R"(,"level":{})", *r.level);
    line += R"(,"players":)";
    line += PlayersJson(r.players);
    line += '}';
    return line;
}

Simulation::Simulation(World& world, GameScene& scene, SimulationOptions options)
    : world_(world), scene_(scene), options_(options) {}

// Defined here because the header only declares AutoPlayer, and the unique_ptr needs the whole
// type to delete it.
Simulation::~Simulation() = default;

std::string Simulation::Prepare() {
    if (!world_.LoadScene(GameScene::kName)) return "the game scene is not registered";
    Step();  // the components' Start: the story reads its progress here
    player_ = std::make_unique<AutoPlayer>(world_, scene_, options_.seed);
    if (options_.mode != SimulationMode::Story) {
        // StartCustom takes a remainder by the number of packs, so an empty collection has to be
        // refused here.
        return scene_.globalDatas->playableCardCollection.empty() ? "the content offers no playable pack" : "";
    }
    const int levelCount = static_cast<int>(scene_.storyManager->levelList.size());
    if (levelCount == 0) return "the content has no story level";
    // The stored level can lie outside the list: with 10 levels, an ID of 10 becomes 9. The clamp
    // needs at least one level, hence the test before it.
    const int furthest = std::clamp(scene_.storyManager->currentLevelID, 0, levelCount - 1);
    storyLevel_ = options_.level.value_or(furthest);
    if (storyLevel_ < 0 || storyLevel_ >= levelCount) {
        return fmt::format("--level {} is not a story level: the story has levels 0 to {}", storyLevel_, levelCount - 1);
    }
    // Only a level asked for in the options can fail here, as the default is the furthest level
    // itself.
    if (storyLevel_ > furthest) {
        return fmt::format("--level {} is still locked: the furthest level reached is {}", storyLevel_, furthest);
    }
    return {};
}

MatchRecord Simulation::PlayMatch() {
    // The results of a match are left when the next one begins, so after the last match they stay
    // up.
    if (matchesStarted_ > 0) LeaveResults(lastWon_);
    // After a won story level, the button tapped in LeaveResults has already started the next
    // match. A story match that was quit or timed out is started again at the same level.
    if (!(lastWon_ && options_.mode == SimulationMode::Story)) StartMatch();
    ++matchesStarted_;
    MatchRecord record;
    lastWon_ = RunUntilEnd(record);
    return record;
}

void Simulation::StartMatch() {
    GameManager& gm = *scene_.gameManager;
    switch (options_.mode) {
        case SimulationMode::Short:
            gm.SetShortGameType();
            gm.StartShortGame();
            break;
        case SimulationMode::Custom: StartCustom(); break;
        case SimulationMode::Story: StartStoryLevel(); break;
        case SimulationMode::Versus:
            gm.SetVersusGameType();
            // Versus here means against the computer, so the local flag is off and the computer
            // flag is on.
            gm.SetIsVersusLocal(false);
            gm.SetIsVersusIA(true);
            gm.StartOnlineVersusGame();
            break;
    }
}

void Simulation::StartStoryLevel() {
    scene_.gameManager->SetStoryGameType();
    scene_.gameManager->StartStoryGame(storyLevel_);
    // The level is started directly and not from the panel, so the panel is hidden here if the
    // scene has one.
    if (scene_.storyPanel) scene_.storyPanel->gameObject().SetActive(false);
}

// The packs take turns, so a run of custom matches covers every playable pack. Two players at
// one device is the menus' local versus match: a versus type the custom options start.
void Simulation::StartCustom() {
    GlobalDatas& datas = *scene_.globalDatas;
    GameManager& gm = *scene_.gameManager;
    // Any player count other than 2, or none given, plays alone.
    const bool twoPlayers = options_.players.value_or(1) == 2;
    gm.SetCustomGameFor(twoPlayers ? 2 : 1);
    // Options left unset keep the value the game data already has.
    if (options_.difficulty) datas.difficulty = *options_.difficulty;
    if (options_.pairMode) datas.SetPairMode(*options_.pairMode);
    datas.SetPlayerNumber(twoPlayers ? 2 : 1);
    // The counter is raised only after the start, so the first match takes pack 0; with 3 packs
    // the matches play 0, 1, 2, 0 and so on.
    datas.SetCurrentCardCollection(matchesStarted_ % static_cast<int>(datas.playableCardCollection.size()));
    gm.StartCustomisableGame();
}

// A won story level goes on to the next one (the last one again at the end of the story); any
// other won match goes back to the menu. The buttons are tapped like a person would.
void Simulation::LeaveResults(bool won) {
    if (!won || !scene_.ResultsShown()) return;
    Button* button = scene_.menuButton;
    if (options_.mode == SimulationMode::Story) {
        // The next-level button's own active flag tells whether there is a further level. The
        // stored level goes up only then, to stay in step with what the game plays.
        const bool hasNext = scene_.nextLevelButton->gameObject().activeSelf();
        button = hasNext ? scene_.nextLevelButton : scene_.replayButton;
        if (hasNext) ++storyLevel_;
    }
    world_.input().QueueTap(button->gameObject());
    // The tap is only queued; this frame lets the game act on it.
    Step();
}

// Returns whether the match was won.
bool Simulation::RunUntilEnd(MatchRecord& record) {
    const GameManager& gm = *scene_.gameManager;
    const double begin = world_.time();
    bool started = false;
    for (;;) {
        player_->BeforeFrame(SimulationOptions::kFrame);
        Step();
        // The settings are captured once, when the board first waits for a player. The flag also
        // keeps the time before the start, when gameStarted is still false, from being taken for a
        // quit.
        if (!started && gm.gameStarted && gm.e_GAME_STATE == WaitForPlaying) {
            started = true;
            Capture(record);
        }
        if (scene_.ResultsShown()) record.ended = "won";
        if (started && !gm.gameStarted) record.ended = "quit";
        // Measured in world time from the start of this call, the opening included; the default of
        // 600 s is about 36000 frames. Later tests overwrite earlier ones, so the last condition
        // that holds in a frame is the one recorded.
        if (world_.time() - begin >= options_.matchTimeLimit) record.ended = "timeout";
        if (!record.ended.empty()) break;
    }
    // A match that ran out of time before its board opened still gets its settings recorded.
    if (!started) Capture(record);
    // Copied before the quit taps below, so the record does not depend on what leaving the match
    // does to these values.
    record.gameTimer = gm.gameTimer;
    record.players = gm.playersStats;
    if (record.ended == "timeout") {
        // A timed-out match is still running and has to be left before another can start. Each tap
        // gets its own frame, so the quit button is handled before the dialog's button is tapped.
        world_.input().QueueTap(*scene_.quitButton);
        Step();
        world_.input().QueueTap(scene_.confirmDialog->secondaryButton->gameObject());
        Step();
    }
    return record.ended == "won";
}

void Simulation::Capture(MatchRecord& record) const {
    // Read from the game and not from the options, so the record shows what was really played,
    // including settings the options left open.
    const GlobalDatas& datas = *scene_.globalDatas;
    record.type = scene_.gameManager->e_GAME_TYPE;
    record.pack = datas.GetCurrentCardCollection();
    record.difficulty = datas.difficulty;
    record.pairMode = datas.pairMode;
    record.displayMode = datas.displayCardMode;
    if (record.type == StoryGame) record.level = scene_.gameManager->levelIDCurrentlyPlayed;
}

// The fixed step makes game time independent of how fast the program runs.
void Simulation::Step() { world_.Step(SimulationOptions::kFrame); }

int RunSimulation(World& world, GameScene& scene, const SimulationOptions& options, std::ostream& out,
                  std::ostream& err) {
    Simulation simulation(world, scene, options);
    if (const std::string problem = simulation.Prepare(); !problem.empty()) {
        err << "twinflip: " << problem << "\n";
        return 2;
    }
    // Flushed after each match, so finished lines are not lost if a long run is stopped. A count
    // of 0 or less writes nothing and still returns 0, as does a run with timeouts.
    for (int i = 0; i < options.matches; ++i) out << ToJsonLine(simulation.PlayMatch()) << "\n" << std::flush;
    return 0;
}

}  // namespace tf
