#include "platform/preference_store.h"

#include <fmt/format.h>
#include <pwd.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <system_error>
#include <thread>
#include <variant>

#include "platform/log.h"

namespace tf {
namespace fs = std::filesystem;

namespace {

// The variant index is the kind stored in the `kind` column.
using Value = PreferenceValue;
using Cache = std::map<std::string, Value, std::less<>>;

enum class Fault { None, Broken, Unwritable };

struct Outcome {
    Fault fault = Fault::None;
    std::string why;
};

// Codes that mean the bytes on disk are not a sound database, as opposed to a place we cannot write.
bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// `fvalue` has no declared type on purpose: REAL affinity stores -0.0 as the integer 0.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs("
    "key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, ivalue INTEGER, fvalue, svalue TEXT)";
constexpr const char* kUpsert =
    "INSERT OR REPLACE INTO prefs(key, kind, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* kSelectAll = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs";
constexpr const char* kSelectOne = "SELECT key, kind, ivalue, fvalue, svalue FROM prefs WHERE key = ?1";

// Turns a file name into a database URI path: these three would end or break it.
std::string EscapeForUri(std::string_view path) {
    std::string escaped;
    for (char c : path) {
        bool special = c == '%' || c == '?' || c == '#';
        escaped += special ? fmt::format("%{:02X}", static_cast<unsigned char>(c)) : std::string(1, c);
    }
    return escaped;
}

// Written and taken back at once to learn whether a newer schema still lets this version write.
constexpr std::string_view kProbeKey = "\x01probe";

// SQLite reads a name starting with "file:" as a URI (which can ask for a store in memory); an
// absolute path never starts so.
std::string PlainName(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    return error ? file.string() : absolute.string();
}

fs::path WithSuffix(fs::path path, std::string_view suffix) {
    path += suffix;
    return path;
}

// Another copy of the game writing at the same moment holds the lock for a few milliseconds.
constexpr int kBusyTimeoutMs = 250;
// Copies started together on a new file (a double click at first launch) queue behind the one
// switching it to its log; a start may wait this long, a frame never does.
constexpr std::chrono::milliseconds kSetUpWait{5000};

// Another connection holding or taking a lock, as opposed to a fault of the file.
bool IsContention(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// One SQLite connection with its prepared write; closes both when dropped.
class Database {
public:
    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() { Close(); }

    // Opens `file` and loads every row into `cache`; on a fault the connection is left closed.
    Outcome Open(const fs::path& file, Cache& cache);
    bool Write(std::string_view key, const Value& value);
    // Reads the key's row (none: no value) and writes `merge` of it under the write lock.
    bool Merge(std::string_view key, const std::function<Value(std::optional<Value>)>& merge, Value& merged);
    void Checkpoint();
    void Close();
    std::string LastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

private:
    int OpenUntilSetUp(const fs::path& file, Cache& cache);
    int OpenOnce(const fs::path& file, Cache& cache, std::chrono::milliseconds busyWait);
    Outcome Describe(int code) const;
    bool LoadReadOnly(const fs::path& file, Cache& cache);
    bool LoadPrivateCopy(const fs::path& file, Cache& cache);
    int LoadPastUnknownSchema(Cache& cache);
    int Exec(const char* sql);
    int QueryText(const char* sql, std::string& answer);
    int Configure(std::chrono::milliseconds busyWait);
    bool IsNewerSchema(int code) const;
    int ReportNewerSchema();
    int ProbeWrite();
    bool HasTable();
    bool HasForeignTable();
    int Load(Cache& cache);
    int BindValue(const Value& value);
    int ReadStored(std::string_view key, std::optional<Value>& stored);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* selectOne_ = nullptr;
    std::string detail_;  // why the last open failed, when SQLite's own message says less
    bool newerSchema_ = false;  // the last open found a schema this version cannot write
};

Outcome Database::Open(const fs::path& file, Cache& cache) {
    const int code = OpenUntilSetUp(file, cache);
    if (code == SQLITE_OK) return {};
    Outcome outcome = Describe(code);
    Close();
    cache.clear();
    const bool read = outcome.fault == Fault::Unwritable && LoadReadOnly(file, cache);
    // A newer schema whose table cannot be read after all is as good as damaged.
    if (newerSchema_ && !read) outcome.fault = Fault::Broken;
    return outcome;
}

// Some lock conflicts fail at once instead of waiting (two copies each holding a read lock and
// both wanting the file to themselves to switch its journal), so the whole set-up is tried
// again until the wait is over, after a pause drawn per copy so the copies do not meet again.
int Database::OpenUntilSetUp(const fs::path& file, Cache& cache) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + kSetUpWait;
    std::minstd_rand jitter(static_cast<unsigned>(getpid()));
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        const int code = OpenOnce(file, cache, std::max(left, std::chrono::milliseconds(1)));
        if (!IsContention(code) || left.count() <= 0) return code;
        Close();
        cache.clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(std::uniform_int_distribution<int>(1, 20)(jitter)));
    }
}

int Database::OpenOnce(const fs::path& file, Cache& cache, std::chrono::milliseconds busyWait) {
    detail_.clear();
    newerSchema_ = false;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int code = sqlite3_open_v2(PlainName(file).c_str(), &db_, flags, nullptr);
    // SQLite quietly opens a write-protected file read-only.
    if (code == SQLITE_OK && sqlite3_db_readonly(db_, "main") == 1) {
        detail_ = "the file is read-only";
        code = SQLITE_READONLY;
    }
    if (code == SQLITE_OK) code = Configure(busyWait);
    if (code == SQLITE_OK) code = Load(cache);
    if (code == SQLITE_OK) sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return code;
}

// A file we may read but not write still gives the run its values. In a read-only folder a
// WAL file cannot get its shared-memory index, so the last try reads the main file alone.
// writable_schema lets the read go past schema entries this SQLite cannot parse.
bool Database::LoadReadOnly(const fs::path& file, Cache& cache) {
    int code = sqlite3_open_v2(PlainName(file).c_str(), &db_, SQLITE_OPEN_READONLY, nullptr);
    if (code == SQLITE_OK) code = LoadPastUnknownSchema(cache);
    Close();
    if (code == SQLITE_OK) return true;
    cache.clear();
    if (LoadPrivateCopy(file, cache)) return true;
    std::string uri = "file:" + EscapeForUri(PlainName(file)) + "?immutable=1";
    bool read = false;
    if (sqlite3_open_v2(uri.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        read = LoadPastUnknownSchema(cache) == SQLITE_OK;
        if (!read) cache.clear();
    }
    Close();
    return read;
}

// The main file alone would miss what its log holds: a copy of both in a writable folder lets
// SQLite apply the log, and is removed once read.
bool Database::LoadPrivateCopy(const fs::path& file, Cache& cache) {
    std::error_code error;
    const fs::path log = WithSuffix(file, "-wal");
    if (fs::file_size(log, error) == 0 || error) return false;
    const fs::path folder = fs::temp_directory_path(error) / fmt::format("twinflip-prefs-copy-{}", getpid());
    fs::create_directories(folder, error);
    const fs::path copy = folder / "prefs.db";
    bool read = !error && fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error) &&
                fs::copy_file(log, WithSuffix(copy, "-wal"), fs::copy_options::overwrite_existing, error);
    if (read && sqlite3_open_v2(copy.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        read = LoadPastUnknownSchema(cache) == SQLITE_OK;
    } else {
        read = false;
    }
    Close();
    if (!read) cache.clear();
    fs::remove_all(folder, error);
    return read;
}

// With errors in the schema ignored, the first statement still fails and the next one runs
// against the part of the schema that was understood.
int Database::LoadPastUnknownSchema(Cache& cache) {
    int code = Exec("PRAGMA writable_schema=ON");
    if (code == SQLITE_OK) code = Load(cache);
    if (code != SQLITE_OK) {
        cache.clear();
        code = Load(cache);
    }
    return code;
}

Outcome Database::Describe(int code) const {
    std::string why = !detail_.empty() ? detail_ : db_ ? LastError() : sqlite3_errstr(code);
    return {IsDamage(code) ? Fault::Broken : Fault::Unwritable, std::move(why)};
}

int Database::Exec(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

// Runs a pragma that answers with one text row.
int Database::QueryText(const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        answer = text ? text : "";
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

// Checked before anything is written, so a damaged file is moved aside as it was found.
int Database::Configure(std::chrono::milliseconds busyWait) {
    sqlite3_busy_timeout(db_, static_cast<int>(busyWait.count()));
    std::string answer;
    int code = QueryText("PRAGMA quick_check", answer);
    if (IsNewerSchema(code)) return ReportNewerSchema();
    if (code == SQLITE_OK && answer != "ok") {
        detail_ = "integrity check: " + answer;
        return SQLITE_CORRUPT;
    }
    if (code == SQLITE_OK && HasForeignTable()) {
        detail_ = "its prefs table has other columns";
        return SQLITE_NOTADB;
    }
    if (code == SQLITE_OK && HasTable()) code = ProbeWrite();
    // WAL makes a write one appended frame in the operating system's hands before the setter
    // returns, so it survives the game being killed; NORMAL leaves the fsync to checkpoints, so
    // dragging a volume slider (a write per step) never stalls a frame on the disk.
    // A file system without WAL support keeps the rollback journal, which is as durable.
    if (code == SQLITE_OK) code = QueryText("PRAGMA journal_mode=WAL", answer);
    if (code == SQLITE_OK) code = Exec("PRAGMA synchronous=NORMAL");
    if (code == SQLITE_OK) code = Exec(kSchema);
    if (code == SQLITE_OK && !upsert_) code = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (code == SQLITE_OK) code = sqlite3_prepare_v2(db_, kSelectOne, -1, &selectOne_, nullptr);
    // Something else named `prefs` (an index, a view) leaves the file no place for ours.
    if (code == SQLITE_ERROR) {
        detail_ = fmt::format("no room for the prefs table: {}", LastError());
        return SQLITE_NOTADB;
    }
    return code;
}

// A later version of the game may have added to the schema what this SQLite cannot run (a
// trigger or an index calling a newer function, a newer syntax): SQLite names such a schema
// malformed, but the file is sound.
bool Database::IsNewerSchema(int code) const {
    if (code == SQLITE_ERROR) return true;
    return (code & 0xff) == SQLITE_CORRUPT && std::string_view(LastError()).starts_with("malformed database schema");
}

int Database::ReportNewerSchema() {
    detail_ = fmt::format("it holds parts this version cannot use ({}), so it is read and left as it is", LastError());
    newerSchema_ = true;
    return SQLITE_READONLY;
}

// Our table under a newer schema: a write made and taken back shows whether this version can
// still write it, before anything in the file changes.
int Database::ProbeWrite() {
    int code = sqlite3_prepare_v2(db_, kUpsert, -1, &upsert_, nullptr);
    if (code == SQLITE_OK) code = Exec("SAVEPOINT probe");
    if (code != SQLITE_OK) return IsNewerSchema(code) ? ReportNewerSchema() : code;
    const bool written = Write(kProbeKey, Value{0});
    const int failure = sqlite3_errcode(db_);
    const std::string why = LastError();
    Exec("ROLLBACK TO probe");
    Exec("RELEASE probe");
    if (written) return SQLITE_OK;
    // Another copy holding the lock says nothing about the schema.
    if ((failure & 0xff) == SQLITE_BUSY || (failure & 0xff) == SQLITE_LOCKED) return SQLITE_OK;
    detail_ = fmt::format("it holds parts this version cannot use ({}), so it is read and left as it is", why);
    newerSchema_ = true;
    return SQLITE_READONLY;
}

bool Database::HasTable() {
    return sqlite3_table_column_metadata(db_, "main", "prefs", nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr) == SQLITE_OK;
}

// A sound database whose `prefs` table was made by something else is not ours to write into.
bool Database::HasForeignTable() {
    auto lacks = [this](const char* column) {
        return sqlite3_table_column_metadata(db_, "main", "prefs", column, nullptr, nullptr, nullptr, nullptr,
                                             nullptr) != SQLITE_OK;
    };
    if (lacks(nullptr)) return false;
    for (const char* column : {"key", "kind", "ivalue", "fvalue", "svalue"}) {
        if (lacks(column)) return true;
    }
    return false;
}

Value ReadRow(sqlite3_stmt* statement, int kind) {
    if (kind == 0) return sqlite3_column_int(statement, 2);
    if (kind == 1) {
        // SQLite stores a NaN as NULL; that is the only way a float row gets one.
        if (sqlite3_column_type(statement, 3) == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
        return static_cast<float>(sqlite3_column_double(statement, 3));
    }
    auto text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 4));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(statement, 4)));
}

int Database::Load(Cache& cache) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db_, kSelectAll, -1, &statement, nullptr);
    while (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        int kind = sqlite3_column_int(statement, 1);
        auto key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        // A kind this build does not know (a later version wrote it) is left alone.
        if (key != nullptr && kind >= 0 && kind < static_cast<int>(std::variant_size_v<Value>)) {
            std::string name(key, static_cast<size_t>(sqlite3_column_bytes(statement, 0)));
            cache.insert_or_assign(std::move(name), ReadRow(statement, kind));
        }
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

int Database::BindValue(const Value& value) {
    if (auto number = std::get_if<int>(&value)) return sqlite3_bind_int(upsert_, 3, *number);
    if (auto real = std::get_if<float>(&value)) return sqlite3_bind_double(upsert_, 4, *real);
    const std::string& text = std::get<std::string>(value);
    return sqlite3_bind_text64(upsert_, 5, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

bool Database::Write(std::string_view key, const Value& value) {
    if (upsert_ == nullptr) return false;
    // An empty view may carry no pointer, which SQLite would bind as NULL rather than "".
    const char* name = key.data() ? key.data() : "";
    int code = sqlite3_bind_text64(upsert_, 1, name, key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code == SQLITE_OK) code = sqlite3_bind_int(upsert_, 2, static_cast<int>(value.index()));
    if (code == SQLITE_OK) code = BindValue(value);
    if (code == SQLITE_OK) code = sqlite3_step(upsert_);
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return code == SQLITE_DONE;
}

int Database::ReadStored(std::string_view key, std::optional<Value>& stored) {
    const char* name = key.data() ? key.data() : "";
    int code = sqlite3_bind_text64(selectOne_, 1, name, key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (code == SQLITE_OK) code = sqlite3_step(selectOne_);
    if (code == SQLITE_ROW) {
        int kind = sqlite3_column_int(selectOne_, 1);
        if (kind >= 0 && kind < static_cast<int>(std::variant_size_v<Value>)) stored = ReadRow(selectOne_, kind);
        code = SQLITE_DONE;
    }
    sqlite3_reset(selectOne_);
    sqlite3_clear_bindings(selectOne_);
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

// IMMEDIATE takes the write lock before the read, so no other copy can write between the two.
bool Database::Merge(std::string_view key, const std::function<Value(std::optional<Value>)>& merge,
                     Value& merged) {
    if (upsert_ == nullptr || selectOne_ == nullptr || Exec("BEGIN IMMEDIATE") != SQLITE_OK) return false;
    std::optional<Value> stored;
    bool written = ReadStored(key, stored) == SQLITE_OK;
    if (written) {
        merged = merge(stored);
        // A merge that leaves the value as kept writes nothing.
        written = merged == stored || Write(key, merged);
    }
    if (written && Exec("COMMIT") == SQLITE_OK) return true;
    Exec("ROLLBACK");
    return false;
}

void Database::Checkpoint() {
    // Another copy of the game reading the log can stop this; every write is durable anyway.
    sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void Database::Close() {
    sqlite3_finalize(upsert_);
    upsert_ = nullptr;
    sqlite3_finalize(selectOne_);
    selectOne_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

// Reads come from the cache; a write lands there first so the run keeps it whatever the disk says.
class Store final : public PreferenceStore {
public:
    Store(Cache cache, std::unique_ptr<Database> database, fs::path file)
        : cache_(std::move(cache)), database_(std::move(database)), file_(std::move(file)) {}
    ~Store() override { WritePending(); }

    int GetInt(std::string_view key, int defaultValue) const override {
        const int* value = Find<int>(key);
        return value ? *value : defaultValue;
    }
    float GetFloat(std::string_view key, float defaultValue) const override {
        const float* value = Find<float>(key);
        return value ? *value : defaultValue;
    }
    std::string GetString(std::string_view key, std::string_view defaultValue) const override {
        const std::string* value = Find<std::string>(key);
        return value ? *value : std::string(defaultValue);
    }
    bool HasKey(std::string_view key) const override { return cache_.find(key) != cache_.end(); }

    bool SetInt(std::string_view key, int value) override { return Put(key, value); }
    bool SetFloat(std::string_view key, float value) override { return Put(key, value); }
    bool SetString(std::string_view key, std::string_view value) override {
        return Put(key, std::string(value));
    }

    bool MergeInt(std::string_view key, const IntMerge& merge, std::optional<int>* mergedFrom) override {
        return MergeAs<int>(key, merge, mergedFrom);
    }
    bool MergeString(std::string_view key, const StringMerge& merge) override {
        return MergeAs<std::string>(key, merge, nullptr);
    }

    void Save() override {
        WritePending();
        if (database_) database_->Checkpoint();
    }
    bool IsPersistent() const override { return database_ != nullptr; }

private:
    template <typename T>
    const T* Find(std::string_view key) const {
        auto entry = cache_.find(key);
        return entry == cache_.end() ? nullptr : std::get_if<T>(&entry->second);
    }

    // Without the file (a memory store, or the merge failed) the run's own value is merged.
    template <typename T, typename Merge>
    bool MergeAs(std::string_view key, const Merge& merge, std::optional<T>* mergedFrom) {
        auto typed = [&merge, mergedFrom](std::optional<Value> stored) -> Value {
            const T* value = stored ? std::get_if<T>(&*stored) : nullptr;
            if (mergedFrom) *mergedFrom = value ? std::optional<T>(*value) : std::nullopt;
            return merge(value ? std::optional<T>(*value) : std::nullopt);
        };
        Value merged;
        if (!database_ || !database_->Merge(key, typed, merged)) {
            std::optional<Value> current;
            if (const T* held = Find<T>(key)) current = *held;
            return Put(key, typed(std::move(current)));
        }
        cache_.insert_or_assign(std::string(key), std::move(merged));
        unsaved_.erase(std::string(key));
        return true;
    }

    bool Put(std::string_view key, Value value) {
        auto entry = cache_.find(key);
        if (entry == cache_.end()) entry = cache_.emplace(std::string(key), Value{}).first;
        entry->second = std::move(value);
        if (!database_ || database_->Write(key, entry->second)) {
            unsaved_.erase(entry->first);
            return true;
        }
        unsaved_.insert(entry->first);
        ReportWriteFailure(key);
        return false;
    }

    // Values whose write failed get another chance when the game saves (suspend, quit).
    void WritePending() {
        for (auto key = unsaved_.begin(); database_ && key != unsaved_.end();) {
            auto entry = cache_.find(*key);
            bool written = entry == cache_.end() || database_->Write(*key, entry->second);
            key = written ? unsaved_.erase(key) : std::next(key);
        }
    }

    // Once per run: a full disk would otherwise repeat the same line at every slider step.
    void ReportWriteFailure(std::string_view key) {
        if (writeFailureReported_) return;
        writeFailureReported_ = true;
        Log::Error(fmt::format("Could not save preference \"{}\" to {} ({}); changes that fail to save "
                               "last only until the game quits",
                               key, file_.string(), database_->LastError()));
    }

    Cache cache_;
    std::unique_ptr<Database> database_;  // null for a store that lives in memory
    fs::path file_;
    std::set<std::string, std::less<>> unsaved_;  // keys held in the cache but not on disk
    bool writeFailureReported_ = false;
};

std::unique_ptr<PreferenceStore> FallBackToMemory(const fs::path& file, std::string_view why, Cache cache) {
    std::string where = file.empty() ? std::string() : " in " + file.string();
    Log::Error(
        fmt::format("Cannot keep preferences{} ({}); changes last only until the game quits", where, why));
    return std::make_unique<Store>(std::move(cache), nullptr, file);
}

bool CreateParentFolder(const fs::path& file, std::string& why) {
    fs::path folder = file.parent_path();
    if (folder.empty()) return true;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) why = fmt::format("cannot create folder {}: {}", folder.string(), error.message());
    return !error;
}

bool Exists(const fs::path& path) {
    std::error_code error;
    return fs::symlink_status(path, error).type() != fs::file_type::not_found;
}

constexpr const char* kJournalSuffixes[] = {"-wal", "-journal"};

// "<name>.broken-<n>" with the lowest n that overwrites no earlier copy or its journals.
fs::path FreeAsideName(const fs::path& file) {
    for (int n = 1; n < 10000; ++n) {
        fs::path aside = WithSuffix(file, fmt::format(".broken-{}", n));
        bool taken = Exists(aside);
        for (const char* suffix : kJournalSuffixes) taken = taken || Exists(WithSuffix(aside, suffix));
        if (!taken) return aside;
    }
    return {};
}

// A journal left beside the fresh file would be replayed into it, so it must go one way or the other.
bool MoveJournal(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error && Exists(from)) fs::remove(from, error);
    return !Exists(from);
}

bool MoveAside(const fs::path& file, fs::path& aside, std::string& why) {
    aside = FreeAsideName(file);
    std::error_code error = std::make_error_code(std::errc::file_exists);
    if (!aside.empty()) fs::rename(file, aside, error);
    if (error) {
        why = fmt::format("could not move it aside: {}", error.message());
        return false;
    }
    for (const char* suffix : kJournalSuffixes) {
        if (MoveJournal(WithSuffix(file, suffix), WithSuffix(aside, suffix))) continue;
        why = fmt::format("moved it to {} but not its journal {}", aside.string(), suffix);
        return false;
    }
    // The shared-memory index is rebuilt from the log, so it is not worth keeping.
    fs::remove(WithSuffix(file, "-shm"), error);
    return true;
}

Outcome ReplaceBroken(const fs::path& file, Database& database, Cache& cache, const std::string& damage) {
    fs::path aside;
    std::string why;
    if (!MoveAside(file, aside, why)) return {Fault::Unwritable, fmt::format("damaged: {}; {}", damage, why)};
    Log::Error(fmt::format("Preferences file {} is damaged ({}); moved it to {} and started afresh",
                           file.string(), damage, aside.string()));
    Outcome outcome = database.Open(file, cache);
    if (outcome.fault == Fault::Broken) outcome.fault = Fault::Unwritable;
    return outcome;
}

// The store and its companions; reading a FIFO or a device would wait for ever.
bool AreRegularFilesOrAbsent(const fs::path& file, std::string& why) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        const fs::path path = WithSuffix(file, suffix);
        std::error_code error;
        const fs::file_status status = fs::status(path, error);
        if (!fs::exists(status) || fs::is_regular_file(status)) continue;
        why = fmt::format("{} is not a regular file", path.string());
        return false;
    }
    return true;
}

std::unique_ptr<PreferenceStore> OpenOrFallBack(const fs::path& file) {
    std::string why;
    if (file.empty()) return FallBackToMemory(file, "no file name given", {});
    if (!CreateParentFolder(file, why)) return FallBackToMemory(file, why, {});
    if (!AreRegularFilesOrAbsent(file, why)) return FallBackToMemory(file, why, {});
    auto database = std::make_unique<Database>();
    Cache cache;
    Outcome outcome = database->Open(file, cache);
    if (outcome.fault == Fault::Broken) outcome = ReplaceBroken(file, *database, cache, outcome.why);
    if (outcome.fault != Fault::None) return FallBackToMemory(file, outcome.why, std::move(cache));
    return std::make_unique<Store>(std::move(cache), std::move(database), file);
}

// XDG ignores relative values, and so do we: they would depend on the working folder.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    fs::path path(value);
    return path.is_absolute() ? path : fs::path{};
}

fs::path HomeFolder() {
    fs::path home = AbsoluteFromEnvironment("HOME");
    if (!home.empty()) return home;
    // Started without HOME (by a service manager, say): the account database still knows it.
    const passwd* account = getpwuid(getuid());
    if (account != nullptr && account->pw_dir != nullptr && account->pw_dir[0] == '/') return account->pw_dir;
    return {};
}

}  // namespace

// A store without a file of its own has nothing newer to read than its own values.
bool PreferenceStore::MergeInt(std::string_view key, const IntMerge& merge, std::optional<int>* mergedFrom) {
    const std::optional<int> stored = HasKey(key) ? std::optional<int>(GetInt(key)) : std::nullopt;
    if (mergedFrom) *mergedFrom = stored;
    const int merged = merge(stored);
    return merged == stored || SetInt(key, merged);
}

bool PreferenceStore::MergeString(std::string_view key, const StringMerge& merge) {
    const std::optional<std::string> stored = HasKey(key) ? std::optional<std::string>(GetString(key)) : std::nullopt;
    std::string merged = merge(stored);
    return merged == stored || SetString(key, merged);
}

std::unique_ptr<PreferenceStore> PreferenceStore::Open(const fs::path& file) {
    try {
        return OpenOrFallBack(file);
    } catch (const std::exception& error) {
        return FallBackToMemory(file, error.what(), {});
    }
}

std::optional<std::map<std::string, PreferenceValue, std::less<>>> ReadStoreFile(const fs::path& file,
                                                                                 std::string& why) {
    try {
        if (!AreRegularFilesOrAbsent(file, why)) return std::nullopt;
        if (!Exists(file)) {
            why = "there is no such file";
            return std::nullopt;
        }
        Database database;
        Cache cache;
        const Outcome outcome = database.Open(file, cache);
        if (outcome.fault == Fault::None || (outcome.fault == Fault::Unwritable && !cache.empty())) return cache;
        why = outcome.why;
    } catch (const std::exception& error) {
        why = error.what();
    }
    return std::nullopt;
}

std::unique_ptr<PreferenceStore> PreferenceStore::InMemory() {
    return std::make_unique<Store>(Cache{}, nullptr, fs::path{});
}

fs::path DefaultPreferencePath() {
    fs::path data = AbsoluteFromEnvironment("XDG_DATA_HOME");
    if (data.empty()) {
        fs::path home = HomeFolder();
        if (!home.empty()) data = home / ".local" / "share";
    }
    // No home at all: the working folder, under a name that says whose file it is.
    if (data.empty()) return "twinflip-prefs.db";
    return data / "twinflip" / "prefs.db";
}

fs::path DefaultCacheFolder() {
    fs::path cache = AbsoluteFromEnvironment("XDG_CACHE_HOME");
    if (cache.empty()) {
        fs::path home = HomeFolder();
        if (home.empty()) return {};
        cache = home / ".cache";
    }
    return cache / "twinflip";
}

}  // namespace tf
