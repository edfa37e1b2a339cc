#include <cstdio>
#include <cstdlib>
#include <memory>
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
#include "platform/preference_store.h"
#include "platform/text.h"
#include "platform/web/browser_page.h"
#include "platform/web/browser_store.h"
#include "platform/world.h"

namespace tf {
namespace {

// The game lives as long as the page: main returns while the browser runs the frames.
std::unique_ptr<WindowedGame> game;
long framesRun = 0;  // the frames the game ran, of those the browser offered

// What the page's address asks for: a seed, a script of input for tests (the same lines as a
// script file) played at once with its outcome reported to the page, and a benchmark's match.
bool ReadPage(CommandLine& options, std::vector<ScriptCommand>& commands) {
    if (const std::optional<std::string> seed = web::PageParameter("seed")) {
        if (const std::optional<std::int32_t> value = ParseInt32(*seed); value && *value >= 0) options.seed = *value;
    }
    // The window's hidden benchmark switches: ?autoplay=D plays a custom match of difficulty D.
    if (const std::optional<std::string> autoplay = web::PageParameter("autoplay")) {
        setenv("TWINFLIP_AUTOPLAY", autoplay->c_str(), 1);
    }
    const std::optional<std::string> text = web::PageParameter("script");
    if (!text) return true;
    ParsedScript parsed = ParseScript(*text);
    if (parsed.error) {
        web::ReportEnd(2, "script:" + std::to_string(parsed.error->line) + ": " + parsed.error->message);
        return false;
    }
    options.script = "script";
    commands = std::move(parsed.commands);
    return true;
}

int Start() {
    CommandLine options;
    options.contentDir = "/content";
    std::vector<ScriptCommand> commands;
    if (!ReadPage(options, commands)) return 2;

    static ContentLoadResult loaded = LoadContent(options.contentDir);
    if (!loaded.content) {
        for (const std::string& error : loaded.errors) std::fprintf(stderr, "twinflip error: %s\n", error.c_str());
        web::ReportEnd(1, "the game's content has faults");
        return 1;
    }
    // The player's store is the browser's, read by the page before the game started.
    game = WindowedGame::Open(options, *loaded.content, std::move(commands), web::OpenBrowserStore());
    if (!game) {
        web::ReportEnd(1, "the game cannot open its canvas");
        return 1;
    }
    game->world().application().SetLauncher([](const std::vector<std::string>& argv) {
        return argv.size() == 2 && web::OpenAddress(argv[1]);
    });
    web::ManageSound();
    web::RunFrames(
        [first = true]() mutable {
            // The browser offers a frame at every repaint; while nothing is due it is passed up,
            // and the repaints stop until the next due time or input.
            if (!game->FrameDue()) {
                web::Doze(game->SecondsUntilFrame());
                return true;
            }
            ++framesRun;
            const bool more = game->Frame();
            if (first) web::ReportFirstFrame();
            first = false;
            return more;
        },
        [] {
            const int code = game->Finish();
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

int main() { return tf::Start(); }
