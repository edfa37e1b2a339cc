#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/preference_store.h"

namespace tf {

// A preference store in a map, for tests that must not depend on the SQLite store.
// `failWrites` makes every setter report failure and change nothing, like a full disk; `writes`
// counts the values written.
class FakePreferenceStore : public PreferenceStore {
public:
    using Value = std::variant<int, float, std::string>;

    int GetInt(std::string_view key, int defaultValue = 0) const override { return Get(key, defaultValue); }
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override {
        return Get(key, defaultValue);
    }
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override {
        return Get(key, std::string(defaultValue));
    }
    bool HasKey(std::string_view key) const override { return values.contains(std::string(key)); }

    bool SetInt(std::string_view key, int value) override { return Set(key, value); }
    bool SetFloat(std::string_view key, float value) override { return Set(key, value); }
    bool SetString(std::string_view key, std::string_view value) override {
        return Set(key, std::string(value));
    }

    // Writes nothing; the count lets a test check that a save was requested.
    void Save() override { ++saveCount; }
    bool IsPersistent() const override { return false; }

    std::map<std::string, Value, std::less<>> values;
    bool failWrites = false;
    int saveCount = 0;
    int writes = 0;

private:
    template <typename T>
    T Get(std::string_view key, T defaultValue) const {
        const auto found = values.find(key);
        // Types are not converted: after SetInt("a", 1), GetFloat("a", 0.5f) returns 0.5.
        if (found == values.end() || !std::holds_alternative<T>(found->second)) return defaultValue;
        return std::get<T>(found->second);
    }

    bool Set(std::string_view key, Value value) {
        if (failWrites) return false;
        values.insert_or_assign(std::string(key), std::move(value));
        ++writes;
        return true;
    }
};

}  // namespace tf
