/*
 * Turns the command line into one kind of run and returns its exit code. Run answers help, version
 * and content checks first, and reads any script before it loads the content, so a bad command
 * line or script ends with 2 and faulty content with 1. Each headless kind of run then builds a
 * World from the seed, gives it its store and strings, registers a scene, and steps it or hands it
 * to a simulation, soak or script runner. The content is owned by Run and outlives those worlds,
 * which matters because scene callbacks refer to it.
 */
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/app_world.h"
#include "app/command_line.h"
#include "app/run_window.h"
#include "data/content.h"
#include "data/global_datas.h"
#include "platform/application.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "automation/script_runner.h"
#include "automation/simulation.h"
#include "automation/soak.h"

namespace tf {
namespace {

// Beside the binary (a portable copy), then under its install prefix, then the source tree it
// was built from.
std::filesystem::path DefaultContentDir(const char* argv0) {
    // On Linux this link names the running binary whatever folder it was started from; argv0 is
    // used only where the link cannot be read. The error code keeps these calls from throwing.
    std::error_code ec;
    std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) binary = std::filesystem::weakly_canonical(argv0, ec);
    const std::filesystem::path folder = binary.parent_path();
    for (const std::filesystem::path& candidate : {folder / "content", folder / TWINFLIP_INSTALLED_CONTENT}) {
        // A folder counts only if it holds game.json, so an unrelated or empty "content" folder
        // beside the binary is passed over.
        if (std::filesystem::exists(candidate / "game.json", ec)) return candidate.lexically_normal();
    }
    return TWINFLIP_SOURCE_CONTENT;
}

// The callback keeps a reference to content, not a copy, so content must outlive every load of
// this scene.
void BuildMainScene(World& world, const Content& content) {
    world.RegisterScene("Main", [&content](World& w) {
        GameObject& settingsObject = w.CreateObject("GlobalDatas");
        settingsObject.tag = GlobalDatas::kTag;
        settingsObject.AddComponent<GlobalDatas>().playableCardCollection = content.playableCardCollection;
    });
    world.LoadScene("Main");
}

// Steps at a fixed 1/60 s without waiting for real time, so the default 180 frames cover 3 s of
// game time. A quit request ends the loop early, and the summary prints the frames really stepped.
int RunHeadless(const CommandLine& options, Content& content) {
    World world(options.seed);
    PrepareWorld(world, options, content, StoreChoice::PlayerStore);
    BuildMainScene(world, content);
    for (int frame = 0; frame < options.frames && !world.application().QuitRequested(); ++frame) {
        world.Step(1.0f / 60.0f);
    }
    std::printf("twinflip %s (headless): %zu packs, %zu playable, %zu levels; %llu frames, %.2f s\n",
                std::string(Application::Version()).c_str(), content.packs.size(),
                content.playableCardCollection.size(), content.levels.size(),
                static_cast<unsigned long long>(world.frameCount()), world.time());
    return 0;
}

// Without --prefs the story's progress stays in memory, so a simulation leaves no trace.
int RunSimulate(const CommandLine& options, Content& content) {
    World world(options.seed);
    PrepareWorld(world, options, content, StoreChoice::MemoryUnlessGiven);
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(content), scene);
    return RunSimulation(world, scene, options.simulation, std::cout, std::cerr);
}

// Like a simulation, a script leaves no trace without --prefs.
int RunScriptHeadless(const CommandLine& options, Content& content, std::vector<ScriptCommand> commands) {
    // Uses options.script without a test, so it may be called only when a script was given, as Run
    // does. Screenshot commands just print a line, since nothing is drawn here.
    World world(options.seed);
    PrepareWorld(world, options, content, StoreChoice::MemoryUnlessGiven);
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(content), scene);
    world.LoadScene(GameScene::kName);
    ScriptRunner runner(options.script->string(), std::move(commands), scene, [](const std::filesystem::path& png) {
        std::printf("screenshot skipped (headless): %s\n", png.string().c_str());
    });
    return PlayScript(world, runner, 1.0f / 60.0f, std::cerr);
}

int RunSoakMatches(const CommandLine& options, Content& content) {
    World world(options.seed);
    // Does not go through PrepareWorld: a store is opened only for --prefs, otherwise the world
    // keeps the one it was made with.
    if (options.prefsPath) world.SetPreferenceStore(PreferenceStore::Open(*options.prefsPath));
    world.localization() = content.localization;
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(content), scene);
    SoakOptions soak;
    soak.matches = *options.soak;
    soak.seed = options.seed;
    return RunSoak(world, scene, soak, std::cout, std::cerr);
}

int Run(const std::vector<std::string>& args, const char* argv0) {
    ParseResult parsed = ParseCommandLine(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "twinflip: %s\n%s", parsed.error.c_str(), UsageText());
        return 2;
    }
    CommandLine& options = parsed.options;
    // The comma drops the print call's result, so the exit code is 0 here and for the version.
    if (options.showHelp) return std::fputs(UsageText(), stdout), 0;
    if (options.showVersion) return std::printf("twinflip %s\n", std::string(Application::Version()).c_str()), 0;
    if (options.contentDir.empty()) options.contentDir = DefaultContentDir(argv0);
    if (options.checkContent) return RunContentCheck(options.contentDir, std::cout);
    LoadedScript script;
    // The assignment sits behind the && so that a file is read only when --script was given.
    if (options.script && !(script = LoadScriptFile(*options.script)).error.empty()) {
        std::fprintf(stderr, "%s\n", script.error.c_str());
        return 2;
    }

    ContentLoadResult loaded = LoadContent(options.contentDir);
    if (!loaded.content) {
        for (const std::string& error : loaded.errors) std::fprintf(stderr, "twinflip: %s\n", error.c_str());
        std::fprintf(stderr, "twinflip: the content in %s has faults; run with --check-content\n",
                     options.contentDir.string().c_str());
        return 1;
    }
    // The order decides when several options are set: simulate comes before soak, and both before
    // a script. A script without headless goes to the window, which gets an empty command list
    // when there is none.
    if (options.simulate) return RunSimulate(options, *loaded.content);
    if (options.soak) return RunSoakMatches(options, *loaded.content);
    if (options.script && options.headless) {
        return RunScriptHeadless(options, *loaded.content, std::move(script.commands));
    }
    if (!options.headless) return RunWindowed(options, *loaded.content, std::move(script.commands));
    return RunHeadless(options, *loaded.content);
}

}  // namespace
}  // namespace tf

int main(int argc, char** argv) {
#if defined(__GLIBC__)
    // The GL driver's and the sound library's threads would each get an arena of their own, which
    // keeps megabytes for a few small allocations; one arena costs no frame time.
    mallopt(M_ARENA_MAX, 1);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    return tf::Run(args, argv[0]);
}
