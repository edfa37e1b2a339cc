// A string table's CSV text, through the table reader.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_check.h"
#include "platform/string_table_csv.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<tf::StringTable> table = tf::ParseStringTableCsv("fuzz", text, &error);
    if (!table) {
        // One readable line that says where the fault is.
        FUZZ_CHECK(error.starts_with("line "));
        FUZZ_CHECK(error.find('\n') == std::string::npos);
        FUZZ_CHECK(tf::IsValidUtf8(error));
        return 0;
    }
    // Every entry the localization reads has a key and one well-formed text per locale.
    for (const auto& [key, texts] : table->entries) {
        FUZZ_CHECK(!key.empty());
        FUZZ_CHECK(texts.size() == 3);
        for (const std::string& text : texts) FUZZ_CHECK(tf::IsValidUtf8(text));
    }
    return 0;
}
