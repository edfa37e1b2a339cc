/*
 * Loads the sprite tables, the *.sprites.json files in strings/, which give an entry one picture
 * per locale. LoadSpriteTables finds and sorts the files, LoadSpriteTable reads one, and LoadEntry
 * fills each entry through the same LoadSprite the cards use, so a picture named in both places is
 * stored and counted once. Finished tables are handed to the content's localization.
 */
#include <fmt/format.h>

#include <algorithm>
#include <array>

#include "data/content_loader.h"

namespace tf {
namespace fs = std::filesystem;
namespace {

constexpr std::string_view kSpriteTableSuffix = ".sprites.json";
// One picture per locale, named like the columns of a string table, in locale order.
constexpr std::array<std::string_view, 3> kLocaleNames = {"English", "French", "Spanish"};

bool IsSpriteTableFile(const fs::path& file) {
    const std::string name = file.filename().string();
    // The name must be longer than the suffix, so a file called just ".sprites.json" is no table.
    // TableName relies on this test: for a shorter name its subtraction would wrap around.
    return name.size() > kSpriteTableSuffix.size() && name.ends_with(kSpriteTableSuffix);
}

std::vector<fs::path> SpriteTableFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (IsSpriteTableFile(it->path())) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// "flags" for "flags.sprites.json".
std::string TableName(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.substr(0, name.size() - kSpriteTableSuffix.size());
}

void LoadEntry(ContentLoad& load, FileReport& report, const fs::path& dir, const std::string& key,
               const nlohmann::json& value, SpriteTable& table) {
    ObjectReader reader(value, key, report);
    if (!reader.IsObject()) return;
    reader.RejectUnknown({kLocaleNames[0], kLocaleNames[1], kLocaleNames[2]});
    std::vector<const Sprite*>& sprites = table.entries[key];
    // A picture that fails to load is kept as null, so the position in the list still equals the
    // locale: a bad French picture gives English, null, Spanish.
    for (std::string_view locale : kLocaleNames) sprites.push_back(LoadSprite(load, dir, reader, locale));
}

void LoadSpriteTable(ContentLoad& load, const fs::path& file) {
    FileReport report(load.folder.Relative(file), load.errors);
    const std::optional<nlohmann::json> json = load.folder.ReadJson(file, report);
    if (!json) return;
    const ObjectReader reader(*json, "", report);
    // Needed before the loop, because items() also walks an array, using "0", "1" and so on as
    // keys.
    if (!reader.IsObject()) return;
    if (json->empty()) report.FileError("list at least one picture entry");
    SpriteTable table{TableName(file), {}};
    for (const auto& [key, value] : json->items()) {
        if (key.empty()) {
            report.FileError("an entry has an empty name");
        } else {
            LoadEntry(load, report, file.parent_path(), key, value, table);
        }
    }
    // A table with faulty entries is still added, with whatever could be read.
    load.content.localization.AddSpriteTable(std::move(table));
}

}  // namespace

void LoadSpriteTables(ContentLoad& load) {
    // A missing strings/ folder is reported by the string tables.
    for (const fs::path& file : SpriteTableFiles(load.folder.Root() / "strings")) LoadSpriteTable(load, file);
}

}  // namespace tf
