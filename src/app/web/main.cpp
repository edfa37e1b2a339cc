#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/command_line.h"
#include "app/run_window.h"
#include "app/web/page_inspector.h"
#include "automation/script.h"
#include "data/content.h"
#include "match/game_manager.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/localization.h"
#include "platform/preference_store.h"
#include "platform/text.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_store.h"
#include "platform/web/page_keyboard.h"
#include "platform/world.h"
#include "services/keyboard_navigation.h"

namespace tf {
namespace {

// The game lives as long as the page: main returns while the browser runs the frames.
std::unique_ptr<WindowedGame> game;
long framesRun = 0;  // the frames the game ran, of those the browser offered

// Anyone can send a link, so what it asks for is held in: a page script is no longer than this,
// runs no longer than this (the browser tests take a few minutes on a slow machine), and a run
// that a link drives never sees the player's store.
constexpr std::size_t kMaxPageScriptBytes = std::size_t{64} << 10;
constexpr auto kLongestPageScript = std::chrono::minutes(20);
constexpr const char* kThrowawayFolder = "/throwaway";

struct PageRun {
    bool throwaway = false;  // a script or an automatic match: nothing of it is kept
    std::optional<std::chrono::steady_clock::time_point> scriptDeadline;
    std::string failure;  // why the page ended the run itself
};
PageRun pageRun;

// What the page's address asks for: a seed, a script of input for tests (the same lines as a
// script file) played at once with its outcome reported to the page, and a benchmark's match.
bool ReadPage(CommandLine& options, std::vector<ScriptCommand>& commands) {
    if (const std::optional<std::string> seed = web::PageParameter("seed")) {
        if (const std::optional<std::int32_t> value = ParseInt32(*seed); value && *value >= 0) options.seed = *value;
    }
    const std::optional<std::string> autoplay = web::PageParameter("autoplay");
    const std::optional<std::string> text = web::PageParameter("script");
    pageRun.throwaway = autoplay || text;
    if (pageRun.throwaway) {
        // The same test as page.js makes, which then leaves the browser's storage unopened.
        setenv("XDG_DATA_HOME", kThrowawayFolder, 1);
        setenv("XDG_CACHE_HOME", kThrowawayFolder, 1);
    }
    // The window's hidden benchmark switches: ?autoplay=D plays a custom match of difficulty D.
    if (autoplay) setenv("TWINFLIP_AUTOPLAY", autoplay->c_str(), 1);
    if (!text) return true;
    if (text->size() > kMaxPageScriptBytes) {
        web::ReportEnd(2, "script: longer than " + std::to_string(kMaxPageScriptBytes >> 10) +
                              " KiB, the most a page's script may hold");
        return false;
    }
    ParsedScript parsed = ParseScript(*text);
    if (parsed.error) {
        web::ReportEnd(2, "script:" + std::to_string(parsed.error->line) + ": " + parsed.error->message);
        return false;
    }
    options.script = "script";
    commands = std::move(parsed.commands);
    pageRun.scriptDeadline = std::chrono::steady_clock::now() + kLongestPageScript;
    return true;
}

// The screen's keyboard navigation, found once rather than by a walk of the world every frame.
KeyboardNavigation* Navigation() {
    static Weak<KeyboardNavigation> navigation;
    if (!navigation) navigation = game->world().FindObjectOfType<KeyboardNavigation>();
    return navigation.Get();
}

// The browser's Back and the page's language follow what the frame left on screen.
void FollowGame() {
    World& world = game->world();
    const KeyboardNavigation* navigation = Navigation();
    web::FollowBack(navigation && navigation->CanGoBack());
    static std::string language;
    if (const std::string& code = world.localization().SelectedLocale().code; code != language) {
        language = code;
        web::ReportLanguage(code);
    }
}

bool ScriptOverTime() {
    if (!pageRun.scriptDeadline || std::chrono::steady_clock::now() < *pageRun.scriptDeadline) return false;
    pageRun.failure = "script: still running after " +
                      std::to_string(std::chrono::duration_cast<std::chrono::minutes>(kLongestPageScript).count()) +
                      " minutes, the longest a page's script may run";
    return true;
}

int Start() {
    CommandLine options;
    options.contentDir = "/content";
    std::vector<ScriptCommand> commands;
    if (!ReadPage(options, commands)) return 2;
    // A script plays on a store in memory and an automatic match on a throwaway file; anything
    // else on the player's store, the browser's, which the page read before the game started.
    std::unique_ptr<PreferenceStore> store;
    if (!pageRun.throwaway) {
        store = web::OpenBrowserStore();
    } else if (!options.script) {
        options.prefsPath = DefaultPreferencePath();
    }

    static ContentLoadResult loaded = LoadContent(options.contentDir);
    if (!loaded.content) {
        for (const std::string& error : loaded.errors) std::fprintf(stderr, "twinflip error: %s\n", error.c_str());
        web::ReportEnd(1, "the game's content has faults");
        return 1;
    }
    game = WindowedGame::Open(options, *loaded.content, std::move(commands), std::move(store));
    if (!game) {
        web::ReportEnd(1, "the game cannot open its canvas");
        return 1;
    }
    game->world().application().SetLauncher([](const std::vector<std::string>& argv) {
        return argv.size() == 2 && web::OpenAddress(argv[1]);
    });
    web::ManageSound();
    web::UsePageKeyboard(game->world());
    web::RunFrames(
        [first = true]() mutable {
            // The browser offers a frame at every repaint; while nothing is due it is passed up,
            // and the repaints stop until the next due time or input.
            if (!game->FrameDue()) {
                web::Doze(game->SecondsUntilFrame());
                return true;
            }
            if (ScriptOverTime()) return false;
            ++framesRun;
            const bool more = game->Frame();
            FollowGame();
            if (first) web::ReportFirstFrame();
            first = false;
            return more;
        },
        [] {
            const int code = game->Finish();
            if (!pageRun.failure.empty()) {
                std::fprintf(stderr, "%s\n", pageRun.failure.c_str());
                web::ReportEnd(1, pageRun.failure);
                return;
            }
            web::ReportEnd(code, game->ScriptFailure());
        });
    return 0;
}

}  // namespace
}  // namespace tf

// For the browser test: what the screen shows (see InspectObject).
extern "C" __attribute__((used, visibility("default"))) const char* twinflip_inspect(const char* path) {
    static std::string answer;
    answer = tf::game ? tf::InspectObject(tf::game->world(), path) : "null";
    return answer.c_str();
}

// For the browser test, which plays a match by touch: the board's cards (see InspectBoard).
extern "C" __attribute__((used, visibility("default"))) const char* twinflip_inspect_board() {
    static std::string answer;
    answer = tf::game ? tf::InspectBoard(tf::game->world()) : "null";
    return answer.c_str();
}

// For the browser test: how many frames the game ran, to see an idle page pass them up.
extern "C" __attribute__((used, visibility("default"))) long twinflip_frames_run() { return tf::framesRun; }

// For the page, which takes a new version into use only where a reload loses nothing: the main
// menu shown and no match going.
extern "C" __attribute__((used, visibility("default"))) int twinflip_at_rest() {
    if (!tf::game) return 0;
    tf::World& world = tf::game->world();
    const tf::GameObject* menu = world.Find("Canvas/MenuPanel/MainMenu");
    const tf::GameManager* match = world.FindObjectOfType<tf::GameManager>();
    return menu && menu->activeInHierarchy() && !(match && match->gameStarted) ? 1 : 0;
}

// For the page, on the browser's Back: what Escape does (see FollowBack).
extern "C" __attribute__((used, visibility("default"))) void twinflip_press_back() {
    if (!tf::game) return;
    tf::KeyboardNavigation* navigation = tf::Navigation();
    if (navigation && navigation->PressBack()) tf::web::WakeForFrame();
}

int main() { return tf::Start(); }
