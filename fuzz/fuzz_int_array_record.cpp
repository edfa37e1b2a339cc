// The stored text of an integer-array preference ("LevelStars"), through the record's reader.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "data/int_array_record.h"
#include "fuzz_check.h"
#include "platform/log.h"
#include "platform/preference_store.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = (tf::Log::SetEcho(false), true);
    (void)quiet;
    tf::Log::Clear();
    const std::unique_ptr<tf::PreferenceStore> store = tf::PreferenceStore::InMemory();
    store->SetString("LevelStars", std::string_view(reinterpret_cast<const char*>(data), size));
    const std::vector<std::int32_t> values = tf::GetIntArray(*store, "LevelStars", 0, 1000);
    // A damaged record reads as empty with one log line; a sound one logs nothing.
    FUZZ_CHECK(tf::Log::Errors().size() <= 1);
    FUZZ_CHECK(tf::Log::Errors().empty() || values.empty());
    if (values.empty()) return 0;
    // Whatever was read writes back to a record that reads the same.
    FUZZ_CHECK(tf::SetIntArray(*store, "Copy", values));
    FUZZ_CHECK(tf::GetIntArray(*store, "Copy", 0, 1000) == values);
    return 0;
}
