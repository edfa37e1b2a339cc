#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "automation/script.h"
#include "platform/preference_store.h"

namespace tf {

struct Content;
class World;

// The game in its window: the game scene, the frame loop and the device backend. Prints why and
// returns 1 when no window can be opened. With --script the script drives it at a fixed 1/60 s a
// frame and its outcome is the exit code.
int RunWindowed(const CommandLine& options, Content& content, std::vector<ScriptCommand> script = {});

// The same game for a host that runs the frames itself (a browser page): Frame until it returns
// false, then Finish for the exit code, reported as RunWindowed reports it.
class WindowedGame {
public:
    // Null, with the reason printed, when no window can be opened. A `store` given is the run's
    // store (the page's own), in place of the one the options choose.
    static std::unique_ptr<WindowedGame> Open(const CommandLine& options, Content& content,
                                              std::vector<ScriptCommand> script,
                                              std::unique_ptr<PreferenceStore> store = nullptr);
    ~WindowedGame();
    // The whole run in this call, as RunWindowed.
    int Run();
    bool Frame();
    // Whether a host that offers frames at its own pace should run one now (see WindowApp).
    bool FrameDue() const;
    double SecondsUntilFrame() const;
    int Finish();
    World& world();
    // The script's fault, when a scripted run failed.
    std::string ScriptFailure() const;

private:
    struct State;
    explicit WindowedGame(std::unique_ptr<State> state);
    // The exit code of a run whose loop ended with `code`; prints a script's fault.
    int Conclude(int code);
    std::unique_ptr<State> state_;
};

}  // namespace tf
