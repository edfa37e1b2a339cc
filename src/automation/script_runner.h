#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "platform/object.h"
#include "automation/script.h"

namespace tf {

class CardObject;
class GameObject;
struct GameScene;
class World;

// Plays a parsed script into the game scene, one step before each frame: taps, keys and card
// taps go through the device's input queue as a player's would, and the checks read the scene
// after the frames that followed. At most one input or screenshot a frame, so every command
// sees what the one before it did.
class ScriptRunner {
public:
    // Takes the picture of the frame about to be drawn.
    using Screenshot = std::function<void(const std::filesystem::path& png)>;

    // `fileName` names the script in messages; `scene` is read each frame and must outlive it.
    ScriptRunner(std::string fileName, std::vector<ScriptCommand> commands, const GameScene& scene,
                 Screenshot screenshot);

    // Before each frame of `dt` seconds.
    void BeforeFrame(World& world, float dt);
    // The game ended by itself (its quit button, a closed window) before the script's end.
    void GameEnded();

    bool done() const { return finished_ || failure_.has_value(); }
    // "<file>:<line>: what was expected and what was found", when a command failed.
    const std::optional<std::string>& failure() const { return failure_; }
    // 0 once every command ran, 1 after a failure, 0 while still running.
    int exitCode() const { return failure_ ? 1 : 0; }

private:
    enum class Outcome {
        Next,      // done; the next command runs in this frame
        NextFrame, // done; the next command waits for the next frame
        Again,     // not done; this command runs again before the next frame
        Failed,
    };

    // Where a card-pair, card-miss or clear-board is between frames.
    static constexpr int kTapFirst = 0;
    static constexpr int kCheckFirst = 1;
    static constexpr int kTapSecond = 2;
    static constexpr int kNextMove = 3;

    Outcome Run(const ScriptCommand& command, World& world);
    Outcome Tap(const ScriptCommand& command, World& world);
    Outcome TapCard(const ScriptCommand& command, World& world);
    Outcome TapTwoCards(const ScriptCommand& command, World& world);
    // Empty when it found them; else why not.
    std::string PickTwoCards(bool pair, CardObject*& first);
    Outcome WaitUntil(const ScriptCommand& command, World& world);
    Outcome WaitTurn(const ScriptCommand& command);
    Outcome Expect(const ScriptCommand& command, World& world);
    Outcome Fail(std::string message);
    // Waits for the board to take a tap: Next once it does, Again or Failed at the timeout.
    Outcome AwaitTurn(float timeout);

    float elapsed() const { return clock_ - commandStart_; }
    bool BoardTakesTap() const;
    bool HasLiveCards() const;
    // The unpaired card at a board position, with a message when there is none.
    CardObject* CardAt(int position, std::string& why) const;
    std::optional<int> PositionOf(const CardObject& card) const;
    void QueueTap(World& world, const CardObject& card) const;

    std::string fileName_;
    std::vector<ScriptCommand> commands_;
    const GameScene& scene_;
    Screenshot screenshot_;
    std::size_t next_ = 0;
    double clock_ = 0.0;          // frame time run so far, seconds
    double commandStart_ = 0.0;   // the clock when the current command began
    bool commandStarted_ = false;
    int phase_ = kTapFirst;       // where a command of several frames is
    Weak<CardObject> secondCard_;  // what card-pair and card-miss tap second
    bool finished_ = false;
    std::optional<std::string> failure_;
};

struct LoadedScript {
    std::vector<ScriptCommand> commands;
    std::string error;  // "<file>:<line>: what is wrong", or why the file could not be read
};

// No script is longer; a longer file is a mistake (or an endless stream), not a script.
inline constexpr std::size_t kMaxScriptBytes = std::size_t{4} << 20;

// Reads and parses a script from a regular file; nothing runs when the error is set.
LoadedScript LoadScriptFile(const std::filesystem::path& file);

// Steps the world by `dt` a frame until the script is done or the game quits; the failure, if
// any, goes to `errors`. The exit code of the run.
int PlayScript(World& world, ScriptRunner& runner, float dt, std::ostream& errors);

// The text the player reads on the object's label (its own Text or TextMesh, else its first
// descendant's); empty when it has none.
std::optional<std::string> LabelTextOf(const GameObject& object);

}  // namespace tf
