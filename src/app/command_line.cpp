#include "app/command_line.h"

#include "platform/text.h"

namespace tf {
namespace {

bool TakeValue(const std::vector<std::string>& args, std::size_t& i, std::string& value, std::string& error) {
    if (i + 1 >= args.size()) {
        error = args[i] + " needs a value";
        return false;
    }
    value = args[++i];
    return true;
}

bool ParseOne(const std::vector<std::string>& args, std::size_t& i, CommandLine& o, std::string& error) {
    const std::string& arg = args[i];
    std::string value;
    if (arg == "--headless") return o.headless = true;
    if (arg == "--check-content") return o.checkContent = true;
    if (arg == "--version") return o.showVersion = true;
    if (arg == "--help" || arg == "-h") return o.showHelp = true;
    if (arg == "--content") return TakeValue(args, i, value, error) && (o.contentDir = value, true);
    if (arg == "--prefs") return TakeValue(args, i, value, error) && (o.prefsPath = value, true);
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
        if (!number || *number < 0) {
            error = arg + " takes a whole number of 0 or more, not \"" + value + "\"";
            return false;
        }
        if (arg == "--seed") {
            o.seed = static_cast<std::uint64_t>(*number);
        } else {
            o.frames = *number;
        }
        return true;
    }
    error = "unknown option \"" + arg + "\"";
    return false;
}

}  // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult result;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!ParseOne(args, i, result.options, result.error)) return result;
    }
    return result;
}

const char* UsageText() {
    return "usage: twinflip [options]\n"
           "  --headless          no window and no sound device\n"
           "  --content DIR       the content folder\n"
           "  --prefs PATH        the preference store file\n"
           "  --seed S            seed of the random generator\n"
           "  --lang en|fr|es     the system language seen on a first run\n"
           "  --frames N          frames of a headless run (default 180)\n"
           "  --check-content     validate the content and exit\n"
           "  --version           print the version and exit\n";
}

}  // namespace tf
