#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

enum class SystemLanguage { English, French, Spanish, German, Italian, Portuguese, Other };

// Application-wide services: version, quitting, the browser and the system language.
class Application {
public:
    // Starts a program with an argument vector (never through a shell); true when it started.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The version declared by the build, e.g. "0.1.0".
    static std::string_view Version();

    void Quit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }
    // Whether the player can end the program: a browser page (or an app installed from it)
    // cannot, so it offers no Quit.
    bool CanQuit() const { return canQuit_; }
    void SetCanQuit(bool canQuit) { canQuit_ = canQuit; }

    // Opens an http or https address in the system's browser; anything else is refused and logged.
    bool OpenURL(std::string_view url) const;
    void SetLauncher(Launcher launcher) { launcher_ = std::move(launcher); }

    // From LC_ALL, LC_MESSAGES or LANG, in that order (the device backend may override it).
    // As with gettext, a LANGUAGE list comes first unless the locale is "C" or "POSIX".
    static SystemLanguage DetectSystemLanguage();
    // "fr_FR.UTF-8" and "fr" give French; "C", "POSIX" and "" give English.
    static SystemLanguage LanguageFromLocaleName(std::string_view localeName);
    SystemLanguage GetSystemLanguage() const { return systemLanguage_; }
    void SetSystemLanguage(SystemLanguage language) { systemLanguage_ = language; }

private:
    bool quitRequested_ = false;
#ifdef __EMSCRIPTEN__
    bool canQuit_ = false;
#else
    bool canQuit_ = true;
#endif
    Launcher launcher_;
    SystemLanguage systemLanguage_ = DetectSystemLanguage();
};

// True for an absolute http or https address with a host and without spaces, control
// characters, quotes or shell metacharacters.
bool IsWebAddress(std::string_view url);

// The folders a program started by name is looked for in, in order; PATH is never read.
inline constexpr const char* kSystemProgramFolders[] = {"/usr/local/bin", "/usr/bin", "/bin"};

// The absolute path of the executable `name` in the first system folder that holds it; empty
// when none does or when `name` is not a plain file name.
std::optional<std::string> FindSystemProgram(std::string_view name);

// The launcher OpenURL uses unless told otherwise: starts the system program `argv[0]` (see
// FindSystemProgram) with `argv`, not waiting for it; a background thread reaps it so no zombie is left.
bool SpawnDetached(const std::vector<std::string>& argv);

}  // namespace tf
