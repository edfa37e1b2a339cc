#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "data/enums.h"
#include "data/game_enums.h"
#include "data/player_stats.h"
#include "scenes/game_scene.h"

namespace tf {

class AutoPlayer;

enum class SimulationMode { Short, Custom, Story, Versus };

struct SimulationOptions {
    static constexpr float kFrame = 1.0f / 60.0f;

    int matches = 1;
    SimulationMode mode = SimulationMode::Short;
    std::optional<int> level;               // story: the first level played (from 0)
    std::optional<DifficultyName> difficulty;  // custom
    std::optional<PairMode> pairMode;          // custom
    std::optional<int> players;                // custom: 1 or 2
    std::uint64_t seed = 0;
    float matchTimeLimit = 600.0f;  // seconds of game time before a match counts as a timeout
};

// One match as it ended.
struct MatchRecord {
    E_GAME_TYPE type = None;
    int pack = 0;  // index in the playable packs
    DifficultyName difficulty = Normal_Default;
    PairMode pairMode = ImageToImage_Default;
    DisplayCard displayMode = Hide_Default;
    std::string ended;        // "won", "quit" or "timeout"
    float gameTimer = 0.0f;   // seconds, as the scores were computed (or when the match stopped)
    std::vector<PlayerStats> players;
    std::optional<int> level;  // story only
};

const char* GameTypeName(E_GAME_TYPE type);
const char* DifficultyNameOf(DifficultyName difficulty);
const char* PairModeName(PairMode mode);
const char* DisplayCardName(DisplayCard mode);
std::optional<SimulationMode> SimulationModeFromName(std::string_view name);

// Nine significant digits: enough for every float to read back as itself.
std::string FormatTime(float seconds);
// One line of JSON, without the line end.
std::string ToJsonLine(const MatchRecord& record);

// Plays matches of one mode in a world that has the game scene registered, as a person would
// through the menus and the board.
class Simulation {
public:
    Simulation(World& world, GameScene& scene, SimulationOptions options);
    ~Simulation();

    // Loads the scene and lets its components start; a message when the options do not fit the
    // content or the stored progress, else empty.
    std::string Prepare();
    MatchRecord PlayMatch();

private:
    void StartMatch();
    void StartStoryLevel();
    void StartCustom();
    void LeaveResults(bool won);
    bool RunUntilEnd(MatchRecord& record);
    void Step();
    void Capture(MatchRecord& record) const;

    World& world_;
    GameScene& scene_;
    SimulationOptions options_;
    std::unique_ptr<AutoPlayer> player_;
    int matchesStarted_ = 0;
    int storyLevel_ = 0;
    bool lastWon_ = false;
};

// Plays `options.matches` matches and writes one line per match; 0, or 2 with a message on
// `err` when the options do not fit.
int RunSimulation(World& world, GameScene& scene, const SimulationOptions& options, std::ostream& out,
                  std::ostream& err);

}  // namespace tf
