/*
 * Pins down how stored versus settings become what a match uses: the computer's difficulty and
 * memory step, the temper behind each step, and the players' names. The stored-value tests write
 * raw values into a fake store and read them back through the Stored functions, which must give a
 * usable answer whatever they find. The name tests feed CleanPlayerName directly, then check that
 * StoredPlayerName applies the same cleaning to what it reads. No state passes between tests,
 * since those that need a store build their own.
 */
#include "data/versus_options.h"

#include <gtest/gtest.h>

#include <string>

#include "data/preference_keys.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

// What the store holds (nothing, each choice, a value no choice gives) and what the match reads.
TEST(VersusOptionsStored, AValueNoChoiceGivesReadsAsTheDefault) {
    // An empty optional leaves the key out of the store, which is a different case from storing a
    // number no choice gives.
    struct Case {
        const char* name;
        std::optional<int> difficulty, memory;
        DifficultyName difficultyRead;
        ComputerMemory memoryRead;
    };
    const Case cases[] = {
        {"nothing stored", {}, {}, Hard, ComputerMemory::Fair},
        {"four pairs, gentle", Easy, 0, Easy, ComputerMemory::Gentle},
        {"six pairs, sharp", Normal_Default, 2, Normal_Default, ComputerMemory::Sharp},
        {"ten pairs, fair", Hard, 1, Hard, ComputerMemory::Fair},
        {"two pairs and eight, which the screen does not offer", VeryEasy, 3, Hard, ComputerMemory::Fair},
        {"eight pairs, a negative step", Medium, -1, Hard, ComputerMemory::Fair},
        {"far out of range", 1 << 30, 1 << 30, Hard, ComputerMemory::Fair},
    };
    for (const Case& c : cases) {
        // A new store for each case keeps a value written by one case from standing in for the
        // missing key of another.
        FakePreferenceStore prefs;
        if (c.difficulty) prefs.SetInt(prefs::kComputerDifficulty, *c.difficulty);
        if (c.memory) prefs.SetInt(prefs::kComputerMemory, *c.memory);
        EXPECT_EQ(StoredComputerDifficulty(prefs), c.difficultyRead) << c.name;
        EXPECT_EQ(StoredComputerMemory(prefs), c.memoryRead) << c.name;
    }
}

// Gentle ignores more of what it knows and forgets; fair is the temper as first made; sharp the least.
TEST(VersusOptionsTemper, EachStepDrawsItsPersonalityFromItsOwnRange) {
    EXPECT_FLOAT_EQ(TemperFor(ComputerMemory::Fair).lowestLevel, 0.3f);
    EXPECT_FLOAT_EQ(TemperFor(ComputerMemory::Fair).highestLevel, 1.0f);
    // A span of 0 sets no limit on how many cards are remembered.
    EXPECT_EQ(TemperFor(ComputerMemory::Fair).memorySpan, 0u);
    EXPECT_GT(TemperFor(ComputerMemory::Gentle).lowestLevel, TemperFor(ComputerMemory::Fair).lowestLevel);
    EXPECT_GT(TemperFor(ComputerMemory::Gentle).memorySpan, 0u);
    EXPECT_LT(TemperFor(ComputerMemory::Sharp).highestLevel, TemperFor(ComputerMemory::Fair).highestLevel);
    EXPECT_EQ(TemperFor(ComputerMemory::Sharp).memorySpan, 0u);
}

// A typed or stored name keeps only what shows as itself, bounded so it fits where it is shown.
TEST(PlayerNameCleaning, KeepsWhatShowsAndBoundsItsLength) {
    struct Case {
        const char* name;
        std::string raw, clean;
    };
    // The bound counts characters, not bytes: the accented row keeps fourteen letters of two bytes
    // each. The cut may not leave a space at the end either: the first fourteen characters of
    // "ABCDEFGHIJKLM NOP" are thirteen letters and a space, and only the letters remain.
    const Case cases[] = {
        {"a plain name", "Ana", "Ana"},
        {"accents and a space", "Zoé Núñez", "Zoé Núñez"},
        {"spaces around and between", "  Léo \t  Paul  ", "Léo Paul"},
        {"line breaks and controls", "Ma\nx\r\x01\x7f", "Max"},
        {"size and weight tags", "<size=300><b>Bo", "size=300bBo"},
        {"direction overrides and zero-width marks", "\u202EanA\u200B\u2066", "anA"},
        {"a byte that starts no character", "Ti\xff" "m\xc3", "Tim"},
        {"an overlong slash", "a\xc0\xaf" "b", "ab"},
        {"an encoded surrogate", "a\xed\xa0\x80" "b", "ab"},
        {"only spaces and controls", " \n\t\u200B ", ""},
        {"fourteen letters kept of twenty", "ABCDEFGHIJKLMNOPQRST", "ABCDEFGHIJKLMN"},
        {"fourteen accented letters, never cut inside one", "ééééééééééééééééé", "éééééééééééééé"},
        {"a second word that would end on its space", "ABCDEFGHIJKLM NOP", "ABCDEFGHIJKLM"},
        {"a megabyte of letters", std::string(1 << 20, 'w'), "wwwwwwwwwwwwww"},
    };
    for (const Case& c : cases) EXPECT_EQ(CleanPlayerName(c.raw), c.clean) << c.name;
}

TEST(PlayerNameCleaning, AStoredNameIsCleanedAndOnlyTwoPlayersAreNamed) {
    FakePreferenceStore prefs;
    // Dropping the escape byte and the direction mark leaves "[31m" in place, as those are
    // ordinary visible characters.
    prefs.SetString(prefs::PlayerNameKey(0), "\x1b[31mRed\u202E");
    prefs.SetInt(prefs::PlayerNameKey(1), 7);
    // A name under a third key must stay unread, because only the indexes 0 and 1 name a player.
    prefs.SetString(prefs::PlayerNameKey(2), "Third");
    EXPECT_EQ(prefs::PlayerNameKey(0), "PlayerName1");
    EXPECT_EQ(StoredPlayerName(prefs, 0), "[31mRed");
    EXPECT_EQ(StoredPlayerName(prefs, 1), "") << "a value of another kind is no name";
    EXPECT_EQ(StoredPlayerName(prefs, 2), "");
    EXPECT_EQ(StoredPlayerName(prefs, -1), "");
}

}  // namespace
}  // namespace tf
