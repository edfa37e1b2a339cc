/*
 * Holds values in memory and carries changes to a journal in batches. A write joins its key's
 * queue of operations and shows in the getters at once; Flush then opens a batch unless one is
 * open. During the batch the journal calls Apply per key, which folds the queue over the record as
 * stored at that moment. Committed then drops what was written and starts the next batch, while
 * Failed leaves the queue alone and asks for a Retry. Known takes in records from outside, and a
 * damaged one is marked so that a batch sets it aside.
 */
#include "platform/record_store.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <utility>

#include "platform/log.h"

namespace tf {

namespace {

using Value = PreferenceValue;
using Fold = std::function<Value(std::optional<Value> stored)>;

// A failed write is tried again after one second, then twice as long each time, up to a minute.
constexpr double kFirstRetry = 1.0;
constexpr double kLongestRetry = 60.0;

// A key read from outside, made fit for one log line.
std::string Printable(std::string_view key) {
    std::string shown;
    // Bytes outside printable ASCII become '?', so a line break in a key cannot split the log
    // line. A key of 60 bytes shows its first 48 and "...".
    for (char c : key.substr(0, 48)) shown += (c >= 0x20 && c < 0x7f) ? c : '?';
    return key.size() > 48 ? shown + "..." : shown;
}

// Why the record cannot be a value of this game, or empty when it can (and then `value` holds it).
std::string Check(const RawRecord& record, Value& value) {
    if (!record.kind) return "it has no kind";
    const double kind = *record.kind;
    if (kind == 0 && record.number) {
        const double number = *record.number;
        const bool whole = std::isfinite(number) && std::floor(number) == number;
        // The range is tested while the number is still a double, because casting one that does
        // not fit an int is undefined. 3.5 fails the whole-number test and 2147483648 the range.
        if (!whole || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
            return "its whole number is not one";
        value = static_cast<int>(number);
        return {};
    }
    if (kind == 1 && record.number) {
        const double number = *record.number;
        // Only finite numbers beyond float's range, such as 1e39, are refused; infinities and NaN
        // pass, since a float can hold them.
        if (std::isfinite(number) && std::fabs(number) > std::numeric_limits<float>::max()) return "its number is too large";
        value = static_cast<float>(number);
        return {};
    }
    if (kind == 2 && record.bytes) {
        value = *record.bytes;
        return {};
    }
    // The kind is known but the matching field is empty, as when kind 0 comes with bytes instead
    // of a number.
    if (kind == 0 || kind == 1 || kind == 2) return "its value is not of its kind";
    return "its kind is unknown";
}

// A revision that is not a count reads as none: it only orders records, it says nothing of the value.
double RevisionOf(const RawRecord& record) {
    const double revision = record.revision.value_or(0.0);
    // An infinite revision would make later records look older than this one, and Known would
    // ignore them.
    return std::isfinite(revision) && revision >= 0.0 ? revision : 0.0;
}

RawRecord Encode(const Value& value, double revision) {
    RawRecord record;
    record.present = true;
    // The variant's index is what gets stored, so reordering the alternatives of PreferenceValue
    // would change the meaning of records already kept. A double holds any int or float exactly,
    // so Check gets the same number back.
    record.kind = static_cast<double>(value.index());
    record.revision = revision;
    if (const int* number = std::get_if<int>(&value)) record.number = *number;
    if (const float* real = std::get_if<float>(&value)) record.number = *real;
    if (const std::string* text = std::get_if<std::string>(&value)) record.bytes = *text;
    return record;
}

}  // namespace

struct RecordStore::Operation {
    long sequence = 0;
    // Runs on each Refresh and again in Apply, once more for a batch that is retried, so it must
    // give the same answer for the same input.
    Fold apply;
    bool replaces = false;  // a set: what came before it no longer matters
    bool merges = false;    // progress measured against what is kept
};

struct RecordStore::Entry {
    std::optional<Value> known;        // the journal's record as last seen
    double revision = 0.0;             // of `known`
    std::vector<Operation> pending;    // in the order they were asked for
    // Derived, so a change to `known` or `pending` needs a Refresh before the getters see it.
    std::optional<Value> shown;        // `known` with `pending` applied: what the getters give
};

struct RecordStore::Applied {
    // Stays 0 when nothing was pending; sequences start at 1, so Committed then erases no
    // operation.
    long upTo = 0;  // the last operation the batch wrote
    std::optional<Value> result;
    double revision = 0.0;
    bool merged = false;
};

namespace {

template <typename Operations>
std::optional<Value> FoldAll(const Operations& operations, std::optional<Value> value) {
    for (const auto& operation : operations) value = operation.apply(std::move(value));
    return value;
}

}  // namespace

RecordStore::RecordStore(RecordJournal& journal) : journal_(journal) {}
// Defined here because destroying the maps needs Entry and Applied complete, and the header only
// declares them.
RecordStore::~RecordStore() = default;

template <typename T>
const T* RecordStore::Find(std::string_view key) const {
    const auto entry = entries_.find(key);
    if (entry == entries_.end() || !entry->second.shown) return nullptr;
    // The pointer leads into the entry itself, so it must be used before the key is refreshed. A
    // value of another kind gives null.
    return std::get_if<T>(&*entry->second.shown);
}

int RecordStore::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float RecordStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string RecordStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

bool RecordStore::HasKey(std::string_view key) const {
    const auto entry = entries_.find(key);
    return entry != entries_.end() && entry->second.shown.has_value();
}

bool RecordStore::SetInt(std::string_view key, int value) { return Replace(key, value); }
bool RecordStore::SetFloat(std::string_view key, float value) { return Replace(key, value); }
bool RecordStore::SetString(std::string_view key, std::string_view value) { return Replace(key, std::string(value)); }

bool RecordStore::Replace(std::string_view key, Value value) {
    Queue(key, {0, [value = std::move(value)](std::optional<Value>) { return value; }, true, false});
    return true;
}

bool RecordStore::MergeInt(std::string_view key, const IntMerge& merge, std::optional<int>* mergedFrom) {
    // Taken before Queue, whose Refresh would already put the merged value in its place. It
    // includes operations still waiting to be written.
    if (mergedFrom) *mergedFrom = Find<int>(key) ? std::optional<int>(*Find<int>(key)) : std::nullopt;
    Queue(key, {0, [merge](std::optional<Value> stored) {
                    const int* value = stored ? std::get_if<int>(&*stored) : nullptr;
                    return Value{merge(value ? std::optional<int>(*value) : std::nullopt)};
                }, false, true});
    return true;
}

bool RecordStore::MergeString(std::string_view key, const StringMerge& merge) {
    Queue(key, {0, [merge](std::optional<Value> stored) {
                    const std::string* value = stored ? std::get_if<std::string>(&*stored) : nullptr;
                    return Value{merge(value ? std::optional<std::string>(*value) : std::nullopt)};
                }, false, true});
    return true;
}

void RecordStore::SetUnlessStored(std::string_view key, const PreferenceValue& value) {
    // Neither a set nor a merge: it keeps what is queued before it and does not count as progress.
    // If the key has a sound record when the batch runs, the fold returns that value and nothing
    // is written.
    Queue(key, {0, [value](std::optional<Value> stored) { return stored ? *stored : value; }, false, false});
}

void RecordStore::Save() { Flush(); }

std::size_t RecordStore::PendingCount() const {
    std::size_t count = 0;
    for (const auto& [key, entry] : entries_) count += entry.pending.size();
    return count;
}

// A set makes the operations before it moot, so a dragged slider queues one write, not hundreds.
void RecordStore::Queue(std::string_view key, Operation operation) {
    Entry& entry = EntryOf(key);
    if (operation.replaces) entry.pending.clear();
    // Numbers rise across all keys, so a key's queue is always in ascending order, which Committed
    // relies on.
    operation.sequence = nextSequence_++;
    entry.pending.push_back(std::move(operation));
    Refresh(entry);
    Flush();
}

RecordStore::Entry& RecordStore::EntryOf(std::string_view key) {
    auto found = entries_.find(key);
    // Map references stay valid when other keys are added, so callers may hold on to the entry.
    if (found == entries_.end()) found = entries_.emplace(std::string(key), Entry{}).first;
    return found->second;
}

void RecordStore::Refresh(Entry& entry) { entry.shown = FoldAll(entry.pending, entry.known); }

// One batch at a time: what is queued meanwhile goes in the next one.
void RecordStore::Flush() {
    if (inFlight_) return;
    std::vector<std::string> keys(asideWanted_.begin(), asideWanted_.end());
    for (const auto& [key, entry] : entries_) {
        // Keys to be set aside are in the list already; this keeps them from being named twice.
        if (!entry.pending.empty() && !asideWanted_.contains(key)) keys.push_back(key);
    }
    if (keys.empty()) return;
    // Set before Begin, so a journal that calls back from within it finds the batch open.
    inFlight_ = std::make_unique<std::map<std::string, Applied, std::less<>>>();
    journal_.Begin(++batch_, keys);
}

std::optional<Value> RecordStore::Decode(std::string_view key, const RawRecord& record) {
    Value value;
    const std::string damage = Check(record, value);
    if (damage.empty()) return value;
    // Marked on each sighting, though logged once per key; the mark lasts until a batch with this
    // key commits, so a failed batch does not lose it.
    asideWanted_.insert(std::string(key));
    if (damageLogged_.insert(std::string(key)).second) {
        Log::Error(fmt::format("Stored preference \"{}\" is damaged ({}); it is set aside and the game goes on without it",
                               Printable(key), damage));
    }
    return std::nullopt;
}

void RecordStore::Known(std::string_view key, const RawRecord& record) {
    Entry& entry = EntryOf(key);
    if (record.present) {
        // An equal revision is let through, so a record can be read again. With revision 5 seen, a
        // late 4 is dropped before it is decoded, even if damaged.
        if (RevisionOf(record) < entry.revision) return;
        const std::optional<Value> value = Decode(key, record);
        if (!value) {
            // Decode has marked the key, so this opens a batch even with nothing pending. Until it
            // commits, the getters keep the earlier value.
            Flush();
            return;
        }
        entry.known = value;
        entry.revision = RevisionOf(record);
    } else {
        entry.known.reset();
    }
    Refresh(entry);
}

// The operations go over the record as it is kept now, exactly as a merge under a file lock does.
RecordWrite RecordStore::Apply(int batch, std::string_view key, const RawRecord& stored) {
    // An empty answer tells the journal to leave the record alone when the call belongs to a batch
    // no longer open.
    if (!inFlight_ || batch != batch_) return {};
    Entry& entry = EntryOf(key);
    RecordWrite write;
    std::optional<Value> value;
    if (stored.present) {
        value = Decode(key, stored);
        write.setAside = !value.has_value();
    }
    Applied applied;
    applied.revision = RevisionOf(stored);
    applied.result = value;
    if (!entry.pending.empty()) {
        // The queue is read now, not at Begin, so an operation queued in between still goes with
        // this batch.
        applied.upTo = entry.pending.back().sequence;
        applied.merged = std::any_of(entry.pending.begin(), entry.pending.end(), [](const Operation& o) { return o.merges; });
        // Example: a merge keeps the larger number, this copy asked for 9 and another has since
        // stored 12. The fold gives 12, equal to the record, so nothing is written and the
        // revision stays.
        applied.result = FoldAll(entry.pending, value);
        // Operations that leave the record as it is write nothing.
        if (applied.result != value || write.setAside) {
            applied.revision += 1.0;
            // The result is never empty here, because the queue has an operation and each fold
            // returns a value. A stored revision of 4 is written back as 5.
            write.put = Encode(*applied.result, applied.revision);
        }
    } else {
        // With nothing queued, a damaged record is removed once set aside, and a sound one is left
        // as it is.
        write.remove = write.setAside;
    }
    inFlight_->insert_or_assign(std::string(key), std::move(applied));
    return write;
}

void RecordStore::Committed(int batch) {
    if (!inFlight_ || batch != batch_) return;
    // Moved out first, since the Flush at the end returns at once while a batch is open.
    const auto done = std::move(inFlight_);
    bool merged = false;
    for (const auto& [key, applied] : *done) {
        Entry& entry = entries_[key];
        const long upTo = applied.upTo;
        // If the batch wrote up to operation 7, an 8 queued after Apply stays for the next one.
        std::erase_if(entry.pending, [upTo](const Operation& o) { return o.sequence <= upTo; });
        entry.known = applied.result;
        entry.revision = std::max(entry.revision, applied.revision);
        asideWanted_.erase(key);
        merged = merged || applied.merged;
        Refresh(entry);
    }
    retryDelay_ = 0.0;
    // A merge counts even if it left the record unchanged.
    if (merged && !progressKept_) {
        progressKept_ = true;
        journal_.KeptProgress();
    }
    Flush();
}

// Nothing of the batch was kept: its operations stay queued, with the values the game shows.
void RecordStore::Failed(int batch, std::string_view why) {
    if (!inFlight_ || batch != batch_) return;
    inFlight_.reset();
    if (!failureLogged_) {
        failureLogged_ = true;
        Log::Error(fmt::format("Could not keep preferences just now ({}); the game goes on and tries again", why));
    }
    // Failures in a row wait 1, 2, 4, 8, 16, 32 and then 60 seconds; a commit starts the row
    // again.
    retryDelay_ = retryDelay_ == 0.0 ? kFirstRetry : std::min(retryDelay_ * 2.0, kLongestRetry);
    journal_.RetryAfter(retryDelay_);
}

// A new write or Save does not wait for the delay, so this may find a batch open or nothing
// queued, and then does nothing.
void RecordStore::Retry() { Flush(); }

}  // namespace tf
