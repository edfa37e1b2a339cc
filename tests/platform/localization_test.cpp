/*
 * Checks text and picture lookup by table, entry and locale, the notices sent when the locale
 * changes, and the readiness that routines wait for. A lookup settles on a locale, finds the
 * table, entry and column, and for text fills in the arguments; a missing text gives its key, a
 * missing picture gives null, and the problem is logged once. Locales are indices in the order
 * English, French, Spanish, which the columns of a table must follow. The log is shared by the
 * whole process, so the first fixture silences and clears it around its tests.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "platform/assets.h"
#include "platform/localization.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tf {
namespace {

class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        // Added after the log is cleared, so warnings count from zero. The short entry has only an
        // English column on purpose, and the French pair below swaps its arguments; later cases
        // depend on both.
        localization.AddTable({"cards", {{"cat", {"Cat", "Chat", "Gato"}}, {"short", {"Only English"}}}});
        localization.AddTable({"hud", {{"turn", {"Player {0}", "Joueur {0}", "Jugador {0}"}},
                                       {"pair", {"{0} and {1}", "{1} et {0}", "{0} y {1}"}}}});
    }
    // Log state outlives the fixture: without this, later tests would run with echo off and see
    // these entries.
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }

    // Counts what the log has gathered since SetUp cleared it and skips other levels, so tests
    // compare running totals rather than increments.
    static long Warnings() {
        const auto& entries = Log::Entries();
        return std::count_if(entries.begin(), entries.end(),
                             [](const Log::Entry& e) { return e.level == Log::Level::Warning; });
    }

    Localization localization;
};

TEST_F(LocalizationTest, OffersEnglishFrenchSpanishInThatOrder) {
    const std::vector<Locale>& locales = localization.AvailableLocales();
    ASSERT_EQ(locales.size(), 3u);
    EXPECT_EQ(locales[0].code, "en");
    EXPECT_EQ(locales[0].name, "English");
    EXPECT_EQ(locales[1].code, "fr");
    EXPECT_EQ(locales[1].name, "Français");
    EXPECT_EQ(locales[2].code, "es");
    EXPECT_EQ(locales[2].name, "Español");
    EXPECT_EQ(localization.SelectedLocaleIndex(), 0);
}

TEST_F(LocalizationTest, SelectingAnIndexOutsideTheListKeepsTheCurrentLocale) {
    EXPECT_TRUE(localization.SelectLocale(2));
    EXPECT_EQ(localization.SelectedLocaleIndex(), 2);
    for (int index : {-1, 3, 100}) {
        EXPECT_FALSE(localization.SelectLocale(index));
        EXPECT_EQ(localization.SelectedLocaleIndex(), 2) << index;
        EXPECT_EQ(localization.SelectedLocale().code, "es") << index;
    }
    // One warning for each of -1, 3 and 100. Asking for 3 again adds none, which is also why the
    // last entry still names 100.
    EXPECT_EQ(Warnings(), 3);
    localization.SelectLocale(3);
    EXPECT_EQ(Warnings(), 3) << "each bad index is reported once";
    EXPECT_NE(Log::Entries().back().text.find("100"), std::string::npos);
}

TEST_F(LocalizationTest, LooksUpTheSelectedLocaleOrAnExplicitOne) {
    const LocalizedString cat{"cards", "cat"};
    EXPECT_EQ(localization.GetLocalizedString(cat), "Cat");
    localization.SelectLocale(1);
    EXPECT_EQ(localization.GetLocalizedString(cat), "Chat");
    EXPECT_EQ(localization.GetLocalizedString(cat, 2), "Gato");
    EXPECT_EQ(localization.GetLocalizedString(cat, 0), "Cat");
    EXPECT_EQ(localization.SelectedLocaleIndex(), 1);
}

TEST_F(LocalizationTest, AddingATableOfTheSameNameReplacesIt) {
    localization.AddTable({"cards", {{"dog", {"Dog", "Chien", "Perro"}}}});
    EXPECT_EQ(localization.GetLocalizedString({"cards", "dog"}), "Dog");
    // The new table replaces the old one whole rather than merging, so cat is gone and its lookup
    // falls back to table/entry.
    EXPECT_EQ(localization.GetLocalizedString({"cards", "cat"}), "cards/cat");
    ASSERT_NE(localization.FindTable("cards"), nullptr);
    EXPECT_EQ(localization.FindTable("cards")->entries.size(), 1u);
}

TEST_F(LocalizationTest, MissingTextGivesTheKeyAndOneWarningPerKey) {
    struct Missing {
        LocalizedString ref;
        std::optional<int> locale;
        const char* expected;
    };
    const Missing cases[] = {
        {{"menus", "play"}, {}, "menus/play"},   // no such table
        {{"cards", "owl"}, {}, "cards/owl"},     // no such entry
        {{"cards", "short"}, 1, "cards/short"},  // no French column
        {{"cards", "cat"}, 7, "cards/cat"},      // no such locale
    };
    long expectedWarnings = 0;
    for (const Missing& missing : cases) {
        for (int repeat = 0; repeat < 3; ++repeat) {
            EXPECT_EQ(localization.GetLocalizedString(missing.ref, missing.locale), missing.expected);
        }
        // Three lookups of one missing text add exactly one warning, so the running total rises by
        // one for each case.
        EXPECT_EQ(Warnings(), ++expectedWarnings) << missing.expected;
    }
    EXPECT_NE(Log::Entries().front().text.find("menus"), std::string::npos);
}

TEST_F(LocalizationTest, AnEmptyReferenceGivesNoTextAndOneWarning) {
    const LocalizedString unset;
    EXPECT_TRUE(unset.IsEmpty());
    EXPECT_FALSE((LocalizedString{"cards", "cat"}).IsEmpty());
    for (int repeat = 0; repeat < 3; ++repeat) EXPECT_EQ(localization.GetLocalizedString(unset), "");
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(LocalizationTest, AReferenceOverrideWinsOverTheSelectedLocaleButNotOverAnExplicitOne) {
    LocalizedString cat{"cards", "cat"};
    // The order of precedence is the index given to the call, then this override, then the
    // selected locale.
    cat.localeOverride = 2;
    EXPECT_EQ(localization.GetLocalizedString(cat), "Gato");
    localization.SelectLocale(1);
    EXPECT_EQ(localization.GetLocalizedString(cat), "Gato") << "the selected locale does not matter";
    EXPECT_EQ(localization.GetLocalizedString(cat, 0), "Cat");
    cat.localeOverride.reset();
    EXPECT_EQ(localization.GetLocalizedString(cat), "Chat");
    // An override outside the three locales gives the key; it does not fall back to the selected
    // French text.
    cat.localeOverride = 5;
    EXPECT_EQ(localization.GetLocalizedString(cat), "cards/cat");
}

TEST_F(LocalizationTest, ArgumentsFillTheTextOfTheLocaleRead) {
    LocalizedString turn{"hud", "turn", {"2"}};
    EXPECT_EQ(localization.GetLocalizedString(turn), "Player 2");
    EXPECT_EQ(localization.GetLocalizedString(turn, 1), "Joueur 2");
    const LocalizedString pair{"hud", "pair", {"Cat", "Dog"}};
    localization.SelectLocale(1);
    EXPECT_EQ(localization.GetLocalizedString(pair), "Dog et Cat") << "each locale orders its arguments";
    turn.arguments.clear();
    EXPECT_EQ(localization.GetLocalizedString(turn), "Joueur {0}");
}

struct FormatCase {
    const char* text;
    std::vector<std::string> arguments;
    const char* expected;
};

class FormatArgumentsTest : public testing::TestWithParam<FormatCase> {};

// The results fit a single pass from left to right. In {{{0}}} the first two braces give {, then
// {0} gives x, then the last two give }, so the result is {x}. In {{0} the pair gives {, and the 0
// and the single } are copied.
TEST_P(FormatArgumentsTest, FillsPlaceholdersAndLeavesTheRestAsWritten) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatArguments(c.text, c.arguments), c.expected);
}

// An index is decimal digits alone: {10} is the eleventh argument and {01} the second, while a
// sign, a space, a format suffix or a number too large to hold leaves the placeholder as written.
INSTANTIATE_TEST_SUITE_P(Cases, FormatArgumentsTest, testing::Values(
    FormatCase{"Level {0}", {"3"}, "Level 3"},
    FormatCase{"{0}{1}{2}", {"<b>", "12", "</b>"}, "<b>12</b>"},
    FormatCase{"{1} {0} {1}", {"a", "b"}, "b a b"},
    FormatCase{"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
    FormatCase{"{01}", {"a", "b"}, "b"},
    FormatCase{"no placeholder", {"unused"}, "no placeholder"},
    FormatCase{"", {"a"}, ""},
    FormatCase{"{0} and {1}", {"only"}, "only and {1}"},     // a missing argument stays as written
    FormatCase{"{0}", {}, "{0}"},
    FormatCase{"{{0}} is {0}", {"x"}, "{0} is x"},           // doubled braces are literal
    FormatCase{"{{{0}}}", {"x"}, "{x}"},
    FormatCase{"}}{{", {}, "}{"},
    FormatCase{"{", {"x"}, "{"},                             // malformed braces stay as written
    FormatCase{"}", {"x"}, "}"},
    FormatCase{"{0", {"x"}, "{0"},
    FormatCase{"0}", {"x"}, "0}"},
    FormatCase{"{}", {"x"}, "{}"},
    FormatCase{"{-1}", {"x"}, "{-1}"},
    FormatCase{"{ 0 }", {"x"}, "{ 0 }"},
    FormatCase{"{0:F2}", {"x"}, "{0:F2}"},
    FormatCase{"{a}{0}", {"x"}, "{a}x"},
    FormatCase{"{{0}", {"x"}, "{0}"},
    FormatCase{"{99999999999999999999}", {"x"}, "{99999999999999999999}"},
    FormatCase{"{0}{1}", {"{1}", "y"}, "{1}y"},              // arguments are not expanded again
    FormatCase{"Café {0}", {"ñ"}, "Café ñ"}));

TEST_F(LocalizationTest, PicturesFollowTheLocaleLikeTexts) {
    // The tables hold pointers, so these sprites must live as long as they are looked up; the
    // checks compare addresses, not contents.
    const Sprite en{"flags/en.png", {}}, fr{"flags/fr.png", {}}, es{"flags/es.png", {}};
    // The null French picture of partial costs nothing until it is asked for, so the warning count
    // below stays 0.
    localization.AddSpriteTable({"flags", {{"flag", {&en, &fr, &es}}, {"partial", {&en, nullptr, &es}}}});
    LocalizedSprite flag{"flags", "flag"};
    EXPECT_EQ(localization.GetLocalizedSprite(flag), &en);
    localization.SelectLocale(2);
    EXPECT_EQ(localization.GetLocalizedSprite(flag), &es);
    EXPECT_EQ(localization.GetLocalizedSprite(flag, 1), &fr);
    flag.localeOverride = 0;
    EXPECT_EQ(localization.GetLocalizedSprite(flag), &en);
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(LocalizationTest, AMissingPictureIsNullAndOneWarningPerProblem) {
    const Sprite en{"flags/en.png", {}};
    // Two columns for three locales: French is present but null, Spanish is absent. Each is a
    // separate problem with its own warning, although both share the key flags/partial.
    localization.AddSpriteTable({"flags", {{"partial", {&en, nullptr}}}});
    const LocalizedSprite cases[] = {
        {"icons", "flag"},                       // no such table
        {"flags", "flag"},                       // no such entry
        {"flags", "partial", 1},                 // no picture for French
        {"flags", "partial", 2},                 // no Spanish column
        {},                                      // unset reference
    };
    long expectedWarnings = 0;
    for (const LocalizedSprite& ref : cases) {
        for (int repeat = 0; repeat < 3; ++repeat) EXPECT_EQ(localization.GetLocalizedSprite(ref), nullptr);
        EXPECT_EQ(Warnings(), ++expectedWarnings) << ref.Key();
    }
}

TEST_F(LocalizationTest, ListenersHearARealChangeWithTheNewIndex) {
    std::vector<std::string> heard;
    localization.AddLocaleChangedListener([&](int index) { heard.push_back(fmt::format("a{}", index)); });
    // Kept because removal goes by this id; removing it twice, or removing an id never given out,
    // has no effect.
    const int b = localization.AddLocaleChangedListener([&](int index) { heard.push_back(fmt::format("b{}", index)); });
    localization.SelectLocale(1);
    EXPECT_THAT(heard, testing::ElementsAre("a1", "b1"));
    localization.SelectLocale(1);  // already selected
    localization.SelectLocale(7);  // not a locale
    EXPECT_EQ(heard.size(), 2u);
    localization.RemoveLocaleChangedListener(b);
    localization.RemoveLocaleChangedListener(b);
    localization.RemoveLocaleChangedListener(12345);
    localization.SelectLocale(0);
    EXPECT_THAT(heard, testing::ElementsAre("a1", "b1", "a0"));
}

TEST_F(LocalizationTest, ListenersMayAddAndRemoveListenersWhileBeingNotified) {
    std::vector<std::string> heard;
    // Declared before the first listener, which captures it by reference and reads the id assigned
    // after that listener is registered.
    int second = 0;
    localization.AddLocaleChangedListener([&](int index) {
        heard.push_back("first" + std::to_string(index));
        localization.RemoveLocaleChangedListener(second);
        localization.AddLocaleChangedListener([&](int i) { heard.push_back("added" + std::to_string(i)); });
    });
    second = localization.AddLocaleChangedListener([&](int) { heard.push_back("second"); });
    // The first listener removes the second before its turn and adds a new one, which waits for
    // the next change. At that change the first adds another, so only one added entry is heard.
    localization.SelectLocale(1);
    EXPECT_THAT(heard, testing::ElementsAre("first1")) << "removed before its turn; added hears the next change";
    heard.clear();
    localization.SelectLocale(2);
    EXPECT_THAT(heard, testing::ElementsAre("first2", "added2"));
}

TEST_F(LocalizationTest, AChangeMadeByAListenerEndsTheOlderNotification) {
    std::vector<int> heardByLast;
    // The inner call runs a whole notification for 2 before returning. The outer one, still
    // carrying 1, must then stop, or the last listener would hear 2 and then 1.
    localization.AddLocaleChangedListener([&](int index) {
        if (index == 1) localization.SelectLocale(2);
    });
    localization.AddLocaleChangedListener([&](int index) { heardByLast.push_back(index); });
    localization.SelectLocale(1);
    EXPECT_EQ(localization.SelectedLocaleIndex(), 2);
    EXPECT_THAT(heardByLast, testing::ElementsAre(2)) << "nobody is told of the stale locale afterwards";
}

TEST_F(LocalizationTest, TakingLoadedTablesKeepsTheListenersOfTheServiceInUse) {
    std::vector<int> heard;
    localization.AddLocaleChangedListener([&](int index) { heard.push_back(index); });
    Localization loaded;
    loaded.AddTable({"menus", {{"play", {"Play", "Jouer", "Jugar"}}}});
    // Assignment takes over the tables but keeps the target's own listeners, so code that
    // subscribed before loading still hears changes.
    localization = loaded;
    EXPECT_EQ(localization.GetLocalizedString({"menus", "play"}), "Play");
    localization.SelectLocale(1);
    EXPECT_THAT(heard, testing::ElementsAre(1));
    // A copy carries the selected locale too, hence the French text.
    const Localization copy = localization;
    EXPECT_EQ(copy.GetLocalizedString({"menus", "play"}), "Jouer");
}

// Readiness is awaited by routines, so these cases run a real world.
class LocalizationReadinessTest : public testing::Test {
protected:
    std::vector<std::string> journal;
    World world;
    Component& host = world.CreateObject("Host").AddComponent<Component>();

    // A member coroutine that keeps using this after it suspends, so the fixture must outlive the
    // wait. Its first part runs inside StartRoutine, which puts begin in the journal before any
    // frame.
    Routine WaitForReady() {
        journal.push_back("begin");
        co_await world.localization().InitializationOperation();
        journal.push_back("ready");
    }
};

TEST_F(LocalizationReadinessTest, IsReadyByDefaultYetResumesOnlyOnTheNextFrame) {
    EXPECT_TRUE(world.localization().InitializationOperation().IsDone());
    host.StartRoutine(WaitForReady());
    EXPECT_THAT(journal, testing::ElementsAre("begin")) << "not inside the frame it was awaited";
    world.Step(0.02f);
    EXPECT_THAT(journal, testing::ElementsAre("begin", "ready"));
}

TEST_F(LocalizationReadinessTest, AWaitingRoutineResumesOnTheFirstFrameOnceReady) {
    // Must come before the routine starts, or the wait would end on the first frame.
    world.localization().SetReady(false);
    // The operation reports the current state rather than a snapshot: this same object turns done
    // after SetReady(true).
    const LocalizationInitialization operation = world.localization().InitializationOperation();
    EXPECT_FALSE(operation.IsDone());
    host.StartRoutine(WaitForReady());
    for (int frame = 0; frame < 5; ++frame) world.Step(0.02f);
    EXPECT_THAT(journal, testing::ElementsAre("begin")) << "not yet";
    world.localization().SetReady(true);
    EXPECT_TRUE(operation.IsDone());
    EXPECT_THAT(journal, testing::ElementsAre("begin")) << "only the frame loop resumes it";
    world.Step(0.02f);
    EXPECT_THAT(journal, testing::ElementsAre("begin", "ready")) << "now";
}

}  // namespace
}  // namespace tf
