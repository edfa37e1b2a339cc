#include "app/run_window.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "data/content.h"
#include "platform/application.h"
#include "platform/preference_store.h"
#include "platform/sdl/window_app.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "scenes/script_runner.h"

namespace tf {
namespace {

// Hidden switches for the smoke test and the window benchmark (environment, not flags):
// TWINFLIP_EXIT_AFTER_FRAMES=N ends the run after N frames; TWINFLIP_SCREENSHOT=PNG saves the
// last of them; TWINFLIP_FIXED_FRAME=1 steps exactly 1/60 s per frame, as scripted runs do.
struct WindowTestSwitches {
    std::optional<long> exitAfterFrames;
    std::optional<std::filesystem::path> screenshot;
    bool fixedFrame = false;
};

WindowTestSwitches ReadSwitches() {
    WindowTestSwitches switches;
    if (const char* frames = std::getenv("TWINFLIP_EXIT_AFTER_FRAMES"); frames && *frames) {
        switches.exitAfterFrames = std::max(1L, std::strtol(frames, nullptr, 10));
    }
    if (const char* png = std::getenv("TWINFLIP_SCREENSHOT"); png && *png) switches.screenshot = png;
    if (const char* fixed = std::getenv("TWINFLIP_FIXED_FRAME"); fixed && *fixed == '1') switches.fixedFrame = true;
    return switches;
}

}  // namespace

int RunWindowed(const CommandLine& options, Content& content, std::vector<ScriptCommand> script) {
    const WindowTestSwitches switches = ReadSwitches();
    World world(options.seed);
    // A scripted run, like a simulation, leaves no trace without --prefs.
    if (!options.script || options.prefsPath) {
        world.SetPreferenceStore(PreferenceStore::Open(options.prefsPath.value_or(DefaultPreferencePath())));
    }
    world.localization() = content.localization;
    if (options.lang) world.application().SetSystemLanguage(Application::LanguageFromLocaleName(*options.lang));
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(content), scene);
    world.LoadScene(GameScene::kName);

    WindowOptions windowOptions;
    windowOptions.contentDir = options.contentDir;
    if (switches.fixedFrame || options.script) windowOptions.fixedFrameTime = 1.0f / 60.0f;
    std::string error;
    std::unique_ptr<WindowApp> app = WindowApp::Open(windowOptions, &error);
    if (!app) {
        std::fprintf(stderr, "twinflip: cannot open a window: %s (try --headless)\n", error.c_str());
        return 1;
    }

    std::optional<ScriptRunner> runner;
    if (options.script) {
        runner.emplace(options.script->string(), std::move(script), scene,
                       [&app](const std::filesystem::path& png) { app->RequestScreenshot(png); });
    }
    long frame = 0;
    const WindowApp::FrameHook hook = [&](World& w) {
        ++frame;
        if (runner) {
            if (!app->screenshotError().empty()) return false;
            runner->BeforeFrame(w, *windowOptions.fixedFrameTime);
            return !runner->done();
        }
        if (switches.exitAfterFrames && frame > *switches.exitAfterFrames) return false;
        if (switches.screenshot && switches.exitAfterFrames && frame == *switches.exitAfterFrames) {
            app->RequestScreenshot(*switches.screenshot);
        }
        return true;
    };
    const int code = app->Run(world, hook);
    if (runner) {
        runner->GameEnded();
        if (runner->failure()) std::fprintf(stderr, "%s\n", runner->failure()->c_str());
    }
    if ((switches.screenshot || runner) && !app->screenshotError().empty()) return 1;
    return code != 0 ? code : runner ? runner->exitCode() : 0;
}

}  // namespace tf
