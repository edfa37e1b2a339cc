#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/preference_store.h"

namespace tf {

// One record as a journal holds it, unchecked: another copy of the game, an older version or
// anything else with access may have written it. The journal says what the fields are; the
// store decides what they mean.
struct RawRecord {
    bool present = false;               // the key has a record at all
    std::optional<double> kind;         // its kind field, when that is a number
    std::optional<double> number;       // its value, when that is a number
    std::optional<std::string> bytes;   // its value, when that is a byte array
    std::optional<double> revision;     // how many writes it has seen, when that is a number
};

// What the journal does with one key inside a batch's transaction, in this order.
struct RecordWrite {
    bool setAside = false;          // keep the stored record in the aside list, with the time
    std::optional<RawRecord> put;   // the key's new record
    bool remove = false;            // no record for the key any more
};

// Where the records live: one all-or-nothing transaction per batch, shared with other copies
// of the game (browser tabs) that write the same records.
class RecordJournal {
public:
    virtual ~RecordJournal() = default;
    // Opens one transaction over `keys`. Inside it, for each key, the journal reads the stored
    // record, calls RecordStore::Apply with it and does what that answers; then it calls
    // Committed, or Failed when the transaction did not complete (nothing of it is kept).
    virtual void Begin(int batch, const std::vector<std::string>& keys) = 0;
    // Calls RecordStore::Retry after about `seconds`.
    virtual void RetryAfter(double seconds) = 0;
    // Once a run, when the first progress (a merge) is kept: a moment to ask that it stays.
    virtual void KeptProgress() {}
};

// A preference store whose every key is a record of its own in a journal that several copies
// share. Each write is an operation queued for its key: a set is last-writer-wins, a merge is
// applied to the record as the journal holds it when the batch is written, so one copy never
// writes back another's old state. A setter's true means the value is held and queued; it
// reaches the journal when a batch commits, and a failed batch is tried again later.
class RecordStore : public PreferenceStore {
public:
    explicit RecordStore(RecordJournal& journal);
    ~RecordStore() override;

    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    bool HasKey(std::string_view key) const override;

    bool SetInt(std::string_view key, int value) override;
    bool SetFloat(std::string_view key, float value) override;
    bool SetString(std::string_view key, std::string_view value) override;
    bool MergeInt(std::string_view key, const IntMerge& merge, std::optional<int>* mergedFrom = nullptr) override;
    bool MergeString(std::string_view key, const StringMerge& merge) override;

    // Writes what is queued now instead of waiting for a retry.
    void Save() override;
    bool IsPersistent() const override { return true; }

    // Keeps `value` for `key` unless the journal already has a record for it (an import from
    // an older store), in the same batch as the writes queued with it.
    void SetUnlessStored(std::string_view key, const PreferenceValue& value);

    // The journal's side. What the journal holds for a key now: at start, after another copy
    // wrote it, or read again. A record older than one already seen is ignored; a damaged one
    // is set aside in the next batch.
    void Known(std::string_view key, const RawRecord& record);
    RecordWrite Apply(int batch, std::string_view key, const RawRecord& stored);
    void Committed(int batch);
    void Failed(int batch, std::string_view why);
    void Retry();

    // For tests: how many operations wait for a batch to commit.
    std::size_t PendingCount() const;

private:
    struct Operation;
    struct Applied;
    struct Entry;

    Entry& EntryOf(std::string_view key);  // made empty when the key has none yet
    bool Replace(std::string_view key, PreferenceValue value);  // a set: the last writer wins
    void Queue(std::string_view key, Operation operation);
    void Flush();
    void Refresh(Entry& entry);
    std::optional<PreferenceValue> Decode(std::string_view key, const RawRecord& record);
    template <typename T>
    const T* Find(std::string_view key) const;

    RecordJournal& journal_;
    std::map<std::string, Entry, std::less<>> entries_;
    std::set<std::string, std::less<>> asideWanted_;   // keys whose stored record is damaged
    std::set<std::string, std::less<>> damageLogged_;  // said once a run per key
    std::unique_ptr<std::map<std::string, Applied, std::less<>>> inFlight_;  // the open batch's keys
    int batch_ = 0;        // the open batch, or the last one
    long nextSequence_ = 1;
    double retryDelay_ = 0.0;  // seconds; 0 while writes succeed
    bool failureLogged_ = false;
    bool progressKept_ = false;
};

}  // namespace tf
