// Cost of the headless game: one frame of a Hard versus match against the computer, and whole
// such matches played by the automatic player. After the table, each aim is said met or missed.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "data/card_data.h"
#include "match/game_manager.h"
#include "platform/assets.h"
#include "platform/game_object.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/ui/button.h"
#include "platform/world.h"
#include "automation/auto_player.h"
#include "scenes/game_scene.h"
#include "automation/simulation.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Ten cards with their names, so a Hard board of ten pairs has no repeated card.
struct BenchPack {
    // The pack points at the cards and the cards at their sprites, so both live in deques, where
    // push_back leaves earlier elements in place; a vector would move them as it grows. A copied
    // BenchPack would still point into the original.
    BenchPack() {
        names.name = "bench";
        for (int i = 0; i < 10; ++i) {
            const std::string id = fmt::format("c{}", i);
            sprites.push_back(Sprite{id, id + ".png", 64, 64});
            names.entries[id] = {"Card " + id, "Carte " + id, "Carta " + id};
            CardData card;
            card.identification = id;
            card.sprite = &sprites.back();
            card.localIdentification = LocalizedString{"bench", id};
            // The two-digit number is the card's place in the pack: the fourth card, i = 3, is
            // Bench_03.
            card.assetName = fmt::format("Bench_{:02}", i);
            cards.push_back(card);
        }
        for (const CardData& card : cards) pack.cardDatas.push_back(&card);
        pack.localIdentification = LocalizedString{"bench", "c0"};
    }

    std::deque<Sprite> sprites;
    std::deque<CardData> cards;
    CardCollection pack;
    StringTable names;
};

// The game scene over the bench pack, loaded and started.
struct BenchGame {
    // Only registers the scene; BM_HardVersusFrame loads it itself.
    explicit BenchGame(std::uint64_t seed) : world(seed) {
        Log::SetEcho(false);
        world.localization().AddTable(pack.names);
        GameSceneSetup setup;
        setup.playableCardCollection = {&pack.pack};
        setup.cardCollection = &pack.pack;
        RegisterGameScene(world, setup, scene);
    }

    // Declared first so that it is destroyed last: the scene setup holds pointers to this pack.
    BenchPack pack;
    World world;
    GameScene scene;
};

// Dereferences scene.gameManager, so that must be set by now; BM_HardVersusFrame loads the scene
// and steps one frame before it gets here.
void StartVersusAgainstComputer(GameScene& scene) {
    GameManager& gm = *scene.gameManager;
    gm.SetVersusGameType();
    gm.SetIsVersusLocal(false);
    gm.SetIsVersusIA(true);
    gm.StartOnlineVersusGame();
}

// The join wait and the opening reveal, up to the first move.
void StepThroughOpening(BenchGame& game) {
    const GameManager& gm = *game.scene.gameManager;
    while (!(gm.gameStarted && gm.e_GAME_STATE == WaitForPlaying)) game.world.Step(kFrame);
}

// Works for the first match and for later ones. If results are on screen, it taps the menu button
// and steps one frame so the queued tap is taken in before the next match starts.
void NextMatch(BenchGame& game) {
    if (game.scene.ResultsShown()) {
        game.world.input().QueueTap(game.scene.menuButton->gameObject());
        game.world.Step(kFrame);
    }
    StartVersusAgainstComputer(game.scene);
    StepThroughOpening(game);
}

// Times the automatic player's turn and the world step together. Loading and the first opening
// happen before the loop, so they are not in the figure.
void BM_HardVersusFrame(benchmark::State& state) {
    BenchGame game(7);
    game.world.LoadScene(GameScene::kName);
    game.world.Step(kFrame);
    AutoPlayer player(game.world, game.scene, 7);
    NextMatch(game);
    const GameManager& gm = *game.scene.gameManager;
    int matches = 0;
    for (auto _ : state) {
        player.BeforeFrame(kFrame);
        game.world.Step(kFrame);
        // A match may end with its results shown or with the game simply no longer started. Either
        // way the next one is set up with the clock paused, so menu and opening frames do not
        // count as play.
        if (game.scene.ResultsShown() || !gm.gameStarted) {
            state.PauseTiming();
            ++matches;
            NextMatch(game);
            state.ResumeTiming();
        }
    }
    state.counters["matches"] = matches;
}
BENCHMARK(BM_HardVersusFrame)->Unit(benchmark::kMicrosecond);

void BM_HardVersusMatches(benchmark::State& state) {
    BenchGame game(11);
    SimulationOptions options;
    options.mode = SimulationMode::Versus;
    options.seed = 11;
    Simulation simulation(game.world, game.scene, options);
    // Prepare returns an empty value on success. After SkipWithError the run is marked as failed,
    // and AimReporter then leaves it out.
    if (!simulation.Prepare().empty()) {
        state.SkipWithError("the simulation could not start");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        const std::uint64_t before = game.world.frameCount();
        MatchRecord record = simulation.PlayMatch();
        benchmark::DoNotOptimize(record);
        frames += static_cast<std::int64_t>(game.world.frameCount() - before);
    }
    // kIsRate divides the count by the measured time, so 50 matches in 0.4 s show as 125.
    // Reporters receive the finished rate, which is why ReportRuns can use the value as it is.
    state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HardVersusMatches)->Unit(benchmark::kMillisecond);

constexpr double kFrameAimMicroseconds = 5.0;
constexpr double kMatchesAimPerSecond = 100.0;

// Shows the table as the chosen format does, and keeps each benchmark's figure: the median of
// repetitions where there are some, else its one run.
class AimReporter final : public benchmark::BenchmarkReporter {
public:
    // The default reporter follows the format flag, so this object must be built after
    // benchmark::Initialize, as main does.
    AimReporter() : shown_(benchmark::CreateDefaultDisplayReporter()) {}

    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }

    void ReportRuns(const std::vector<Run>& runs) override {
        shown_->ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // With repetitions, the library also reports aggregates such as mean and standard
            // deviation; of those only the median is let through, alongside the single runs.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string& name = run.run_name.function_name;
            if (name == "BM_HardVersusFrame") {
                // The aim is judged on processor time. Wall time is stored only when Keep accepts
                // the run, so the two printed figures belong together.
                if (Keep(frameMicroseconds_, frameIsMedian_, median, Microseconds(run, run.GetAdjustedCPUTime()))) {
                    frameWallMicroseconds_ = Microseconds(run, run.GetAdjustedRealTime());
                }
            }
            if (name == "BM_HardVersusMatches") {
                const auto rate = run.counters.find("matches_per_s");
                if (rate != run.counters.end()) Keep(matchesPerSecond_, matchesAreMedian_, median, rate->second.value);
            }
        }
    }

    // On the error stream, so a JSON table on the output stays whole.
    void Finalize() override {
        shown_->Finalize();
        std::ostream& out = GetErrorStream();
        // A benchmark that was filtered out or failed leaves its figure empty and gets no line. A
        // figure equal to its aim counts as met.
        if (frameMicroseconds_) {
            out << fmt::format("aim: a Hard versus frame within {} us of processor time: {:.2f} us ({:.2f} us wall), {}\n",
                               kFrameAimMicroseconds, *frameMicroseconds_, frameWallMicroseconds_,
                               *frameMicroseconds_ <= kFrameAimMicroseconds ? "met" : "MISSED");
        }
        if (matchesPerSecond_) {
            out << fmt::format("aim: at least {} Hard versus matches a second on one core: {:.1f}, {}\n", kMatchesAimPerSecond,
                               *matchesPerSecond_, *matchesPerSecond_ >= kMatchesAimPerSecond ? "met" : "MISSED");
        }
        double load[1] = {0.0};
        // getloadavg returns how many samples it filled in, or -1 on failure. The first sample is
        // the average over the last minute, not over the whole run.
        if (getloadavg(load, 1) == 1) {
            out << fmt::format("machine load while measuring: {:.1f} on {} cores\n", load[0],
                               std::thread::hardware_concurrency());
        }
    }

private:
    // The adjusted times come in the run's own unit: 4200 ns times 1e-3 and 0.0042 ms times 1e3
    // both give 4.2 us.
    static double Microseconds(const Run& run, double time) {
        const double perUnit = run.time_unit == benchmark::kNanosecond    ? 1e-3
                               : run.time_unit == benchmark::kMillisecond ? 1e3
                               : run.time_unit == benchmark::kSecond      ? 1e6
                                                                          : 1.0;
        return time * perUnit;
    }

    // A median, once there is one, wins over the single runs it sums up.
    static bool Keep(std::optional<double>& figure, bool& isMedian, bool median, double value) {
        // Single runs of 5.2, 4.9 and 5.0 replace one another until the median, 5.0, takes over; a
        // single run after that is refused and the caller gets false.
        if (isMedian && !median) return false;
        figure = value;
        isMedian = median;
        return true;
    }

    std::unique_ptr<benchmark::BenchmarkReporter> shown_;
    std::optional<double> frameMicroseconds_;
    std::optional<double> matchesPerSecond_;
    double frameWallMicroseconds_ = 0.0;  // of the same run as the frame's figure
    bool frameIsMedian_ = false;
    bool matchesAreMedian_ = false;
};

}  // namespace
}  // namespace tf

// Initialize removes the flags it knows, so whatever is left is a mistake and ends with 1. A
// missed aim is only printed; the exit code stays 0.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    tf::AimReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
