/*
 * Loads the sounds and pictures that game.json lists by name into maps for later lookup. One
 * template walks both objects, and the loader passed in decides what each entry becomes.
 */
#include <fmt/format.h>

#include "data/content_loader.h"

namespace tf {
namespace fs = std::filesystem;
namespace {

// Reads one "name": "path" object of game.json; the paths start at the content folder.
template <class Asset, class LoadOne>
void LoadNamedFiles(ContentLoad& load, ObjectReader& gameReader, std::string_view field,
                    std::map<std::string, const Asset*, std::less<>>& byName, LoadOne loadOne) {
    // The field is optional; without it the map stays as it was.
    const nlohmann::json* files = gameReader.Get(field, false);
    if (files == nullptr) return;
    ObjectReader reader(*files, std::string(field), gameReader.Report());
    if (!reader.IsObject()) return;
    for (const auto& [name, value] : files->items()) {
        // An asset that fails to load is left out, so the map holds no null pointers.
        if (const Asset* asset = loadOne(load, load.folder.Root(), reader, name)) byName.emplace(name, asset);
    }
}

}  // namespace

void LoadInterfaceAssets(ContentLoad& load, ObjectReader& gameReader) {
    LoadNamedFiles(load, gameReader, "sounds", load.content.soundsByName, LoadSound);
    LoadNamedFiles(load, gameReader, "pictures", load.content.picturesByName, LoadSprite);
}

}  // namespace tf
