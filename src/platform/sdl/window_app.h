#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tf {

class World;

struct WindowOptions {
    int width = 540;  // portrait phone shape by default; the window is resizable
    int height = 960;
    // Scripted runs step exactly this many seconds per frame; otherwise the measured frame time.
    std::optional<float> fixedFrameTime;
    std::filesystem::path contentDir;  // fonts and pictures the backend reads
    // Where linked shader programs are kept between starts; empty: compiled at every start.
    std::filesystem::path programCacheDir;
    // Prints a line when the first frame is presented and the drawn frames' costs at the end.
    bool reportFrameStats = false;
    // Between frames the loop sleeps until the game next has something due; off, frames keep
    // the pace, for a driver outside the game that taps on a clock of its own.
    bool sleepWhenIdle = true;
};

// The game in a window: SDL2 window and input, the GL scene renderer, the widget painter and the
// audio device, around the world's frame loop.
class WindowApp {
public:
    // Called before each frame's Step; returning false ends the loop.
    using FrameHook = std::function<bool(World&)>;

    // Null, with the reason in `error`, when no window or GL 3.3 / GLES 3 context can be made.
    static std::unique_ptr<WindowApp> Open(const WindowOptions& options, std::string* error);
    ~WindowApp();

    // Runs frames until the application quits, the window closes or the hook returns false.
    // Returns the process exit code (0 unless a GL error or fault stopped the run).
    int Run(World& world, const FrameHook& beforeFrame = {});

    // The same loop for a host that calls it (a browser page hands out frames): Begin once,
    // then Frame for each frame until it returns false, then Finish for the exit code.
    void Begin(World& world);
    bool Frame(World& world, const FrameHook& beforeFrame = {});
    int Finish(World& world);
    // For such a host, which offers a frame at every repaint: whether one is needed now (the
    // game has something due, or input, a window change or a resize is waiting). Always true
    // for scripted runs and while idle sleep is off.
    bool FrameDue() const;
    // Seconds until the next frame is due without input; infinite when only input brings one.
    double SecondsUntilFrame() const;

    // Saves the next rendered frame as a PNG once it is drawn (before it is presented).
    void RequestScreenshot(std::filesystem::path png);
    // The last screenshot's fault, empty when it was written.
    const std::string& screenshotError() const;

private:
    struct Impl;
    explicit WindowApp(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
