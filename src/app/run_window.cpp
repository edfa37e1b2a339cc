#include "app/run_window.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>

#include "app/app_world.h"
#include "data/content.h"
#include "data/global_datas.h"
#include "match/game_manager.h"
#include "platform/sdl/window_app.h"
#include "platform/preference_store.h"
#include "platform/world.h"
#include "automation/auto_player.h"
#include "scenes/game_scene.h"
#include "automation/script_runner.h"

#if defined(__SANITIZE_ADDRESS__)
// The system's GL driver and its libraries leave allocations behind when they are unloaded at
// exit, which the leak checker would turn into a failed run of the windowed game; the game's own
// memory is leak-checked by the test suite, a separate program.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
#endif

namespace tf {
namespace {

// Hidden switches for the smoke test and the window benchmark, read from the environment:
//   TWINFLIP_EXIT_AFTER_FRAMES=N   end the run after N frames
//   TWINFLIP_SCREENSHOT=PNG        save the last of those frames; or F:PNG,F:PNG,... at frames F
//   TWINFLIP_FIXED_FRAME=1         step exactly 1/60 s per frame, as scripted runs do
//   TWINFLIP_AUTOPLAY=D[,word]     play one custom match of difficulty D (0-4) with the automatic
//                                  player, and end the run a second after its results show
//   TWINFLIP_FRAME_STATS=1         print when the first frame was presented and the frame costs
//   TWINFLIP_WINDOW_SIZE=WxH       open the window at this size instead of the phone portrait
struct WindowTestSwitches {
    std::optional<long> exitAfterFrames;
    std::map<long, std::filesystem::path> screenshots;  // by frame; 0 for the last frame
    bool fixedFrame = false;
    std::optional<int> autoplayDifficulty;
    bool autoplayWords = false;
    bool frameStats = false;
    std::optional<glm::ivec2> windowSize;
};

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

void ReadScreenshots(const std::string& spec, WindowTestSwitches& switches) {
    if (spec.empty()) return;
    if (spec.find(':') == std::string::npos) {
        switches.screenshots[0] = spec;
        return;
    }
    for (std::size_t start = 0; start < spec.size();) {
        const std::size_t end = std::min(spec.find(',', start), spec.size());
        const std::string item = spec.substr(start, end - start);
        if (const std::size_t colon = item.find(':'); colon != std::string::npos) {
            switches.screenshots[std::max(1L, std::strtol(item.c_str(), nullptr, 10))] = item.substr(colon + 1);
        }
        start = end + 1;
    }
}

WindowTestSwitches ReadSwitches() {
    WindowTestSwitches switches;
    if (const std::string frames = Env("TWINFLIP_EXIT_AFTER_FRAMES"); !frames.empty()) {
        switches.exitAfterFrames = std::max(1L, std::strtol(frames.c_str(), nullptr, 10));
    }
    ReadScreenshots(Env("TWINFLIP_SCREENSHOT"), switches);
    switches.fixedFrame = Env("TWINFLIP_FIXED_FRAME") == "1";
    if (const std::string play = Env("TWINFLIP_AUTOPLAY"); !play.empty()) {
        switches.autoplayDifficulty = std::clamp(static_cast<int>(std::strtol(play.c_str(), nullptr, 10)), 0, 4);
        switches.autoplayWords = play.find("word") != std::string::npos;
    }
    switches.frameStats = Env("TWINFLIP_FRAME_STATS") == "1";
    if (const std::string size = Env("TWINFLIP_WINDOW_SIZE"); !size.empty()) {
        char* rest = nullptr;
        const long width = std::strtol(size.c_str(), &rest, 10);
        const long height = rest && *rest == 'x' ? std::strtol(rest + 1, nullptr, 10) : 0;
        if (width >= 64 && height >= 64 && width <= 8192 && height <= 8192) {
            switches.windowSize = glm::ivec2(width, height);
        }
    }
    return switches;
}

void StartCustomMatch(GameScene& scene, int difficulty, bool words) {
    GameManager& gm = *scene.gameManager;
    gm.SetCustomGameFor(1);
    scene.globalDatas->difficulty = static_cast<DifficultyName>(difficulty);
    scene.globalDatas->SetPairMode(words ? ImageToText : ImageToImage_Default);
    scene.globalDatas->SetPlayerNumber(1);
    gm.StartCustomisableGame();
}

}  // namespace

struct WindowedGame::State {
    explicit State(const CommandLine& options) : switches(ReadSwitches()), world(options.seed), seed(options.seed) {}

    bool BeforeFrame(World& w);

    const WindowTestSwitches switches;
    World world;
    std::uint64_t seed;
    GameScene scene;
    WindowOptions windowOptions;
    std::unique_ptr<WindowApp> app;
    std::optional<ScriptRunner> runner;
    std::unique_ptr<AutoPlayer> player;
    long frame = 0;
    long resultsFrame = 0;
    bool begun = false;
};

bool WindowedGame::State::BeforeFrame(World& w) {
    ++frame;
    if (runner) {
        if (!app->screenshotError().empty()) return false;
        runner->BeforeFrame(w, *windowOptions.fixedFrameTime);
        return !runner->done();
    }
    if (switches.exitAfterFrames && frame > *switches.exitAfterFrames) return false;
    const bool last = switches.exitAfterFrames && frame == *switches.exitAfterFrames;
    // A numbered shot of the last frame and the last-frame shot are both written.
    if (auto shot = switches.screenshots.find(frame); shot != switches.screenshots.end()) {
        app->RequestScreenshot(shot->second);
    }
    if (auto shot = switches.screenshots.find(0); last && shot != switches.screenshots.end()) {
        app->RequestScreenshot(shot->second);
    }
    if (!switches.autoplayDifficulty) return true;
    if (frame == 2) {
        StartCustomMatch(scene, *switches.autoplayDifficulty, switches.autoplayWords);
        player = std::make_unique<AutoPlayer>(w, scene, seed);
    }
    if (player) player->BeforeFrame(w.unscaledDeltaTime() > 0.0f ? w.unscaledDeltaTime() : 1.0f / 60.0f);
    if (scene.gameManager->gameStarted && scene.ResultsShown() && resultsFrame == 0) resultsFrame = frame;
    return resultsFrame == 0 || frame < resultsFrame + 60;
}

WindowedGame::WindowedGame(std::unique_ptr<State> state) : state_(std::move(state)) {}
WindowedGame::~WindowedGame() = default;

std::unique_ptr<WindowedGame> WindowedGame::Open(const CommandLine& options, Content& content,
                                                 std::vector<ScriptCommand> script,
                                                 std::unique_ptr<PreferenceStore> store) {
    auto state = std::make_unique<State>(options);
    World& world = state->world;
    // A scripted run, like a simulation, leaves no trace without --prefs.
    const bool ownStore = options.script || store;
    PrepareWorld(world, options, content, ownStore ? StoreChoice::MemoryUnlessGiven : StoreChoice::PlayerStore);
    if (store) world.SetPreferenceStore(std::move(store));
    RegisterGameScene(world, GameSceneSetupFrom(content), state->scene);
    world.LoadScene(GameScene::kName);

    WindowOptions& windowOptions = state->windowOptions;
    const WindowTestSwitches& switches = state->switches;
    windowOptions.contentDir = options.contentDir;
    // Beside a preference file given on the command line, so a test or a portable copy keeps
    // its traces in one place; a scripted run without one leaves none.
    if (options.prefsPath) {
        windowOptions.programCacheDir = options.prefsPath->parent_path() / "twinflip-programs";
    } else if (!options.script) {
        if (const std::filesystem::path cache = DefaultCacheFolder(); !cache.empty())
            windowOptions.programCacheDir = cache / "programs";
    }
    windowOptions.reportFrameStats = switches.frameStats;
    windowOptions.sleepWhenIdle = !switches.autoplayDifficulty;
    if (switches.windowSize) {
        windowOptions.width = switches.windowSize->x;
        windowOptions.height = switches.windowSize->y;
    }
    if (switches.fixedFrame || options.script) windowOptions.fixedFrameTime = 1.0f / 60.0f;
    std::string error;
    state->app = WindowApp::Open(windowOptions, &error);
    if (!state->app) {
        std::fprintf(stderr, "twinflip: cannot open a window: %s (try --headless)\n", error.c_str());
        return nullptr;
    }
    if (options.script) {
        WindowApp& app = *state->app;
        state->runner.emplace(options.script->string(), std::move(script), state->scene,
                              [&app](const std::filesystem::path& png) { app.RequestScreenshot(png); });
    }
    return std::unique_ptr<WindowedGame>(new WindowedGame(std::move(state)));
}

int WindowedGame::Run() {
    State& s = *state_;
    return Conclude(s.app->Run(s.world, [&s](World& w) { return s.BeforeFrame(w); }));
}

bool WindowedGame::Frame() {
    State& s = *state_;
    if (!s.begun) s.app->Begin(s.world);
    s.begun = true;
    return s.app->Frame(s.world, [&s](World& w) { return s.BeforeFrame(w); });
}

bool WindowedGame::FrameDue() const { return !state_->begun || state_->app->FrameDue(); }
double WindowedGame::SecondsUntilFrame() const { return state_->begun ? state_->app->SecondsUntilFrame() : 0.0; }

int WindowedGame::Finish() { return Conclude(state_->app->Finish(state_->world)); }

int WindowedGame::Conclude(int code) {
    State& s = *state_;
    if (s.runner) {
        s.runner->GameEnded();
        if (s.runner->failure()) std::fprintf(stderr, "%s\n", s.runner->failure()->c_str());
    }
    if ((!s.switches.screenshots.empty() || s.runner) && !s.app->screenshotError().empty()) return 1;
    return code != 0 ? code : s.runner ? s.runner->exitCode() : 0;
}

World& WindowedGame::world() { return state_->world; }

std::string WindowedGame::ScriptFailure() const {
    const State& s = *state_;
    if (s.runner && s.runner->failure()) return *s.runner->failure();
    return s.app->screenshotError();
}

int RunWindowed(const CommandLine& options, Content& content, std::vector<ScriptCommand> script) {
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(options, content, std::move(script));
    if (!game) return 1;
    return game->Run();
}

}  // namespace tf
