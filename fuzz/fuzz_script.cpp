// A script of scripted input (--script), through the script parser.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz_check.h"
#include "automation/script.h"

namespace {

using tf::ScriptCommand;
using tf::ScriptCommandKind;

bool TakesPath(ScriptCommandKind kind) {
    return kind == ScriptCommandKind::Tap || kind == ScriptCommandKind::WaitUntil || kind == ScriptCommandKind::Expect ||
           kind == ScriptCommandKind::ExpectContains;
}

// What the runner relies on: a path with no empty name, a finite wait, a timeout that can end.
void CheckCommand(const ScriptCommand& command, int previousLine, int lines) {
    FUZZ_CHECK(command.line > previousLine && command.line <= lines);
    if (TakesPath(command.kind)) {
        FUZZ_CHECK(!command.path.empty() && command.path.front() != '/' && command.path.back() != '/');
        FUZZ_CHECK(command.path.find("//") == std::string::npos);
    }
    FUZZ_CHECK(std::isfinite(command.seconds) && command.seconds >= 0.0f && command.seconds <= 3600.0f);
    const bool timed = command.kind == ScriptCommandKind::WaitUntil || command.kind == ScriptCommandKind::WaitTurn ||
                       command.kind == ScriptCommandKind::ClearBoard;
    if (timed) FUZZ_CHECK(command.seconds > 0.0f);
    if (command.kind == ScriptCommandKind::Card) FUZZ_CHECK(command.position >= 0);
    if (command.kind == ScriptCommandKind::Key) FUZZ_CHECK(command.key != tf::Key::None);
    if (command.kind == ScriptCommandKind::Screenshot) FUZZ_CHECK(command.path.size() > 4);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    const tf::ParsedScript parsed = tf::ParseScript(text);
    if (parsed.error) {
        // Nothing runs, and the message names a line of the file on one line of its own.
        FUZZ_CHECK(parsed.commands.empty());
        FUZZ_CHECK(parsed.error->line >= 1 && parsed.error->line <= lines);
        FUZZ_CHECK(!parsed.error->message.empty());
        FUZZ_CHECK(parsed.error->message.find('\n') == std::string::npos);
        return 0;
    }
    int previousLine = 0;
    for (const ScriptCommand& command : parsed.commands) {
        CheckCommand(command, previousLine, lines);
        previousLine = command.line;
    }
    // Pure: the same text gives the same commands.
    const tf::ParsedScript again = tf::ParseScript(text);
    FUZZ_CHECK(again.commands.size() == parsed.commands.size() && !again.error);
    return 0;
}
