/*
 * Opens web addresses through the desktop's own opener and works out the user's language from the
 * environment. OpenURL first puts the address through IsWebAddress, then passes an argument list
 * to the launcher that was set or else to SpawnDetached, which finds the program in fixed folders
 * and starts it without a shell. Language detection picks one locale name, lets a LANGUAGE list
 * take precedence where that applies, and reduces each name to its language code.
 */
#include "platform/application.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <thread>

#include <fmt/format.h>

#include "platform/log.h"

// POSIX leaves it to the program to declare this; it is passed on so the child gets the same
// environment.
extern char** environ;

namespace tf {
namespace {

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, because the comparison reads as many characters of text as
    // the prefix has.
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        // The casts matter: tolower is undefined for negative values, which a plain char above
        // 0x7F can have.
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

// The browser helper is often a shell script: keep anything a shell would act on out of it.
bool IsForbiddenInAddress(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Covers the control characters and the space. Bytes above 0x7F pass, so addresses with
    // unescaped UTF-8 are accepted.
    if (byte <= 0x20 || byte == 0x7F) return true;
    return std::string_view("\"'`;|&$<>\\").find(c) != std::string_view::npos;
}

// Returns what follows the scheme, in whatever letter case that is written. Other schemes give an
// empty view, which has no host and so makes IsWebAddress refuse the address.
std::string_view AfterScheme(std::string_view url) {
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithIgnoringCase(url, scheme)) return url.substr(scheme.size());
    }
    return {};
}

// The host of "user@host:port/path": what lies between the user part and the port.
std::string_view HostOf(std::string_view rest) {
    // The path is cut off before the search for '@' and ':', as both may occur in it:
    // "user@host:80/a@b" first becomes "user@host:80" and then "host".
    std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    const std::size_t at = authority.rfind('@');
    if (at != std::string_view::npos) authority.remove_prefix(at + 1);
    // A bracketed IPv6 host contains colons itself, so it ends at the bracket: "[::1]:8080" gives
    // "::1". Without a closing bracket the host counts as empty and the address is refused.
    if (authority.starts_with('[')) {
        const std::size_t close = authority.find(']');
        return close == std::string_view::npos ? std::string_view{} : authority.substr(1, close - 1);
    }
    return authority.substr(0, authority.find(':'));
}

// Refused addresses can hold anything; the log line must not carry terminal control codes.
std::string Printable(std::string_view text) {
    std::string printable;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // An escape character, byte 0x1B, comes out as the four visible characters \x1b.
        printable += (byte < 0x20 || byte == 0x7F) ? fmt::format("\\x{:02x}", byte) : std::string(1, c);
    }
    return printable;
}

bool IsPlainLocale(std::string_view name) { return name.empty() || name == "C" || name == "POSIX"; }

// Makes an unset variable look like an empty one. The view points into the environment, so it
// holds only until that variable is changed.
std::string_view EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string_view CurrentLocaleName() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        // An empty variable counts as unset, so an empty LC_ALL lets LC_MESSAGES or LANG decide.
        if (std::string_view value = EnvironmentValue(name); !value.empty()) return value;
    }
    return {};
}

// The first entry of a "fr_FR:en" list that names a language we know.
SystemLanguage FromLanguageList(std::string_view list) {
    while (!list.empty()) {
        const std::size_t colon = list.find(':');
        const std::string_view entry = list.substr(0, colon);
        // Empty entries, as in "nl::fr", are skipped by hand because LanguageFromLocaleName would
        // take "" for the plain locale and answer English. Here "nl" is not in the table either,
        // so the result is French.
        const SystemLanguage language =
            entry.empty() ? SystemLanguage::Other : Application::LanguageFromLocaleName(entry);
        if (language != SystemLanguage::Other) return language;
        list = colon == std::string_view::npos ? std::string_view{} : list.substr(colon + 1);
    }
    return SystemLanguage::Other;
}

}  // namespace

std::string_view Application::Version() { return TWINFLIP_VERSION; }

bool Application::OpenURL(std::string_view url) const {
    if (!IsWebAddress(url)) {
        Log::Error(fmt::format("Refused to open \"{}\": only http and https addresses open in the browser",
                               Printable(url)));
        return false;
    }
    const std::vector<std::string> argv{"xdg-open", std::string(url)};
    if (launcher_ ? launcher_(argv) : SpawnDetached(argv)) return true;
    // The address can be logged as it is, since IsWebAddress has already ruled out control
    // characters.
    Log::Error(fmt::format("Could not open {} in the browser", url));
    return false;
}

SystemLanguage Application::DetectSystemLanguage() {
    const std::string_view locale = CurrentLocaleName();
    if (!IsPlainLocale(locale)) {
        if (const SystemLanguage listed = FromLanguageList(EnvironmentValue("LANGUAGE"));
            listed != SystemLanguage::Other) {
            return listed;
        }
    }
    // Reached for a plain locale, or when the list names no language of the table: LANGUAGE=nl
    // with LANG=de_DE gives German.
    return LanguageFromLocaleName(locale);
}

SystemLanguage Application::LanguageFromLocaleName(std::string_view localeName) {
    static constexpr std::array<std::pair<std::string_view, SystemLanguage>, 6> kLanguages{{
        {"en", SystemLanguage::English}, {"fr", SystemLanguage::French}, {"es", SystemLanguage::Spanish},
        {"de", SystemLanguage::German}, {"it", SystemLanguage::Italian}, {"pt", SystemLanguage::Portuguese},
    }};
    if (IsPlainLocale(localeName)) return SystemLanguage::English;
    // Cuts off territory, encoding and modifier: "pt_BR.UTF-8" becomes "pt". The whole code must
    // then match, so "eng" is not taken for "en".
    std::string code(localeName.substr(0, localeName.find_first_of("_.@-")));
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return std::tolower(c); });
    // "C.UTF-8" is the plain locale too.
    if (code == "c") return SystemLanguage::English;
    for (const auto& [prefix, language] : kLanguages) {
        if (code == prefix) return language;
    }
    return SystemLanguage::Other;
}

bool IsWebAddress(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), IsForbiddenInAddress)) return false;
    const std::string_view rest = AfterScheme(url);
    return !HostOf(rest).empty();
}

std::optional<std::string> FindSystemProgram(std::string_view name) {
    // A slash would let the name lead out of the listed folders.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    for (const char* folder : kSystemProgramFolders) {
        const std::string path = fmt::format("{}/{}", folder, name);
        std::error_code error;
        // Folders can carry the execute bit too, hence the test for a regular file. The error_code
        // overload turns a failed lookup into false instead of an exception.
        if (std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0) return path;
    }
    return std::nullopt;
}

// True means only that the process was started; its exit status is not looked at.
bool SpawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    // Never through PATH: an empty or relative entry there runs a program of that name from the working folder.
    const std::optional<std::string> program = FindSystemProgram(argv[0]);
    if (!program) {
        Log::Error(fmt::format("Could not start {}: it is in none of /usr/local/bin, /usr/bin and /bin", argv[0]));
        return false;
    }
    std::vector<char*> args;
    // The pointers refer to the strings of argv, which outlive the call. The const_cast is needed
    // for the parameter type of posix_spawn, which does not modify the strings, and the null
    // pointer ends the list.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawn returns its error code instead of setting errno. The child sees the bare name as
    // argv[0], while the file run is the absolute path.
    if (const int error = posix_spawn(&pid, program->c_str(), nullptr, nullptr, args.data(), environ); error != 0) {
        Log::Error(fmt::format("Could not start {}: {}", *program, std::strerror(error)));
        return false;
    }
    // The thread gets its own copy of the process id, as it outlives this function.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace tf
