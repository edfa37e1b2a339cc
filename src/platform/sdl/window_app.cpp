/*
 * Runs the game's frame loop in an SDL window with an OpenGL context. A frame drains SDL's event
 * queue into the world's input, steps the world, and is drawn when the world calls back into the
 * renderer that Begin installed. Drawing is skipped if the picture would match the last one, and
 * then nothing is swapped either. After the swap the audio is synced and the pacer works out when
 * the next frame is wanted, which is how long Run sleeps. Begin, Frame and Finish share their
 * state through one Impl, and Begin must come first because it hands the world callbacks into that
 * Impl.
 */
#include "platform/sdl/window_app.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include <SDL.h>
#include <fmt/format.h>
#include <stb_image.h>

#include "platform/frame_pacer.h"
#include "platform/log.h"
#include "platform/screen.h"
#include "platform/text_entry.h"
#include "platform/sdl/audio_device.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/program_cache.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/texture_cache.h"
#include "platform/sdl/widget_painter.h"
#include "platform/sdl/window_app_input.h"
#include "platform/sdl/window_app_screenshot.h"
#include "platform/world.h"

namespace tf {
namespace {

// Seconds on SDL's performance counter. The zero point means nothing, so values are compared only
// with each other: deadlines, draw starts and phase marks all use this clock.
double Now() { return static_cast<double>(SDL_GetPerformanceCounter()) / SDL_GetPerformanceFrequency(); }

// SDL reads these attributes when a window and its context are created, so this has to run before
// both.
void SetContextAttributes(bool gles) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

// A missing or unreadable icon costs a warning and nothing else; the window keeps its default one.
void SetIcon(SDL_Window* window, const std::filesystem::path& png) {
    int width = 0, height = 0, channels = 0;
    unsigned char* pixels = stbi_load(png.string().c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Warning("window icon " + png.string() + " cannot be read");
        return;
    }
    // The surface borrows the pixels rather than copying them, so they are freed after it. The
    // pitch is width * 4 because stb_image was asked for four channels whatever the file holds.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels, width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface) {
        SDL_SetWindowIcon(window, surface);
        SDL_FreeSurface(surface);
    }
    stbi_image_free(pixels);
}

}  // namespace

struct WindowApp::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    std::unique_ptr<ProgramCache> programs;
    std::unique_ptr<TextureCache> textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<WidgetPainter> widgets;
    std::unique_ptr<AudioDevice> audio;

    std::vector<std::filesystem::path> screenshotPaths;  // every shot asked for the next frame
    std::string screenshotError;

    // What the last presented frame showed, so an unchanged frame is neither drawn nor swapped.
    bool presented = false;
    // Signatures of the picture on screen. DrawFrame compares the new ones with these and replaces
    // them when it draws.
    std::uint64_t presentedScene = 0;
    std::uint64_t presentedWidgets = 0;
    glm::ivec2 presentedSize{0};
    // Cleared at the start of each frame and set by HandleEvent for every event it does not
    // ignore. It forces a redraw and tells the pacer that input came.
    bool inputArrived = false;
    glm::ivec2 pumpedSize{0};  // the drawable size the world was last told
    window_input::PointerFinger pointerFinger;
    // Starts true so the first frame is drawn; window events set it again and a swap clears it.
    bool mustRedraw = true;
    // DrawFrame's answer to Frame: whether this step left a new picture to swap.
    bool drewFrame = false;
    bool glErrorSeen = false;
    bool quit = false;
    int exitCode = 0;
    FramePacer pacer;
    double nextFrameAt = 0.0;  // when the loop wants its next frame, on Now()'s clock
    double drawStart = 0.0;
    std::vector<double> frameCosts;  // seconds from drawing to presenting, with reportFrameStats
    std::vector<double> sceneCosts;  // of which the 3D scene
    // Counts stepped frames, including those whose drawing was skipped.
    long framesRun = 0;

    ~Impl();
    bool OpenWindow(std::string* error);
    glm::ivec2 DrawableSize() const;
    glm::ivec2 WindowSize() const;
    void PumpEvents(World& world);
    void HandleEvent(World& world, const SDL_Event& event);
    void HandleKey(World& world, const SDL_KeyboardEvent& key);
    void ShowKeyboard(const std::optional<TextEntry::Request>& request);
    void DrawFrame(World& world);
    bool CheckGlError();
    void WaitUntil(double deadline);
    void Presented();
    void PrintFrameStats() const;
};

// Also cleans up after a failed OpenWindow, when window and context are both null and SDL_Quit is
// all that is left to do.
WindowApp::Impl::~Impl() {
    if (context) {
        SDL_GL_MakeCurrent(window, context);
        // The GL objects go while their context still lives.
        widgets.reset();
        // The scene and the widgets were built on the texture and program caches, so the caches go
        // after them.
        scene.reset();
        textures.reset();
        programs.reset();
        SDL_GL_DeleteContext(context);
    }
    audio.reset();
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
}

// On success the new context is current. On failure the window is null again and `error` holds
// SDL's last message, copied before the destructor shuts SDL down.
bool WindowApp::Impl::OpenWindow(std::string* error) {
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // GL 3.3 core first, then GLES 3.0 for devices without desktop GL.
    for (bool gles : {false, true}) {
        SetContextAttributes(gles);
        window = SDL_CreateWindow("Twinflip", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, flags);
        if (!window) break;
        context = SDL_GL_CreateContext(window);
        if (context) return true;
        // The window was created under the desktop GL attributes, so the GLES attempt needs a new
        // one.
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (error) *error = SDL_GetError();
    return false;
}

// Size in pixels, the unit of the viewport and of engine screen space.
glm::ivec2 WindowApp::Impl::DrawableSize() const {
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(window, &width, &height);
    return {width, height};
}

// Size in window points, the unit of SDL's mouse events. On a high-DPI display it is smaller than
// the drawable size.
glm::ivec2 WindowApp::Impl::WindowSize() const {
    int width = 0, height = 0;
    SDL_GetWindowSize(window, &width, &height);
    return {width, height};
}

void WindowApp::Impl::PumpEvents(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(world, event);
    // Read after the queue is drained, so a resize handled just now reaches the world before its
    // Step. FrameDue compares the same size later to notice a change.
    const glm::ivec2 size = DrawableSize();
    pumpedSize = size;
    Screen& screen = world.service<Screen>();
    screen.width = size.x;
    screen.height = size.y;
}

// Cases that end in `break` count as input and cause a redraw; those that `return` leave the frame
// as idle as before.
void WindowApp::Impl::HandleEvent(World& world, const SDL_Event& event) {
    Input& input = world.input();
    const auto mouse = [&](int x, int y) {
        return window_input::MouseToScreen(glm::vec2(x, y), WindowSize(), DrawableSize());
    };
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        return window_input::FingerToScreen(glm::vec2(f.x, f.y), DrawableSize());
    };
    switch (event.type) {
        case SDL_QUIT: quit = true; break;
        case SDL_WINDOWEVENT:
            // A window shown again or resized may have lost what was presented.
            mustRedraw = true;
            break;
        // Touch also arrives as synthesised mouse events; the finger events already carry it.
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            input.PointerDown(mouse(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            input.PointerMove(mouse(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return;
            input.PointerUp(mouse(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL: {
            if (event.wheel.which == SDL_TOUCH_MOUSEID) return;
            // A flipped wheel reports its values negated, so they are turned back: a preciseY of
            // 1.5 arrives as -1.5.
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            int x = 0, y = 0;
            // The wheel is applied where the mouse is now, asked from SDL in window points.
            SDL_GetMouseState(&x, &y);
            input.Wheel(mouse(x, y), flip * event.wheel.preciseY);
            break;
        }
        case SDL_FINGERDOWN:
            // PointerFinger refuses a second finger here, so it neither moves the pointer nor
            // wakes the picture.
            if (!pointerFinger.Down(event.tfinger.fingerId)) return;
            input.PointerDown(finger(event.tfinger));
            break;
        case SDL_FINGERMOTION:
            if (!pointerFinger.Moves(event.tfinger.fingerId)) return;
            input.PointerMove(finger(event.tfinger));
            break;
        case SDL_FINGERUP:
            if (!pointerFinger.Up(event.tfinger.fingerId)) return;
            input.PointerUp(finger(event.tfinger));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: HandleKey(world, event.key); break;
        case SDL_TEXTINPUT: world.service<TextEntry>().Type(event.text.text); break;
        default: return;
    }
    inputArrived = true;
}

// Routes a key either to the text field being typed into or to the game's key state, never to
// both.
void WindowApp::Impl::HandleKey(World& world, const SDL_KeyboardEvent& key) {
    // While a field is typed into, keys edit it and reach nothing else.
    if (TextEntry& entry = world.service<TextEntry>(); entry.IsTyping()) {
        // The characters themselves come through SDL_TEXTINPUT; key presses matter here just for
        // erasing and finishing. Repeats are let through, so holding backspace keeps erasing.
        if (key.type != SDL_KEYDOWN) return;
        if (key.keysym.sym == SDLK_BACKSPACE) entry.EraseLast();
        if (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER || key.keysym.sym == SDLK_ESCAPE) entry.Finish();
        return;
    }
    const Key mapped = window_input::KeyFromSdl(key.keysym.sym);
    if (mapped == Key::None) return;
    const bool down = key.type == SDL_KEYDOWN;
    // The system's auto-repeat sends further key-downs for a held key. Skipping them queues one
    // press per physical press, while the held state below follows both edges.
    if (down && !key.repeat) world.input().QueueKeyDown(mapped);
    world.input().SetKeyHeld(mapped, down);
}

// The rect tells an input method or a phone's keyboard where the field is, in window points.
void WindowApp::Impl::ShowKeyboard(const std::optional<TextEntry::Request>& request) {
    if (!request) {
        SDL_StopTextInput();
        return;
    }
    // Converts pixels to points. A 1080x1920 drawable in a 540x960 window gives 0.5 on both axes.
    // The floor of 1 avoids dividing by zero when the drawable has no size.
    const glm::vec2 scale = glm::vec2(WindowSize()) / glm::vec2(glm::max(DrawableSize(), glm::ivec2(1)));
    const Rect& r = request->screenRect;
    // Engine rects grow upward from the bottom and SDL's grow downward from the top, so the
    // field's upper edge is measured from the top. With a drawable height of 1920 and yMax of 500,
    // top is 1420 pixels, or 710 points at a scale of 0.5.
    const float top = static_cast<float>(DrawableSize().y) - r.yMax();
    SDL_Rect field{static_cast<int>(r.x * scale.x), static_cast<int>(top * scale.y), static_cast<int>(r.width * scale.x),
                   static_cast<int>(r.height * scale.y)};
    SDL_SetTextInputRect(&field);
    SDL_StartTextInput();
}

// The world's drawing phase: skipped when the picture would equal the one on screen.
void WindowApp::Impl::DrawFrame(World& world) {
    const glm::ivec2 size = DrawableSize();
    const std::uint64_t sceneSignature = scene->Signature(world);
    // While the fonts bake on a worker, the 3D scene draws; the widgets are built after it.
    const bool baking = widgets->BeginFontBake(world);
    // While the fonts bake, Build would wait for the worker, so it is put off until the scene has
    // been drawn. The 0 is a placeholder that the later Build replaces before the signature is
    // stored.
    std::uint64_t widgetSignature = baking ? 0 : widgets->Build(world, size.x, size.y);
    // Each term is a reason to draw on its own. Input redraws even if the signatures match, and a
    // requested screenshot needs a freshly drawn framebuffer to read.
    const bool unchanged = !baking && presented && !mustRedraw && !inputArrived && screenshotPaths.empty() &&
                           sceneSignature == presentedScene && widgetSignature == presentedWidgets &&
                           size == presentedSize;
    if (unchanged) return;
    drawStart = Now();
    glViewport(0, 0, size.x, size.y);
    scene->Draw(world, size.x, size.y);
    // The frame report splits the 3D scene from the widgets, at the price of a wait for the GL.
    if (options.reportFrameStats) {
        // GL calls return before the work is done, so without this wait the scene's time would
        // cover little more than issuing them.
        glFinish();
        sceneCosts.push_back(Now() - drawStart);
    }
    if (baking) widgetSignature = widgets->Build(world, size.x, size.y);
    widgets->Render();
    for (const std::filesystem::path& png : screenshotPaths) {
        // Read before Frame swaps, since the back buffer's contents are undefined after a swap.
        // All queued paths get this same picture; the first fault ends the loop, and the clear
        // below drops the requests that remain.
        screenshot::SaveFramebuffer(png, size.x, size.y, &screenshotError);
        if (!screenshotError.empty()) {
            Log::Error("screenshot: " + screenshotError);
            break;
        }
    }
    screenshotPaths.clear();
    presentedScene = sceneSignature;
    presentedWidgets = widgetSignature;
    presentedSize = size;
    drewFrame = true;
}

// True when a GL error was raised since the last check; the first one is logged.
bool WindowApp::Impl::CheckGlError() {
    const GLenum code = glGetError();
    if (code == GL_NO_ERROR) return false;
    // GL can hold several error flags at once. Draining them keeps an old error from being blamed
    // on the next frame.
    while (glGetError() != GL_NO_ERROR) {
    }
    // A fault that recurs every frame would flood the log, so one line is written, but the return
    // value still reports each occurrence.
    if (!glErrorSeen) Log::Error(fmt::format("OpenGL error 0x{:04x} while drawing a frame", code));
    glErrorSeen = true;
    return true;
}

// Runs after the swap, so a frame's cost includes any time the swap spent waiting for the display.
void WindowApp::Impl::Presented() {
    if (!options.reportFrameStats) return;
    if (frameCosts.empty()) {
        std::printf("twinflip: first frame presented\n");
        // Standard output may be buffered when piped; flushing lets a waiting program see the line
        // at once.
        std::fflush(stdout);
    }
    frameCosts.push_back(Now() - drawStart);
}

void WindowApp::Impl::PrintFrameStats() const {
    // The code below indexes into the sorted costs and divides by their count, so it needs at
    // least one.
    if (!options.reportFrameStats || frameCosts.empty()) return;
    std::vector<double> sorted = frameCosts;
    std::sort(sorted.begin(), sorted.end());
    double total = 0.0;
    for (double cost : sorted) total += cost;
    // Rounds the index down without interpolating. With 10 costs, p95 gives 0.95 * 9 = 8.55, so
    // index 8, the ninth smallest. The result is in milliseconds.
    const auto percentile = [&](double p) { return sorted[static_cast<std::size_t>(p * (sorted.size() - 1))] * 1000.0; };
    double scene = 0.0;
    for (double cost : sceneCosts) scene += cost;
    std::printf("twinflip: %zu of %ld frames drawn; frame cost mean %.2f ms, median %.2f ms, p95 %.2f ms, max %.2f ms; "
                "3D scene mean %.2f ms\n",
                sorted.size(), framesRun, total / sorted.size() * 1000.0, percentile(0.5), percentile(0.95),
                sorted.back() * 1000.0, scene / std::max<std::size_t>(sceneCosts.size(), 1) * 1000.0);
    std::fflush(stdout);
}

// Sleeps until the deadline (forever when it is infinite), waking early for input, so a tap is
// answered in the next frame rather than a frame later.
void WindowApp::Impl::WaitUntil(double deadline) {
    if (!std::isfinite(deadline)) {
        // A null event leaves what arrived in the queue, so the next PumpEvents still handles it.
        // The timed wait below relies on the same.
        SDL_WaitEvent(nullptr);
        return;
    }
    // With 0.0102 s left, 10.2 ms is rounded up to 11. The cap of 1e9 keeps a distant deadline
    // within the range of an int.
    const double left = deadline - Now();
    if (left <= 0.0) return;
    // Rounded up: a wake a little early would find the step not yet due and wait a whole frame.
    SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min(std::ceil(left * 1000.0), 1e9)));
}

WindowApp::WindowApp(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because unique_ptr needs the complete Impl to delete it, and the header only
// declares that type.
WindowApp::~WindowApp() = default;

// Builds everything in dependency order and returns null at the first fatal fault, with SDL's
// message in `error` if the caller gave one.
std::unique_ptr<WindowApp> WindowApp::Open(const WindowOptions& options, std::string* error) {
    const double begin = Now();
    std::vector<std::pair<const char*, double>> phases;
    const auto mark = [&](const char* phase) { phases.emplace_back(phase, Now()); };
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    mark("video");
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    // Returning here destroys the Impl, whose destructor calls SDL_Quit to undo the SDL_Init
    // above.
    if (!impl->OpenWindow(error)) return nullptr;
    mark("window and context");
    // Without vsync (a virtual display) the frame loop paces itself.
    SDL_GL_SetSwapInterval(1);
    SetIcon(impl->window, options.contentDir / "ui" / "app_icon.png");
    // These need the current GL context that OpenWindow left behind. The two caches come first
    // because the scene renderer and the widget painter take them.
    impl->programs = std::make_unique<ProgramCache>(options.programCacheDir);
    impl->textures = std::make_unique<TextureCache>();
    impl->scene = std::make_unique<SceneRenderer>(*impl->textures, options.contentDir, impl->programs.get());
    impl->widgets = std::make_unique<WidgetPainter>(*impl->textures, options.contentDir, impl->programs.get());
    // This phase covers everything since the context was made: the icon, both caches, the scene
    // renderer and the painter.
    mark("widget painter");
    impl->audio = std::make_unique<AudioDevice>();
    mark("audio");
    if (options.reportFrameStats) {
        // Marks are points in time, so each phase is printed as the difference from the one
        // before: marks at 0.10 s and 0.35 s after `begin` print 100 ms and 250 ms.
        double last = begin;
        for (const auto& [phase, at] : phases) {
            std::printf("twinflip: open: %s %.0f ms\n", phase, (at - last) * 1000.0);
            last = at;
        }
    }
    // make_unique cannot reach the private constructor, hence the plain `new`.
    return std::unique_ptr<WindowApp>(new WindowApp(std::move(impl)));
}

void WindowApp::Begin(World& world) {
    Impl& app = *impl_;
    // The callback holds a reference to the Impl, so the window must stay alive until Finish takes
    // the callback away again.
    world.SetRenderer([&app](World& w) { app.DrawFrame(w); });
    // SDL's text input: the system's keyboard (or its input method) types into the field.
    TextEntry& entry = world.service<TextEntry>();
    // A device that is already set is kept, so someone else's keyboard is not replaced.
    if (!entry.HasDevice()) {
        // SDL can start with text input switched on; it is turned off until a field asks for it.
        SDL_StopTextInput();
        TextEntry::Device keyboard;
        keyboard.keyboard = [&app](const std::optional<TextEntry::Request>& request) { app.ShowKeyboard(request); };
        entry.SetDevice(std::move(keyboard));
    }
    app.exitCode = 0;
    app.pacer = FramePacer();
}

// Returns false when the loop should end. The order matters: events first so the step sees them,
// then the hook, the step with its drawing, the swap, and the audio.
bool WindowApp::Frame(World& world, const FrameHook& beforeFrame) {
    Impl& app = *impl_;
    const bool scripted = app.options.fixedFrameTime.has_value();
    const float frameTime = app.pacer.BeginFrame(Now());
    app.inputArrived = false;
    app.drewFrame = false;
    app.PumpEvents(world);
    if (app.quit || world.application().QuitRequested()) return false;
    if (beforeFrame && !beforeFrame(world)) return false;
    ++app.framesRun;
    // The renderer set in Begin runs inside this call, and that is where drewFrame may become
    // true.
    world.Step(scripted ? *app.options.fixedFrameTime : frameTime);
    if (app.drewFrame) {
        // Checked only on drawn frames. An error ends a scripted run with exit code 1, while an
        // interactive one carries on after the log line.
        const bool failed = app.CheckGlError();
        SDL_GL_SwapWindow(app.window);
        app.Presented();
        app.presented = true;
        app.mustRedraw = false;
        if (failed && scripted) {
            app.exitCode = 1;
            return false;
        }
    }
    // After presenting, so that opening the sound device never holds up a frame.
    if (app.audio) app.audio->Sync(world);
    // The step itself may have asked to quit, in which case there is no next frame to plan.
    if (world.application().QuitRequested()) return false;
    // With idle sleep off, the pacer is told that input came on every frame, which keeps it from
    // settling into a long sleep. Without an audio device nothing is due from sound.
    app.nextFrameAt = app.pacer.EndFrame(world, app.inputArrived || !app.options.sleepWhenIdle, app.drewFrame,
                                         app.audio ? app.audio->SecondsUntilDue() : kNothingDue);
    return true;
}

bool WindowApp::FrameDue() const {
    const Impl& app = *impl_;
    if (app.options.fixedFrameTime || !app.options.sleepWhenIdle || app.mustRedraw) return true;
    // Half a frame early still counts: a host's repaint pace wavers around the frame interval.
    if (Now() >= app.nextFrameAt - FramePacer::kFrameInterval / 2.0) return true;
    // Looks at the queue without taking anything out, leaving the events for the next Frame. The
    // size comparison catches a resize that has no event waiting.
    return SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT) || app.DrawableSize() != app.pumpedSize;
}

// A deadline already past gives 0 rather than a negative wait; an infinite one stays infinite.
double WindowApp::SecondsUntilFrame() const { return std::max(0.0, impl_->nextFrameAt - Now()); }

// Takes back the callbacks given in Begin, since they refer to this window's Impl and the world
// may outlive it.
int WindowApp::Finish(World& world) {
    world.SetRenderer({});
    world.service<TextEntry>().End();
    world.service<TextEntry>().SetDevice({});
    impl_->PrintFrameStats();
    return impl_->exitCode;
}

int WindowApp::Run(World& world, const FrameHook& beforeFrame) {
    Impl& app = *impl_;
    Begin(world);
    while (Frame(world, beforeFrame)) {
        // Scripted runs do not wait here, so their game time is independent of how fast they run.
        if (!app.options.fixedFrameTime) app.WaitUntil(app.nextFrameAt);
    }
    return Finish(world);
}

// Paths pile up until the next drawn frame, and a waiting one makes DrawFrame draw even an
// unchanged picture.
void WindowApp::RequestScreenshot(std::filesystem::path png) { impl_->screenshotPaths.push_back(std::move(png)); }

const std::string& WindowApp::screenshotError() const { return impl_->screenshotError; }

}  // namespace tf
