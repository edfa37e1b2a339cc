/*
 * Checks how a list of 32-bit integers is kept in a preference store as Base64 text: a tag byte of
 * 1, then four bytes for each element, lowest byte first. Most tests go through one key of a fake
 * store, whose raw text they can read or replace, so writer and reader can be checked apart. An
 * absent key quietly gives default values, while a damaged record gives an empty list and one
 * logged error. The closing test covers the names of the high score keys instead.
 */
#include <gtest/gtest.h>

#include "support/quiet_log.h"

#include <limits>

#include "data/int_array_record.h"
#include "data/preference_keys.h"
#include "platform/log.h"
#include "platform/text.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

class IntArrayRecordTest : public ::testing::Test {
protected:
    // Some tests expect Log::Errors() to be empty without clearing it first, so errors left over
    // from an earlier test would fail them.
    test::QuietLog quietLog_;

    std::string Stored() const { return store.GetString(prefs::kLevelStars); }
    // Text that does not decode comes back as no bytes. That cannot pass for a good record, since
    // even an empty list stores its tag.
    std::vector<std::uint8_t> StoredBytes() const {
        return Base64Decode(Stored()).value_or(std::vector<std::uint8_t>{});
    }
    // The 1000 zeros apply only when the key is absent; a stored record keeps its own length, so
    // {3} loads as one element.
    std::vector<std::int32_t> Load() const { return GetIntArray(store, prefs::kLevelStars, 0, 1000); }

    FakePreferenceStore store;
};

struct RecordCase {
    std::vector<std::int32_t> values;
    std::vector<std::uint8_t> bytes;
};

TEST_F(IntArrayRecordTest, WritesTheTagThenLittleEndianElements) {
    const RecordCase cases[] = {
        {{}, {0x01}},
        {{3}, {0x01, 0x03, 0x00, 0x00, 0x00}},
        {{3, 0}, {0x01, 0x03, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {{-1}, {0x01, 0xFF, 0xFF, 0xFF, 0xFF}},
        {{0x12345678}, {0x01, 0x78, 0x56, 0x34, 0x12}},
        {{std::numeric_limits<std::int32_t>::min()}, {0x01, 0x00, 0x00, 0x00, 0x80}},
        {{std::numeric_limits<std::int32_t>::max()}, {0x01, 0xFF, 0xFF, 0xFF, 0x7F}},
    };
    // Every case overwrites the same key, so the five bytes for -1 must fully replace the nine
    // stored for {3, 0}.
    for (const RecordCase& c : cases) {
        ASSERT_TRUE(SetIntArray(store, prefs::kLevelStars, c.values));
        EXPECT_EQ(StoredBytes(), c.bytes);
        EXPECT_EQ(Load(), c.values);
    }
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(IntArrayRecordTest, StoresTheKnownTexts) {
    // Comparing decoded bytes would miss a change made to the Base64 encoder and decoder alike;
    // fixed text catches it.
    SetIntArray(store, prefs::kLevelStars, std::vector<std::int32_t>{3});
    EXPECT_EQ(Stored(), "AQMAAAA=");
    SetIntArray(store, prefs::kLevelStars, std::vector<std::int32_t>{});
    EXPECT_EQ(Stored(), "AQ==");
    SetIntArray(store, prefs::kLevelStars, std::vector<std::int32_t>(1000, 0));
    // 1 + 4 * 1000 = 4001 bytes, which need 1334 groups of three, the last one padded, and 1334 *
    // 4 = 5336 characters.
    EXPECT_EQ(Stored().size(), 5336u);
    EXPECT_EQ(StoredBytes().size(), 4001u);
}

TEST_F(IntArrayRecordTest, ReadsTextWrittenElsewhere) {
    store.SetString(prefs::kLevelStars, "AQMAAAA=");
    EXPECT_EQ(Load(), std::vector<std::int32_t>{3});
    store.SetString(prefs::kLevelStars, "AQ==");
    EXPECT_TRUE(Load().empty());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(IntArrayRecordTest, AbsentKeyGivesTheDefaultsAndStoresNothing) {
    EXPECT_EQ(Load(), std::vector<std::int32_t>(1000, 0));
    EXPECT_EQ(GetIntArray(store, "Other", 7, 3), (std::vector<std::int32_t>{7, 7, 7}));
    EXPECT_TRUE(GetIntArray(store, "Other", 7, 0).empty());
    // Reading must not write the defaults back, or the key would no longer count as absent.
    EXPECT_TRUE(store.values.empty());
    EXPECT_TRUE(Log::Errors().empty());
}

TEST_F(IntArrayRecordTest, ReportsAFailedWrite) {
    store.failWrites = true;
    EXPECT_FALSE(SetIntArray(store, prefs::kLevelStars, std::vector<std::int32_t>{1, 2}));
    EXPECT_FALSE(store.HasKey(prefs::kLevelStars));
}

struct DamagedCase {
    std::string_view what;
    // Can hold any bytes: the binary junk case passes its length of 4, because a plain literal
    // would end at the zero byte.
    std::string text;
    std::string_view error;
};

// A damaged record is reported once, reads as empty and is left as it was.
TEST_F(IntArrayRecordTest, DamagedRecordIsReportedAndReadsAsEmpty) {
    const std::string corrupt = "Corrupt preference file for LevelStars";
    const std::string wrongTag = "LevelStars is not a Int32 array";
    // A sound length is 1 plus a multiple of 4. Two bytes with tag 2 break both rules yet count as
    // corrupt, so the length is judged before the tag; a lone byte 2 has a sound length and fails
    // on the tag.
    const DamagedCase cases[] = {
        {"length 3", Base64Encode(std::vector<std::uint8_t>{0x01, 0x03, 0x00}), corrupt},
        {"no bytes", "", corrupt},
        {"one byte too many", Base64Encode(std::vector<std::uint8_t>{0x01, 0, 0, 0, 0, 0}), corrupt},
        {"wrong length and tag", Base64Encode(std::vector<std::uint8_t>{0x02, 0x03}), corrupt},
        {"tag 2", Base64Encode(std::vector<std::uint8_t>{0x02, 0x03, 0x00, 0x00, 0x00}), wrongTag},
        {"tag 2, no elements", Base64Encode(std::vector<std::uint8_t>{0x02}), wrongTag},
        {"tag 0", Base64Encode(std::vector<std::uint8_t>{0x00}), wrongTag},
        {"not Base64", "not base64!", corrupt},
        {"bad padding", "AQ=", corrupt},
        {"binary junk", std::string("\x01\xFF\x00\x80", 4), corrupt},
    };
    for (const DamagedCase& c : cases) {
        // Without this, errors from earlier cases would add up and the comparison with a single
        // message would fail.
        Log::Clear();
        store.SetString(prefs::kLevelStars, c.text);
        EXPECT_TRUE(Load().empty()) << c.what;
        EXPECT_EQ(Log::Errors(), std::vector<std::string>{std::string(c.error)}) << c.what;
        EXPECT_EQ(Stored(), c.text) << c.what;
    }
}

TEST_F(IntArrayRecordTest, NamesTheKeyInTheReport) {
    store.SetString("Other", "AQMA");
    EXPECT_TRUE(GetIntArray(store, "Other", 0, 1000).empty());
    EXPECT_EQ(Log::Errors(), std::vector<std::string>{"Corrupt preference file for Other"});
}

TEST(PreferenceKeys, HighScoreKeysEndInThePackIndex) {
    EXPECT_EQ(prefs::PersonalHighScoreKey(0), "PersonalHighScore_0");
    EXPECT_EQ(prefs::PersonalHighScoreKey(12), "PersonalHighScore_12");
}

}  // namespace
}  // namespace tf
