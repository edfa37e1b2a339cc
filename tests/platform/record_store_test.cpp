/*
 * Exercises RecordStore through TabJournal objects that play browser tabs over one in-memory
 * SharedRecords. A write goes into the tab's queue and shows in that tab at once; Settle() carries
 * the queue into the shared records, where merges meet what is stored by then. News of a commit
 * reaches the other tab when that tab's journal runs Deliver(), or when ReadAgain() reads the
 * records afresh. The tests choose the order of these calls to make tabs stale, fill the storage
 * or plant damaged records, then compare the records with what each store answers.
 */
#include "platform/record_store.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/log.h"
#include "support/quiet_log.h"
#include "support/shared_journal.h"

namespace tf {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using test::Record;
using test::TabJournal;

// The merge rule for bests and levels: the larger value wins, and an absent key counts as 0, so
// with nothing stored 5 gives 5 but -3 would give 0.
int Max(std::optional<int> stored, int value) { return std::max(stored.value_or(0), value); }

// Two tabs of one browser on one database; each opens on what it holds at the moment.
class TwoTabs : public ::testing::Test {
protected:
    test::QuietLog quiet;
    test::SharedRecords shared;
    TabJournal journalA{shared};
    TabJournal journalB{shared};
    std::unique_ptr<RecordStore> a;
    std::unique_ptr<RecordStore> b;

    void OpenBoth() {
        a = journalA.Open();
        b = journalB.Open();
        Connect(journalA, journalB);
    }
    // Reads the shared records directly, past both stores. It gives -1 for an absent key and for a
    // record without a number alike, so -1 cannot serve as an expected value.
    double StoredNumber(const std::string& key) {
        const auto found = shared.records.find(key);
        return found == shared.records.end() || !found->second.number ? -1.0 : *found->second.number;
    }
};

// The old page copied each tab's whole store over the other's: B's setting wiped A's win.
TEST_F(TwoTabs, AStaleTabWritingOneKeyLeavesTheOthersKeys) {
    OpenBoth();
    a->SetInt("LevelID", 2);
    a->SetInt("BestScore", 900);
    journalA.Settle();
    // B has had no Deliver() since A's commit, so its own view still lacks both of A's keys when
    // it writes.
    b->SetFloat("MusicVolume", 0.25f);
    journalB.Settle();
    EXPECT_EQ(StoredNumber("LevelID"), 2);
    EXPECT_EQ(StoredNumber("BestScore"), 900);
    EXPECT_EQ(StoredNumber("MusicVolume"), 0.25);
}

// Each case: what the stale tab A does to a key that tab B has since stored as 7.
TEST_F(TwoTabs, EachKeyIsMergedAgainstWhatIsStoredWhenItIsWritten) {
    struct Case {
        const char* what;
        void (*write)(RecordStore& store);
        int stored;
    };
    // A opened on 1 and has not heard of B's 7. Merging 5 into its own view would store max(1, 5)
    // = 5; merging into the stored record keeps 7. In the last case the merge must start from the
    // queued 2 and give 3, where starting from the stored 7 would give 8.
    const Case cases[] = {
        {"a lower best merged", [](RecordStore& s) { s.MergeInt("K", [](auto v) { return Max(v, 5); }); }, 7},
        {"a higher best merged", [](RecordStore& s) { s.MergeInt("K", [](auto v) { return Max(v, 9); }); }, 9},
        {"a set, last writer wins", [](RecordStore& s) { s.SetInt("K", 3); }, 3},
        {"an import of a key already kept", [](RecordStore& s) { s.SetUnlessStored("K", 1); }, 7},
        {"a set then a merge", [](RecordStore& s) {
             s.SetInt("K", 2);
             s.MergeInt("K", [](auto v) { return v.value_or(0) + 1; });
         }, 3},
    };
    for (const Case& c : cases) {
        shared.records.clear();
        journalA.listeners.clear();
        journalB.listeners.clear();
        shared.records["K"] = Record(0, 1);
        OpenBoth();
        b->SetInt("K", 7);
        journalB.Settle();
        c.write(*a);
        journalA.Settle();
        EXPECT_EQ(StoredNumber("K"), c.stored) << c.what;
        // A's own view must take the outcome of the commit too: in the first case it asked for 5
        // and has to show 7.
        EXPECT_EQ(a->GetInt("K"), c.stored) << c.what;
        EXPECT_EQ(a->PendingCount(), 0u) << c.what;
    }
}

TEST_F(TwoTabs, AnotherTabsCommitShowsHereUnlessThisTabHasAWriteOfItsOwnWaiting) {
    OpenBoth();
    b->SetInt("Shown", 4);
    b->SetInt("Mine", 5);
    journalB.Settle();
    EXPECT_EQ(a->GetInt("Shown"), 0) << "not yet: the message has not arrived";
    a->SetInt("Mine", 1);
    journalA.Deliver();
    EXPECT_EQ(a->GetInt("Shown"), 4);
    EXPECT_EQ(a->GetInt("Mine"), 1) << "this tab's own queued write is what it shows";
    journalA.Settle();
    EXPECT_EQ(StoredNumber("Mine"), 1);
}

// B's message about its write arrives after A has already written the key over it.
TEST_F(TwoTabs, ALateMessageDoesNotTakeATabBackToAnOlderRecord) {
    OpenBoth();
    b->SetInt("Best", 300);
    journalB.Settle();
    // The merge meets the stored 300 in the batch, though A has not been told of it: max(300, 500)
    // = 500.
    a->MergeInt("Best", [](auto v) { return Max(v, 500); });
    journalA.Settle();
    // Now the message about 300 arrives, older than the 500 that A has committed, and must be
    // passed over.
    journalA.Deliver();
    EXPECT_EQ(a->GetInt("Best"), 500);
    journalB.Deliver();
    EXPECT_EQ(b->GetInt("Best"), 500);
}

TEST_F(TwoTabs, ARereadTabSeesWhatTheOtherKeptWithoutMessages) {
    OpenBoth();
    // Without listeners B's commit sends nothing, so the Deliver() below has nothing to bring and
    // ReadAgain() has to find the key.
    journalB.listeners.clear();
    b->SetString("Stars", "AQMDAw==");
    journalB.Settle();
    journalA.Deliver();
    EXPECT_FALSE(a->HasKey("Stars"));
    journalA.ReadAgain();
    EXPECT_EQ(a->GetString("Stars"), "AQMDAw==");
}

class OneTab : public ::testing::Test {
protected:
    test::QuietLog quiet;
    test::SharedRecords shared;
    TabJournal journal{shared};
    std::unique_ptr<RecordStore> store = journal.Open();
};

// What a tab asks for while its batch is open goes in the next batch, and a commit never shows
// an older value than the one asked for last.
TEST_F(OneTab, WritesDuringABatchWaitForTheNextOne) {
    store->SetInt("Volume", 1);
    store->SetInt("Volume", 2);
    EXPECT_EQ(journal.Waiting(), 1u);
    journal.RunBatch();
    // Asked for when the batch carrying 2 has run but not yet committed. The store must answer 3
    // from here on, even when the commit of 2 comes through.
    store->SetInt("Volume", 3);
    EXPECT_EQ(store->GetInt("Volume"), 3);
    EXPECT_EQ(journal.Waiting(), 1u) << "the next batch begins at the commit";
    journal.Settle();
    EXPECT_EQ(*shared.records.at("Volume").number, 3);
    EXPECT_EQ(shared.transactions, 2);
}

// A full quota: nothing of the failed batch reaches the records, what was kept stays whole, the
// game reads its own values, the retry backs off, and the next write once there is room wins.
TEST_F(OneTab, AFailedBatchChangesNothingKeptAndIsTriedAgain) {
    store->SetInt("LevelID", 3);
    store->SetString("Stars", "old");
    journal.Settle();
    const auto kept = shared.records;
    shared.full = true;
    store->MergeInt("LevelID", [](auto v) { return Max(v, 4); });
    store->SetString("Stars", "new");
    journal.Settle();
    store->Retry();
    journal.Settle();
    store->Retry();
    journal.Settle();
    EXPECT_EQ(*shared.records.at("LevelID").number, 3);
    EXPECT_EQ(*shared.records.at("Stars").bytes, "old");
    EXPECT_EQ(shared.records.size(), kept.size());
    EXPECT_EQ(store->GetInt("LevelID"), 4);
    EXPECT_EQ(store->GetString("Stars"), "new");
    // Three tries fail, the first and one after each Retry(), and each failure asks for twice the
    // wait of the one before.
    EXPECT_THAT(journal.retries, ElementsAre(1.0, 2.0, 4.0));
    EXPECT_EQ(Log::Errors().size(), 1u) << "one line, not one per try";
    shared.full = false;
    // No Retry() here: the write of another key takes the two waiting ones along in its batch.
    store->SetInt("Other", 1);
    journal.Settle();
    EXPECT_EQ(*shared.records.at("LevelID").number, 4);
    EXPECT_EQ(*shared.records.at("Stars").bytes, "new");
    EXPECT_EQ(store->PendingCount(), 0u);
}

TEST_F(OneTab, TheRetryDelayStopsGrowingAtAMinuteAndStartsOverAfterACommit) {
    shared.full = true;
    store->SetInt("K", 1);
    // Nine failures here and a tenth after the loop. The waits double as 1, 2, 4, 8, 16, 32; the
    // seventh would be 64 and is held at 60, so ten tries go well past the limit.
    for (int i = 0; i < 9; ++i) {
        journal.Settle();
        store->Retry();
    }
    journal.Settle();
    EXPECT_EQ(journal.retries.back(), 60.0);
    shared.full = false;
    store->Retry();
    journal.Settle();
    // A commit has gone through in between, so this failure counts as a first one and waits 1
    // again.
    shared.full = true;
    store->SetInt("K", 2);
    journal.Settle();
    EXPECT_EQ(journal.retries.back(), 1.0);
}

TEST_F(OneTab, TheFirstKeptMergeIsTheMomentToAskThatStorageStays) {
    store->SetInt("Volume", 1);
    journal.Settle();
    EXPECT_EQ(journal.progressKept, 0) << "a setting is not progress";
    shared.full = true;
    store->MergeInt("LevelID", [](auto v) { return Max(v, 1); });
    journal.Settle();
    EXPECT_EQ(journal.progressKept, 0) << "not yet: the merge was not kept";
    shared.full = false;
    // Save() is enough to have the waiting merge tried again, without Retry().
    store->Save();
    journal.Settle();
    EXPECT_EQ(journal.progressKept, 1);
    store->MergeInt("LevelID", [](auto v) { return Max(v, 2); });
    journal.Settle();
    EXPECT_EQ(journal.progressKept, 1);
}

// A win that beats nothing kept (a level won again, a lower score) leaves the record unwritten.
TEST_F(OneTab, AWriteThatLeavesTheKeptValueAsItIsPutsNoRecord) {
    store->MergeInt("LevelID", [](auto v) { return Max(v, 3); });
    journal.Settle();
    const std::optional<double> revision = shared.records.at("LevelID").revision;
    // max(3, 2) = 3 and then a set to 3: both leave the kept value, so the batch has nothing to
    // put.
    store->MergeInt("LevelID", [](auto v) { return Max(v, 2); });
    store->SetInt("LevelID", 3);
    journal.Settle();
    EXPECT_EQ(shared.records.at("LevelID").revision, revision);
    EXPECT_EQ(store->GetInt("LevelID"), 3);
    store->MergeInt("LevelID", [](auto v) { return Max(v, 4); });
    journal.Settle();
    EXPECT_EQ(*shared.records.at("LevelID").number, 4);
    EXPECT_NE(shared.records.at("LevelID").revision, revision);
}

TEST_F(OneTab, TextIsKeptByteForByte) {
    // The length is given because a zero byte stands inside; without it the string would end after
    // the first letter. The bytes are not valid UTF-8 either, so a text conversion on the way
    // could change them.
    const std::string text("a\0b\xff\xfe\xc3(end", 10);
    store->SetString("Text", text);
    journal.Settle();
    EXPECT_EQ(*shared.records.at("Text").bytes, text);
    TabJournal again(shared);
    EXPECT_EQ(again.Open()->GetString("Text"), text);
}

// Records another program (or a damaged database) left: each is set aside and removed, said
// once, reads as absent, and the key and the others can be written again.
TEST(RecordStoreDamage, ARecordThatIsNotAValueIsSetAsideAndStorageGoesOn) {
    struct Case {
        const char* what;
        RawRecord record;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Kind 0 is a whole number, 1 a float, 2 text. 3e9 is past the largest int, 2147483647, and
    // 1e300 is past the largest float, about 3.4e38.
    const Case cases[] = {
        {"no kind", RawRecord{true, std::nullopt, 1.0, std::nullopt, 1}},
        {"an unknown kind", Record(7, 1)},
        {"a fractional kind", Record(0.5, 1)},
        {"a whole number with a fraction", Record(0, 1.5)},
        {"a whole number past the int range", Record(0, 3e9)},
        {"a whole number that is not a number", Record(0, nan)},
        {"a float past the float range", Record(1, 1e300)},
        {"text that is a number", Record(2, 4)},
        {"a whole number that is bytes", RawRecord{true, 0.0, std::nullopt, "4", 1}},
        {"not a record at all", RawRecord{true, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
    };
    for (const Case& c : cases) {
        // A log and records of its own in each round, so the counts of one below belong to this
        // case alone.
        test::QuietLog quiet;
        test::SharedRecords shared;
        shared.records["Bad"] = c.record;
        shared.records["Good"] = Record(0, 5);
        TabJournal journal(shared);
        auto store = journal.Open();
        journal.Settle();
        EXPECT_FALSE(store->HasKey("Bad")) << c.what;
        EXPECT_EQ(store->GetInt("Good"), 5) << c.what;
        EXPECT_FALSE(shared.records.contains("Bad")) << c.what;
        ASSERT_EQ(shared.aside.size(), 1u) << c.what;
        EXPECT_EQ(shared.aside[0].first, "Bad") << c.what;
        ASSERT_EQ(Log::Errors().size(), 1u) << c.what;
        EXPECT_THAT(Log::Errors()[0], HasSubstr("\"Bad\"")) << c.what;
        store->SetInt("Bad", 2);
        store->SetInt("Good", 6);
        journal.Settle();
        EXPECT_EQ(*shared.records.at("Bad").number, 2) << c.what;
        EXPECT_EQ(*shared.records.at("Good").number, 6) << c.what;
    }
}

TEST(RecordStoreDamage, ADamagedRecordUnderAQueuedWriteIsSetAsideAndReplacedInOneBatch) {
    test::QuietLog quiet;
    test::SharedRecords shared;
    TabJournal journal(shared);
    auto store = journal.Open();
    store->MergeInt("Best", [](auto v) { return Max(v, 40); });
    shared.records["Best"] = Record(9, 1);  // another tab's damage, after this one opened
    journal.Settle();
    // The damaged record counts as absent for the merge: max(0, 40) = 40.
    EXPECT_EQ(*shared.records.at("Best").number, 40);
    EXPECT_EQ(shared.aside.size(), 1u);
    EXPECT_EQ(shared.transactions, 1);
}

TEST(RecordStoreDamage, AKeyWhoseDamageArrivesInAMessageIsSetAsideToo) {
    test::QuietLog quiet;
    test::SharedRecords shared;
    TabJournal journal(shared);
    auto store = journal.Open();
    store->SetInt("Best", 1);
    journal.Settle();
    // Kind 0 with a fraction is damage. It is put in past the store, after the store has committed
    // its own 1.
    shared.records["Best"] = Record(0, 0.25, 5);
    journal.ReadAgain();
    EXPECT_EQ(store->GetInt("Best"), 1) << "the damage is not taken for a value";
    journal.Settle();
    EXPECT_FALSE(store->HasKey("Best")) << "what the next visit would read";
    EXPECT_FALSE(shared.records.contains("Best"));
    EXPECT_EQ(shared.aside.size(), 1u);
}

}  // namespace
}  // namespace tf
