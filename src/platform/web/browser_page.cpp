/*
 * Runs the game's frames from the browser's main loop and passes the game's other requests to the
 * page's script. RunFrames puts both callbacks on the heap and RunOneFrame uses them until the
 * last frame, then frees them. The remaining functions mostly turn C++ arguments into the C
 * strings, int flags and milliseconds the script takes.
 */
#include "platform/web/browser_page.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include <SDL.h>
#include <emscripten.h>

namespace tf::web {

extern "C" {
// The page's side, in web_page.js.
char* twinflip_page_parameter(const char* name);
void twinflip_manage_sound();
void twinflip_doze(double milliseconds);
void twinflip_report_first_frame();
void twinflip_report_end(int exitCode, const char* failure);
int twinflip_open_address(const char* url);
void twinflip_follow_back(int canGoBack);
void twinflip_report_language(const char* code);
}

namespace {

struct Frames {
    std::function<bool()> frame;
    std::function<void()> ended;
};

void RunOneFrame(void* arg) {
    auto* frames = static_cast<Frames*>(arg);
    if (frames->frame()) return;
    // The loop is cancelled before the callbacks are freed, so no later repaint is handed a
    // dangling pointer.
    emscripten_cancel_main_loop();
    const std::unique_ptr<Frames> done(frames);
    done->ended();
}

}  // namespace

void RunFrames(std::function<bool()> frame, std::function<void()> ended) {
    // The call below returns at once, as its last argument is false, so the callbacks cannot live
    // on this stack.
    auto* frames = new Frames{std::move(frame), std::move(ended)};
    // Zero frames a second: the browser's own repaint pace (requestAnimationFrame), which stops
    // while the page is hidden.
    emscripten_set_main_loop_arg(RunOneFrame, frames, 0, false);
}

// For example, 0.1 seconds becomes 100 ms, 2 seconds is cut to 250 ms and a negative time becomes
// 0.
void Doze(double seconds) { twinflip_doze(std::clamp(seconds, 0.0, kLongestDoze) * 1000.0); }

std::optional<std::string> PageParameter(std::string_view name) {
    // A string_view need not end in a zero byte, which the C call relies on.
    const std::string key(name);
    char* value = twinflip_page_parameter(key.c_str());
    if (!value) return std::nullopt;
    std::string text(value);
    std::free(value);
    return text;
}

void ManageSound() { twinflip_manage_sound(); }

bool OpenAddress(const std::string& url) { return twinflip_open_address(url.c_str()) != 0; }

void ReportFirstFrame() { twinflip_report_first_frame(); }

void ReportEnd(int exitCode, const std::string& failure) { twinflip_report_end(exitCode, failure.c_str()); }

// An event in the queue makes the next repaint's frame due, as a touch would.
void WakeForFrame() {
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&event);
}

void FollowBack(bool canGoBack) { twinflip_follow_back(canGoBack ? 1 : 0); }

void ReportLanguage(const std::string& code) { twinflip_report_language(code.c_str()); }

}  // namespace tf::web
