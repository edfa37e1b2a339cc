/*
 * Checks how the application opens web addresses, starts system programs and works out the user's
 * language. OpenURL tests swap in a launcher that records its arguments, so no browser starts,
 * while the SpawnDetached tests run real processes. Language tests set locale variables and
 * compare the result with the expected precedence. Log, environment and working folder are shared
 * by the whole process, so tests that change them put them back before they end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>

#include "platform/application.h"
#include "platform/log.h"
#include "services/temp_folder.h"

namespace tf {
namespace {

TEST(Application, VersionComesFromTheBuild) {
    const std::string_view version = Application::Version();
    ASSERT_FALSE(version.empty());
    EXPECT_NE(version.find('.'), std::string_view::npos) << version;
}

class OpenURLTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is global, so entries left by an earlier test would upset the error counts. Echo
        // is off because refusals are expected here.
        Log::SetEcho(false);
        Log::Clear();
        application.SetLauncher([this](const std::vector<std::string>& argv) {
            // Recording comes before the result is returned, so a failed launch still counts as an
            // attempt. The result is read at call time, which lets a test change it after SetUp.
            launched.push_back(argv);
            return launcherSucceeds;
        });
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }

    Application application;
    std::vector<std::vector<std::string>> launched;
    bool launcherSucceeds = true;
};

TEST_F(OpenURLTest, PassesAWebAddressUnchangedAsItsOwnArgument) {
    const std::string_view cases[] = {"https://example.org/privacy", "HTTP://Example.org",
                                      "https://example.org/a%20b?x=1#top"};
    for (const std::string_view url : cases) {
        launched.clear();
        EXPECT_TRUE(application.OpenURL(url)) << url;
        ASSERT_EQ(launched.size(), 1u) << url;
        // The whole argument vector is compared: the address must stay a single element with its
        // case, query and fragment untouched.
        EXPECT_EQ(launched[0], (std::vector<std::string>{"xdg-open", std::string(url)}));
    }
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(OpenURLTest, RefusesAnythingButAWebAddressAndSaysWhich) {
    const std::string_view cases[] = {
        "javascript:alert(1)", "file:///etc/passwd", "http://x; rm -rf /", "http://", "",
        "ftp://example.org",   "-https://example.org", "https://example.org/$(id)",
        // Shell syntax is refused too, though no shell ever sees the address.
        "https://example.org/`id`", "https://example.org/a|b", "https://example.org/a&&b",
        "https://example.org/'x'", "https://example.org/\"x\"", "https://example.org/<x>", "https://example.org/a\\b",
    };
    for (const std::string_view url : cases) {
        // Cleared for each address, so exactly one error must belong to this one.
        Log::Clear();
        EXPECT_FALSE(application.OpenURL(url)) << url;
        ASSERT_EQ(Log::Errors().size(), 1u) << url;
        EXPECT_NE(Log::Errors()[0].find(std::string(url)), std::string::npos) << Log::Errors()[0];
    }
    // Checked after the loop: a refused address must never reach the launcher, whatever OpenURL
    // returned.
    EXPECT_TRUE(launched.empty());
}

TEST_F(OpenURLTest, LogsControlCharactersOfARefusedAddressEscaped) {
    EXPECT_FALSE(application.OpenURL("http://x\x1b[2J"));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_EQ(Log::Errors()[0].find('\x1b'), std::string::npos);
    // The log must hold the four visible characters \x1b in place of the escape byte, which a
    // terminal would otherwise obey when the log is printed.
    EXPECT_NE(Log::Errors()[0].find("http://x\\x1b[2J"), std::string::npos) << Log::Errors()[0];
    EXPECT_TRUE(launched.empty());
}

TEST_F(OpenURLTest, ReportsALauncherThatCouldNotStart) {
    launcherSucceeds = false;
    EXPECT_FALSE(application.OpenURL("https://example.org"));
    // The address was accepted and tried once; the failure comes from the launcher, so it is
    // logged with no second attempt.
    EXPECT_EQ(launched.size(), 1u);
    EXPECT_EQ(Log::Errors().size(), 1u);
}

struct AddressCase {
    std::string_view url;
    bool accepted;
};

TEST(IsWebAddress, AcceptsOnlyAbsoluteHttpAddressesWithAHost) {
    // Refused entries fall into groups: no host, even with a port, user or brackets present; a
    // scheme other than http or https, or none; and spaces, control characters or shell syntax
    // anywhere. The scheme is matched without regard to case.
    const AddressCase cases[] = {
        {"https://example.org/privacy", true},
        {"HTTP://Example.org", true},
        {"hTtPs://example.org:8443/a/b?x=1#top", true},
        {"https://user@example.org/", true},
        {"http://[::1]:8080/", true},
        {"https://example.org/caf%C3%A9", true},
        {"http://", false},
        {"https://", false},
        {"http:///path", false},
        {"http://:80/", false},
        {"http://user@/", false},
        {"http://[]/", false},
        {"http://[::1", false},
        {"http:example.org", false},
        {"//example.org", false},
        {"example.org", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"httpx://example.org", false},
        {" https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\t", false},
        {"https://example.org/\n", false},
        {"https://example.org/\x7f", false},
        {"http://x; rm -rf /", false},
        {"http://x|y", false},
        {"http://x&y", false},
        {"http://x$y", false},
        {"http://x<y", false},
        {"http://x>y", false},
        {"http://x`id`", false},
        {"http://x'y", false},
        {"http://x\"y", false},
        {"http://x\\y", false},
    };
    for (const AddressCase& c : cases) EXPECT_EQ(IsWebAddress(c.url), c.accepted) << c.url;
    EXPECT_FALSE(IsWebAddress(std::string_view("http://x\0y", 10)));
}

TEST(SpawnDetached, StartsASystemProgramWithoutAShell) {
    Log::SetEcho(false);
    Log::Clear();
    EXPECT_TRUE(SpawnDetached({"true", "ignored; exit 1"}));
    EXPECT_FALSE(SpawnDetached({"twinflip-no-such-program"}));
    // An empty command fails without logging, so the single error counted below belongs to the
    // unknown program.
    EXPECT_FALSE(SpawnDetached({}));
    ASSERT_EQ(Log::Errors().size(), 1u);
    EXPECT_NE(Log::Errors()[0].find("twinflip-no-such-program"), std::string::npos);
    Log::Clear();
    Log::SetEcho(true);
}

// An empty PATH entry is the working folder: the browser opener was found, and run, from there.
TEST(SpawnDetached, NeverRunsAProgramFromTheWorkingFolderOrPath) {
    Log::SetEcho(false);
    const test::TempFolder temp("twinflip-path");
    const std::filesystem::path& folder = temp.path();
    std::filesystem::create_directories(folder / "bin");
    const std::filesystem::path marker = folder / "ran";
    for (const char* place : {"twinflip-probe", "bin/twinflip-probe"}) {
        // The probe leaves a marker file when run, so a start shows even if SpawnDetached reports
        // failure. One copy lies in the working folder and one in a subfolder.
        std::ofstream(folder / place) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
        // Without execute permission the probe could not run anyway, and its absence would prove
        // nothing.
        std::filesystem::permissions(folder / place, std::filesystem::perms::owner_all);
    }
    // Copied into a string because setenv may invalidate the pointer that getenv returned.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    const std::filesystem::path oldFolder = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    // An empty value and ":" contain empty entries, "bin" and "." are relative, and the last is
    // the absolute folder that holds the probe. None may lead to it, yet "true" must still be
    // found each time.
    for (const std::string& path : std::vector<std::string>{"", ":", "bin", ".", (folder / "bin").string()}) {
        setenv("PATH", path.c_str(), 1);
        EXPECT_FALSE(SpawnDetached({"twinflip-probe"})) << "PATH=" << path;
        EXPECT_TRUE(SpawnDetached({"true"})) << "PATH=" << path;
    }
    // Searching backwards from position 0 tests for a leading slash, so the program found must
    // have an absolute path. A missing result becomes an empty string and fails.
    EXPECT_EQ(FindSystemProgram("true").value_or("").rfind("/", 0), 0u);
    EXPECT_FALSE(FindSystemProgram("./twinflip-probe"));
    setenv("PATH", oldPath.c_str(), 1);
    // Moves out of the temporary folder before temp is destroyed at the end of the test.
    std::filesystem::current_path(oldFolder);
    // A detached process runs on its own schedule; the wait gives a wrongly started probe time to
    // write its marker before its absence is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(std::filesystem::exists(marker));
    Log::Clear();
    Log::SetEcho(true);
}

struct LocaleCase {
    std::string_view name;
    SystemLanguage language;
};

// The plain locales ("C", "POSIX", nothing set) mean no preference, which the game reads as English.
TEST(LanguageFromLocaleName, MapsTheLanguagePartOfALocaleName) {
    // The language part ends at "_", "-" or "." and is compared without regard to case. It must
    // match as a whole: "frr" is not French though it begins with "fr", and "f" alone is not
    // enough.
    const LocaleCase cases[] = {
        {"fr_FR.UTF-8", SystemLanguage::French},   {"fr", SystemLanguage::French},
        {"fr_CA", SystemLanguage::French},         {"FR_fr", SystemLanguage::French},
        {"es_ES", SystemLanguage::Spanish},        {"es_MX.UTF-8@euro", SystemLanguage::Spanish},
        {"en_US", SystemLanguage::English},        {"en-GB", SystemLanguage::English},
        {"de_DE", SystemLanguage::German},         {"pt_BR", SystemLanguage::Portuguese},
        {"it", SystemLanguage::Italian},           {"ja_JP.UTF-8", SystemLanguage::Other},
        {"frr_DE", SystemLanguage::Other},         {"f", SystemLanguage::Other},
        {"C", SystemLanguage::English},            {"C.UTF-8", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},        {"", SystemLanguage::English},
    };
    for (const LocaleCase& c : cases) EXPECT_EQ(Application::LanguageFromLocaleName(c.name), c.language) << c.name;
}

// Sets the locale variables for one test and puts the originals back afterwards.
class SystemLanguageTest : public ::testing::Test {
protected:
    static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};

    void SetUp() override {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            // An unset variable is stored as nullopt, apart from one set to an empty string, so
            // TearDown can restore either state. Entries follow the order of kNames, since
            // TearDown pairs them by index.
            saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (std::size_t i = 0; i < saved_.size(); ++i) {
            if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    static void Set(const char* name, const char* value) { setenv(name, value, 1); }

private:
    std::vector<std::optional<std::string>> saved_;
};

TEST_F(SystemLanguageTest, NothingSetMeansEnglish) {
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::English);
}

TEST_F(SystemLanguageTest, LcAllWinsOverLcMessagesWhichWinsOverLang) {
    Set("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::German);
    Set("LC_MESSAGES", "es_ES.UTF-8");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::Spanish);
    Set("LC_ALL", "fr_FR.UTF-8");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::French);
    // An empty value counts as unset, so the choice falls back to LC_MESSAGES, which is still
    // Spanish.
    Set("LC_ALL", "");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::Spanish);
}

TEST_F(SystemLanguageTest, LanguageListComesFirstUnlessTheLocaleIsPlain) {
    Set("LANG", "en_US.UTF-8");
    // The list is searched from the left for a language the game knows: "ja" is passed over and
    // "fr_FR" wins, although LANG says English. Empty entries, as in "::es", are passed over as
    // well.
    Set("LANGUAGE", "ja:fr_FR:en");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::French);
    Set("LANGUAGE", "::es");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::Spanish);
    Set("LANGUAGE", "ja:ko");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::English);
    // With a plain locale the list is ignored, so "fr" has no effect.
    Set("LANG", "C");
    Set("LANGUAGE", "fr");
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::English);
}

TEST_F(SystemLanguageTest, ANewApplicationStartsWithTheDetectedLanguage) {
    Set("LANG", "es_ES.UTF-8");
    // The variable is set before construction because the language is detected when the object is
    // made.
    EXPECT_EQ(Application().GetSystemLanguage(), SystemLanguage::Spanish);
}

}  // namespace
}  // namespace tf
