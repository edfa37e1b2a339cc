#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "automation/simulation.h"

namespace tf {

// What the player or a script asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool checkContent = false;
    bool showVersion = false;
    bool showHelp = false;
    std::filesystem::path contentDir;
    std::optional<std::filesystem::path> prefsPath;
    std::uint64_t seed = 0;
    std::optional<std::string> lang;  // "en", "fr" or "es"
    std::optional<std::filesystem::path> script;  // scripted input, played to its end
    int frames = 180;                 // length of a headless run
    bool framesGiven = false;
    // Matches to play with the automatic player; none for an ordinary run.
    std::optional<int> simulate;
    std::optional<SimulationMode> mode;
    SimulationOptions simulation;  // the match options of --simulate
    // Matches to play with the monkey player, checking the match rules after every frame.
    std::optional<int> soak;
};

struct ParseResult {
    CommandLine options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseCommandLine(const std::vector<std::string>& args);
const char* UsageText();

}  // namespace tf
