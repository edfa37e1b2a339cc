#include "platform/web/browser_store.h"

#include <fmt/format.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log.h"
#include "platform/record_store.h"

namespace tf::web {

extern "C" {
// The page's side, in browser_store.js.
int twinflip_store_state();
void twinflip_store_feed();
int twinflip_store_old_layout();
void twinflip_store_begin(int batch, const char* keys, int size);
void twinflip_store_retry_after(double milliseconds);
void twinflip_store_kept_progress();
}

namespace {

// Where the page puts the file of its earlier version (a SQLite file in a folder it copied to
// the browser's database whole), and the key that says it was taken in.
constexpr const char* kOldFile = "/old-store/prefs.db";
constexpr std::string_view kImported = "\x01imported";

enum OldLayout { kNothingOld = 0, kOldFileReady = 1, kOldUnreadableNow = 2, kOldDamaged = 3 };

// The fields of a record the page found, one bit each.
enum Fields { kPresent = 1, kKind = 2, kNumber = 4, kBytes = 8, kRevision = 16 };

class PageJournal final : public RecordJournal {
public:
    // Keys cannot hold a zero byte (the game's are words), so it separates them.
    void Begin(int batch, const std::vector<std::string>& keys) override {
        std::string joined;
        for (const std::string& key : keys) {
            if (!joined.empty()) joined += '\0';
            joined += key;
        }
        twinflip_store_begin(batch, joined.data(), static_cast<int>(joined.size()));
    }
    void RetryAfter(double seconds) override { twinflip_store_retry_after(seconds * 1000.0); }
    void KeptProgress() override { twinflip_store_kept_progress(); }
};

PageJournal journal;
RecordStore* openStore = nullptr;  // the world owns it; the page's calls find it here while it lives
RawRecord lastPut;

class PageStore final : public RecordStore {
public:
    PageStore() : RecordStore(journal) { openStore = this; }
    ~PageStore() override { openStore = nullptr; }
};

RawRecord FromPage(int fields, double kind, double number, const char* bytes, int size, double revision) {
    RawRecord record;
    record.present = (fields & kPresent) != 0;
    if (fields & kKind) record.kind = kind;
    if (fields & kNumber) record.number = number;
    if (fields & kBytes) record.bytes = std::string(bytes, static_cast<std::size_t>(size));
    if (fields & kRevision) record.revision = revision;
    return record;
}

void ImportOldLayout(RecordStore& store) {
    if (store.HasKey(kImported)) return;
    const int old = twinflip_store_old_layout();
    // The old database did not answer this time: the next visit tries again.
    if (old == kOldUnreadableNow) return;
    std::string why = "its record is not a file";
    const auto values = old == kOldFileReady ? ReadStoreFile(kOldFile, why) : std::nullopt;
    if (values) {
        for (const auto& [key, value] : *values) store.SetUnlessStored(key, value);
    } else if (old != kNothingOld) {
        Log::Error(fmt::format("The progress the page kept before cannot be read ({}); it is left as it was", why));
    }
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(kOldFile).parent_path(), error);
    store.SetInt(kImported, 1);
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenBrowserStore() {
    if (twinflip_store_state() == 0) {
        Log::Warning("The browser keeps nothing for this page; progress lasts until it closes");
        return PreferenceStore::InMemory();
    }
    auto store = std::make_unique<PageStore>();
    twinflip_store_feed();
    ImportOldLayout(*store);
    return store;
}

}  // namespace tf::web

// The page's calls into the store (browser_store.js).
extern "C" {

__attribute__((used, visibility("default"))) void twinflip_store_known(const char* key, int keySize, int fields,
                                                                        double kind, double number, const char* bytes,
                                                                        int size, double revision) {
    using namespace tf::web;
    if (openStore) openStore->Known({key, static_cast<std::size_t>(keySize)}, FromPage(fields, kind, number, bytes, size, revision));
}

// Answers what to do, one bit each: 1 set the stored record aside, 2 put the record read through
// the twinflip_store_put_* calls, 4 remove the key.
__attribute__((used, visibility("default"))) int twinflip_store_apply(int batch, const char* key, int keySize,
                                                                       int fields, double kind, double number,
                                                                       const char* bytes, int size, double revision) {
    using namespace tf::web;
    if (!openStore) return 0;
    const tf::RecordWrite write = openStore->Apply(batch, {key, static_cast<std::size_t>(keySize)},
                                              FromPage(fields, kind, number, bytes, size, revision));
    if (write.put) lastPut = *write.put;
    return (write.setAside ? 1 : 0) | (write.put ? 2 : 0) | (write.remove ? 4 : 0);
}

__attribute__((used, visibility("default"))) int twinflip_store_put_kind() {
    return static_cast<int>(tf::web::lastPut.kind.value_or(0));
}
__attribute__((used, visibility("default"))) double twinflip_store_put_number() {
    return tf::web::lastPut.number.value_or(0);
}
__attribute__((used, visibility("default"))) const char* twinflip_store_put_bytes() {
    return tf::web::lastPut.bytes ? tf::web::lastPut.bytes->data() : "";
}
__attribute__((used, visibility("default"))) int twinflip_store_put_size() {
    return tf::web::lastPut.bytes ? static_cast<int>(tf::web::lastPut.bytes->size()) : -1;
}
__attribute__((used, visibility("default"))) double twinflip_store_put_revision() {
    return tf::web::lastPut.revision.value_or(0);
}

__attribute__((used, visibility("default"))) void twinflip_store_committed(int batch) {
    if (tf::web::openStore) tf::web::openStore->Committed(batch);
}

__attribute__((used, visibility("default"))) void twinflip_store_failed(int batch, const char* why) {
    if (tf::web::openStore) tf::web::openStore->Failed(batch, why);
}

__attribute__((used, visibility("default"))) void twinflip_store_retry() {
    if (tf::web::openStore) tf::web::openStore->Retry();
}

}  // extern "C"
