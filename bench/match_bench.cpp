// Cost of the headless game: one frame of a Hard versus match against the computer, and whole
// such matches played by the automatic player.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>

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
    // Builds sprites, cards and names first, then links them by address. A copied BenchPack would
    // still point into the original's cards and sprites, so it has to stay where it was built.
    BenchPack() {
        names.name = "bench";
        for (int i = 0; i < 10; ++i) {
            const std::string id = fmt::format("c{}", i);
            sprites.push_back(Sprite{id, id + ".png", 64, 64});
            names.entries[id] = {"Card " + id, "Carte " + id, "Carta " + id};
            CardData card;
            card.identification = id;
            // The address stays good while more sprites are added, because a deque's push_back
            // never moves its elements. A vector could reallocate and leave earlier cards pointing
            // at freed memory.
            card.sprite = &sprites.back();
            card.localIdentification = LocalizedString{"bench", id};
            // The digits match the card's place in the pack: card 3 is "Bench_03" and ends up at
            // cardDatas[3].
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
    explicit BenchGame(std::uint64_t seed) : world(seed) {
        Log::SetEcho(false);
        world.localization().AddTable(pack.names);
        GameSceneSetup setup;
        setup.playableCardCollection = {&pack.pack};
        setup.cardCollection = &pack.pack;
        RegisterGameScene(world, setup, scene);
    }

    // Members are destroyed in reverse order, so pack outlives the world and the scene that were
    // set up with pointers into it.
    BenchPack pack;
    World world;
    GameScene scene;
};

// The scene must be loaded first, since gameManager is dereferenced at once. The mode flags are
// set before the start call so that it finds them in place.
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

// Serves the first match as well as later ones: with no results on screen it goes straight to the
// start, otherwise it first leaves the finished match through the menu button.
void NextMatch(BenchGame& game) {
    if (game.scene.ResultsShown()) {
        game.world.input().QueueTap(game.scene.menuButton->gameObject());
        // The tap is only queued, so a frame has to run for the game to act on it before the next
        // match starts.
        game.world.Step(kFrame);
    }
    StartVersusAgainstComputer(game.scene);
    StepThroughOpening(game);
}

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
        if (game.scene.ResultsShown() || !gm.gameStarted) {
            // The clock stops while the next match is set up and its opening is stepped through,
            // so an iteration counts just the player's decision and one frame of play.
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
    // Prepare returns a text that is empty on success; any other result ends the benchmark before
    // its loop.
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
    // kIsRate makes the library divide the number of matches by the measured time. The next
    // counter is a plain average: 3 matches over 9000 frames give 3000.
    state.counters["matches_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["frames_per_match"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HardVersusMatches)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tf
