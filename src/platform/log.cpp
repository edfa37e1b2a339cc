/*
 * Funnels the messages of each level through Write, which passes the text through ReadableLine,
 * echoes it if asked and appends it to one process-wide list. Entries returns a reference to that
 * list, so later writes and Clear show through it, while Errors returns copies.
 */
#include "platform/log.h"

#include <cstdio>

#include "platform/string_table_csv.h"

namespace tf {
namespace {

struct LogState {
    std::vector<Log::Entry> entries;
    bool echo = true;
};

LogState& State() {
    // Built on the first call, so a message logged from another file's static initializer finds it
    // ready.
    static LogState state;
    return state;
}

void Write(Log::Level level, std::string_view message) {
    // File names and file text reach messages: the log prints nothing a terminal would act on.
    const std::string text = ReadableLine(message);
    // Indexed by the Level value, so the order must follow the enum: Warning is 1 and prints
    // "warning".
    static constexpr const char* kPrefix[] = {"info", "warning", "error"};
    LogState& state = State();
    if (state.echo) {
        std::fprintf(stderr, "twinflip %s: %.*s\n", kPrefix[static_cast<int>(level)],
                     static_cast<int>(text.size()), text.data());
    }
    if (state.entries.size() >= Log::kMaxEntries) state.entries.erase(state.entries.begin());
    state.entries.push_back({level, text});
}

}  // namespace

void Log::Info(std::string_view text) { Write(Level::Info, text); }
void Log::Warning(std::string_view text) { Write(Level::Warning, text); }
void Log::Error(std::string_view text) { Write(Level::Error, text); }

const std::vector<Log::Entry>& Log::Entries() { return State().entries; }

std::vector<std::string> Log::Errors() {
    std::vector<std::string> errors;
    for (const Entry& entry : State().entries) {
        if (entry.level == Level::Error) errors.push_back(entry.text);
    }
    return errors;
}

void Log::Clear() { State().entries.clear(); }
void Log::SetEcho(bool echoToStderr) { State().echo = echoToStderr; }

}  // namespace tf
