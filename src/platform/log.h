#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

// The game's error log: one line per message, echoed to stderr unless a test silences it.
// Everything runs on the main thread, so the log holds no lock.
class Log {
public:
    enum class Level { Info, Warning, Error };

    struct Entry {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);

    // How many of the newest entries are kept, so a long run cannot grow the log without bound.
    static constexpr std::size_t kMaxEntries = 1000;

    // The newest entries written since the last Clear, oldest first (kept for tests and diagnostics).
    static const std::vector<Entry>& Entries();
    static std::vector<std::string> Errors();
    static void Clear();
    static void SetEcho(bool echoToStderr);
};

}  // namespace tf
