#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tf {

// A stored value; the index is the kind a store records beside it (0 int, 1 float, 2 text).
using PreferenceValue = std::variant<int, float, std::string>;

// Integer, float and text values by key, kept per installation in one SQLite file.
// Every write is its own transaction: once a setter returns true, the value survives the
// process being killed. A damaged file is moved aside and an unwritable location falls back
// to memory; both are reported once to the log and never stop the game.
class PreferenceStore {
public:
    // Opens (or creates) the store at `file`. Never fails: see the class comment.
    static std::unique_ptr<PreferenceStore> Open(const std::filesystem::path& file);
    // A store that lives only as long as the object (tests, and the fallback above).
    static std::unique_ptr<PreferenceStore> InMemory();

    virtual ~PreferenceStore() = default;

    // A key holding a value of another kind reads as absent. Keys are exact and case-sensitive.
    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual bool HasKey(std::string_view key) const = 0;

    // Each returns true once the value is durably written (or held, for a memory store). A key
    // written with another kind takes the new kind. On false the value is still held for the run.
    virtual bool SetInt(std::string_view key, int value) = 0;
    virtual bool SetFloat(std::string_view key, float value) = 0;
    virtual bool SetString(std::string_view key, std::string_view value) = 0;

    // Reads the key as the file holds it now, not as this run loaded it (another copy of the game
    // may have written it since), and writes what `merge` makes of it, both in one transaction;
    // a merge that leaves the key's value as it is writes nothing.
    // `merge` gets no value when the key is absent or of another kind. Afterwards the getters
    // give the merged value; false as for the setters. A store shared with other copies may
    // run `merge` again later, against what they kept: it must be pure and own what it uses.
    // `mergedFrom`, when given, gets the value the merge was measured against now.
    using IntMerge = std::function<int(std::optional<int> stored)>;
    using StringMerge = std::function<std::string(std::optional<std::string> stored)>;
    virtual bool MergeInt(std::string_view key, const IntMerge& merge, std::optional<int>* mergedFrom = nullptr);
    virtual bool MergeString(std::string_view key, const StringMerge& merge);

    // Writes are already durable; this retries any that failed and folds the write-ahead log
    // into the main file.
    virtual void Save() = 0;

    // False when the store runs in memory (asked for, or after a fault).
    virtual bool IsPersistent() const = 0;
};

// Every value of the store file at `file`, which may be changed on the way (open a copy);
// nothing when it cannot be read, with the reason in `why`.
std::optional<std::map<std::string, PreferenceValue, std::less<>>> ReadStoreFile(const std::filesystem::path& file,
                                                                                 std::string& why);

// `$XDG_DATA_HOME/twinflip/prefs.db` when that variable is an absolute path, else
// `~/.local/share/twinflip/prefs.db` (home from $HOME, else the account database), else
// `twinflip-prefs.db` in the working folder.
std::filesystem::path DefaultPreferencePath();

// `$XDG_CACHE_HOME/twinflip` when that variable is an absolute path, else `~/.cache/twinflip`;
// empty without a home: what is kept there can always be made again.
std::filesystem::path DefaultCacheFolder();

}  // namespace tf
