#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/record_store.h"

namespace tf::test {

// The records of one browser's database, shared by every tab of the game.
struct SharedRecords {
    std::map<std::string, RawRecord, std::less<>> records;
    std::vector<std::pair<std::string, RawRecord>> aside;
    bool full = false;  // every transaction that writes aborts, as with a full quota
    int transactions = 0;
};

// One tab's side of the database. Its batches wait until the test runs them, one transaction
// each; what a commit wrote reaches the other tabs' inboxes, delivered when the test says.
class TabJournal : public RecordJournal {
public:
    explicit TabJournal(SharedRecords& shared) : shared_(shared) {}

    // The tab's store, loaded with what the database holds now, as the page does at start.
    std::unique_ptr<RecordStore> Open() {
        auto store = std::make_unique<RecordStore>(*this);
        store_ = store.get();
        for (const auto& [key, record] : shared_.records) store_->Known(key, record);
        return store;
    }

    void Begin(int batch, const std::vector<std::string>& keys) override { waiting_.push_back({batch, keys}); }
    void RetryAfter(double seconds) override { retries.push_back(seconds); }
    void KeptProgress() override { ++progressKept; }

    // Runs the oldest waiting batch as one all-or-nothing transaction; false when none waits.
    bool RunBatch() {
        if (waiting_.empty()) return false;
        const auto [batch, keys] = waiting_.front();
        waiting_.pop_front();
        ++shared_.transactions;
        SharedRecords staged = shared_;
        bool writes = false;
        for (const std::string& key : keys) {
            const auto found = staged.records.find(key);
            const RawRecord stored = found == staged.records.end() ? RawRecord{} : found->second;
            const RecordWrite write = store_->Apply(batch, key, stored);
            if (write.setAside) staged.aside.emplace_back(key, stored);
            if (write.put) staged.records.insert_or_assign(key, *write.put);
            if (write.remove) staged.records.erase(key);
            writes = writes || write.put || write.setAside || write.remove;
        }
        if (shared_.full && writes) {
            store_->Failed(batch, "QuotaExceededError");
            return true;
        }
        shared_.records = std::move(staged.records);
        shared_.aside = std::move(staged.aside);
        for (TabJournal* other : listeners) {
            for (const std::string& key : keys) {
                const auto found = shared_.records.find(key);
                other->inbox_.emplace_back(key, found == shared_.records.end() ? RawRecord{} : found->second);
            }
        }
        store_->Committed(batch);
        return true;
    }

    void Settle() {
        while (RunBatch()) {
        }
    }

    // The other tabs' commits, told to this tab's store in the order they came.
    void Deliver() {
        while (!inbox_.empty()) {
            const auto [key, record] = inbox_.front();
            inbox_.pop_front();
            store_->Known(key, record);
        }
    }

    // Every record read again, as when the page is shown again.
    void ReadAgain() {
        for (const auto& [key, record] : shared_.records) store_->Known(key, record);
    }

    std::size_t Waiting() const { return waiting_.size(); }

    std::vector<TabJournal*> listeners;
    std::vector<double> retries;
    int progressKept = 0;

private:
    struct Request {
        int batch;
        std::vector<std::string> keys;
    };
    SharedRecords& shared_;
    RecordStore* store_ = nullptr;  // owned by the test or its world
    std::deque<Request> waiting_;
    std::deque<std::pair<std::string, RawRecord>> inbox_;
};

// Two tabs that hear each other.
inline void Connect(TabJournal& a, TabJournal& b) {
    a.listeners.push_back(&b);
    b.listeners.push_back(&a);
}

// A record as the page writes it.
inline RawRecord Record(double kind, double number, double revision = 1) {
    return RawRecord{true, kind, number, std::nullopt, revision};
}
inline RawRecord TextRecord(std::string bytes, double revision = 1) {
    return RawRecord{true, 2.0, std::nullopt, std::move(bytes), revision};
}

}  // namespace tf::test
