/*
 * Turns the argument strings into a CommandLine, or into an error message at the first argument
 * that does not fit. ParseCommandLine walks the list with one index, which the helpers advance
 * when an option takes a value. Each value is checked as it is read, while the rules between
 * options wait until the whole list is in, so options may come in any order. An empty error string
 * means success throughout, and ParseOne relies on it being empty at the start.
 */
#include "app/command_line.h"

#include <map>

#include "platform/text.h"

namespace tf {
namespace {

// Moves i onto the value, so the caller's loop carries on after it. When the option is the last
// argument, i stays put and the error names the option. The value is taken as it stands, even if
// it begins with dashes.
bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

// Both bounds are allowed. Unreadable text and a number out of range give the same empty result,
// so callers need one message for both.
std::optional<int> WholeNumber(const std::string& value, int min, int max) {
    const auto number = ParseInt32(value);
    if (!number || *number < min || *number > max) return std::nullopt;
    return number;
}

std::optional<DifficultyName> DifficultyFromText(const std::string& value) {
    static const char* const names[] = {"veryeasy", "easy", "normal", "medium", "hard"};
    // A name's place in the list is its enum value, so the order must follow DifficultyName.
    // "medium" is at index 3 and gives the same result as "3".
    for (int i = 0; i < 5; ++i) {
        if (value == names[i]) return static_cast<DifficultyName>(i);
    }
    if (const auto number = WholeNumber(value, 0, 4)) return static_cast<DifficultyName>(*number);
    return std::nullopt;
}

std::optional<PairMode> PairModeFromText(const std::string& value) {
    if (value == "image" || value == "0") return ImageToImage_Default;
    if (value == "word" || value == "1") return ImageToText;
    return std::nullopt;
}

// The options of --simulate; false with `error` set when the value does not fit.
bool ParseSimulationOption(const std::vector<std::string>& args, std::size_t& i, CommandLine& o, std::string& error,
                           bool& known) {
    // The reference stays on the option's own element, so arg still names the option after
    // TakeValue has moved i to the value.
    const std::string& arg = args[i];
    // A new simulation option needs an entry here, a line among the checks below and a text in
    // expected, where at() throws for a missing key.
    known = arg == "--simulate" || arg == "--mode" || arg == "--level" || arg == "--difficulty" ||
            arg == "--pair-mode" || arg == "--players";
    std::string value;
    if (!known) return false;
    if (!TakeValue(args, i, value, error)) return false;
    SimulationOptions& sim = o.simulation;
    // At most one of these lines applies. Each stores the parsed value and tests it in one go:
    // "--players 3" leaves players empty, fits turns false, and the error reads: --players takes 1
    // or 2, not "3".
    bool fits = true;
    if (arg == "--simulate") fits = (o.simulate = WholeNumber(value, 1, 1000000)).has_value();
    if (arg == "--mode") fits = (o.mode = SimulationModeFromName(value)).has_value();
    if (arg == "--level") fits = (sim.level = WholeNumber(value, 0, 1000000)).has_value();
    if (arg == "--difficulty") fits = (sim.difficulty = DifficultyFromText(value)).has_value();
    if (arg == "--pair-mode") fits = (sim.pairMode = PairModeFromText(value)).has_value();
    if (arg == "--players") fits = (sim.players = WholeNumber(value, 1, 2)).has_value();
    if (fits) return true;
    static const std::map<std::string, std::string> expected = {
        {"--simulate", "a number of matches of 1 or more"},
        {"--mode", "short, custom, story or versus"},
        {"--level", "a level index of 0 or more"},
        {"--difficulty", "veryeasy, easy, normal, medium, hard or 0 to 4"},
        {"--pair-mode", "image or word"},
        {"--players", "1 or 2"}};
    error = arg + " takes " + expected.at(arg) + ", not \"" + value + "\"";
    return false;
}

bool ParseOne(const std::vector<std::string>& args, std::size_t& i, CommandLine& o, std::string& error) {
    const std::string& arg = args[i];
    std::string value;
    bool simulationOption = false;
    // A false result alone is ambiguous, so simulationOption tells a simulation option with a bad
    // value from an argument that is not one and has to be tried below.
    if (ParseSimulationOption(args, i, o, error, simulationOption) || simulationOption) return error.empty();
    // The assignment's own value, true, is returned as success. The options with a value use the
    // comma operator to store it and then yield true.
    if (arg == "--headless") return o.headless = true;
    if (arg == "--check-content") return o.checkContent = true;
    if (arg == "--version") return o.showVersion = true;
    if (arg == "--help" || arg == "-h") return o.showHelp = true;
    if (arg == "--content") return TakeValue(args, i, value, error) && (o.contentDir = value, true);
    if (arg == "--prefs") return TakeValue(args, i, value, error) && (o.prefsPath = value, true);
    if (arg == "--script") return TakeValue(args, i, value, error) && (o.script = value, true);
    if (arg == "--soak") {
        if (!TakeValue(args, i, value, error)) return false;
        o.soak = WholeNumber(value, 1, 1000000);
        if (!o.soak) error = "--soak takes a number of matches of 1 or more, not \"" + value + "\"";
        return o.soak.has_value();
    }
    if (arg == "--lang") {
        if (!TakeValue(args, i, value, error)) return false;
        if (value != "en" && value != "fr" && value != "es") {
            error = "--lang takes en, fr or es, not \"" + value + "\"";
            return false;
        }
        o.lang = value;
        return true;
    }
    if (arg == "--seed" || arg == "--frames") {
        if (!TakeValue(args, i, value, error)) return false;
        const auto number = ParseInt32(value);
        // Negative numbers must be refused before the cast below, which would turn -1 into the
        // largest 64-bit seed.
        if (!number || *number < 0) {
            error = arg + " takes a whole number of 0 or more, not \"" + value + "\"";
            return false;
        }
        if (arg == "--seed") {
            o.seed = static_cast<std::uint64_t>(*number);
        } else {
            o.frames = *number;
            // Records that the option was typed, whatever its number, so CheckCombination can
            // refuse it even when it equals the default.
            o.framesGiven = true;
        }
        return true;
    }
    error = "unknown option \"" + arg + "\"";
    return false;
}

// Options that only mean something with another one, or not with it.
std::string CheckCombination(const CommandLine& o) {
    const SimulationOptions& sim = o.simulation;
    // Tests whether the options were given, not their values, so "--difficulty 0" counts too.
    const bool customOnly = sim.difficulty || sim.pairMode || sim.players;
    if (o.script && o.simulate) return "--script does not go with --simulate";
    if (o.script && o.framesGiven) return "--frames does not go with --script: the script runs to its end";
    if (o.soak && (o.simulate || o.script || o.framesGiven)) return "--soak goes with none of --simulate, --script and --frames";
    // Without --simulate, the options that depend on it are refused together, and the checks after
    // this block can take it as given.
    if (!o.simulate) {
        if (o.mode || sim.level || customOnly) return "--mode, --level, --difficulty, --pair-mode and --players need --simulate N";
        return {};
    }
    // Past this line mode holds a value, which the dereferences below need.
    if (!o.mode) return "--simulate needs --mode short, custom, story or versus";
    if (o.framesGiven) return "--frames does not go with --simulate: each match runs to its end";
    if (sim.level && *o.mode != SimulationMode::Story) return "--level goes only with --mode story";
    if (customOnly && *o.mode != SimulationMode::Custom) {
        return "--difficulty, --pair-mode and --players go only with --mode custom";
    }
    return {};
}

}  // namespace

// On a bad argument it returns early, with the options read so far still filled in, so callers
// must look at error first.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ParseOne(args, i, result.options, result.error)) return result;
    }
    result.error = CheckCombination(result.options);
    if (result.options.simulate) {
        result.options.simulation.matches = *result.options.simulate;
        result.options.simulation.mode = *result.options.mode;
        result.options.simulation.seed = result.options.seed;
    }
    return result;
}

// The text is a literal that lives as long as the program, so callers never free it. It is kept by
// hand, apart from the parser: a new option appears here only when its line is added.
const char* UsageText() {
    return "usage: twinflip [options]\n"
           "  --headless          no window and no sound device\n"
           "  --content DIR       the content folder\n"
           "  --prefs PATH        the preference store file\n"
           "  --seed S            seed of the random generator\n"
           "  --lang en|fr|es     the system language seen on a first run\n"
           "  --frames N          frames of a headless run (default 180)\n"
           "  --script FILE       play the scripted input in FILE; exit 1 at a failed check\n"
           "  --simulate N        play N matches with the automatic player, one JSON line each\n"
           "  --mode M            short, custom, story or versus (with --simulate)\n"
           "  --level L           story: the first level played (default the furthest reached)\n"
           "  --difficulty D      custom: veryeasy, easy, normal, medium or hard\n"
           "  --pair-mode P       custom: image or word\n"
           "  --players 1|2       custom: the number of players\n"
           "  --soak N            play N matches with a careless player, checking the match rules\n"
           "  --check-content     validate the content and exit\n"
           "  --version           print the version and exit\n";
}

}  // namespace tf
