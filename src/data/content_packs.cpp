/*
 * Loads the card packs under packs/ into the content, with the pictures and sounds they name.
 * LoadPacks goes through the pack folders in sorted order and turns each pack.json into a pack
 * record and its cards; a fault becomes an error line and reading goes on. LoadSprite and
 * LoadSound resolve a path, read the file's header, add its size to a total for the whole content
 * and keep one stored record per file. The string tables must be loaded first, because name and
 * description references are looked up in them at once.
 */
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "data/content_loader.h"
#include "platform/text.h"

namespace tf {
namespace fs = std::filesystem;

// Each failure gives a single error: a field that cannot be read is reported by the reader itself,
// so that case returns without adding a line.
std::optional<NamedFile> ReadFilePath(ContentLoad& load, const fs::path& dir, ObjectReader& reader,
                                      std::string_view key) {
    const std::optional<std::string> text = reader.String(key);
    if (!text) return std::nullopt;
    std::string why;
    const std::optional<fs::path> file = load.folder.Resolve(dir, *text, &why);
    // The error_code overloads return false on a file system failure instead of throwing, so it
    // ends as an error line.
    std::error_code ec;
    if (!file) {
        reader.Error(key, why);
    } else if (!fs::exists(*file, ec)) {
        reader.Error(key, fmt::format("file {} not found", Quote(*text)));
    } else if (!fs::is_regular_file(*file, ec)) {
        reader.Error(key, fmt::format("{} is not a regular file", Quote(*text)));
    } else {
        return NamedFile{*text, *file};
    }
    return std::nullopt;
}

const Sprite* LoadSprite(ContentLoad& load, const fs::path& dir, ObjectReader& reader, std::string_view key) {
    const std::optional<NamedFile> named = ReadFilePath(load, dir, reader, key);
    if (!named) return nullptr;
    // A known file returns before the total is touched, so a picture shared by several cards
    // counts once. The key is the resolved path, so different spellings that resolve alike share a
    // record.
    if (auto it = load.spriteByFile.find(named->file); it != load.spriteByFile.end()) return it->second;
    Sprite sprite{load.folder.Relative(named->file), named->file};
    std::string why;
    if (!ReadSpriteHeader(sprite, &why)) {
        reader.Error(key, fmt::format("file {}: {}", Quote(named->text), why));
        return nullptr;
    }
    // Widening before the multiplication keeps large dimensions from overflowing. The limit is 32
    // << 20 = 33554432 pixels: eight pictures of 2048 x 2048 fill it exactly and pass, a ninth is
    // refused. A refused picture stays in the total, so new pictures after it are refused too.
    load.picturePixels += std::int64_t{sprite.width} * sprite.height;
    if (load.picturePixels > kMaxContentPixels) {
        reader.Error(key, fmt::format("file {}: the pictures so far decode to {} pixels, more than the {} "
                                      "the whole content may have", Quote(named->text), load.picturePixels,
                                      kMaxContentPixels));
        return nullptr;
    }
    // The map, the cards and the sprite tables keep this address, so the container must not move
    // its elements as it grows.
    const Sprite* stored = &load.content.sprites.emplace_back(std::move(sprite));
    load.spriteByFile.emplace(named->file, stored);
    return stored;
}

namespace {

bool IsSoundFile(const fs::path& file) {
    std::string ext = file.extension().string();
    // tolower is undefined for negative values other than EOF, which a plain char outside ASCII
    // can be, hence the unsigned char. "Ding.OGG" passes.
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".wav" || ext == ".ogg";
}

}  // namespace

const AudioClip* LoadSound(ContentLoad& load, const fs::path& dir, ObjectReader& reader, std::string_view key) {
    const std::optional<NamedFile> named = ReadFilePath(load, dir, reader, key);
    if (!named) return nullptr;
    if (auto it = load.clipByFile.find(named->file); it != load.clipByFile.end()) return it->second;
    AudioClip clip{load.folder.Relative(named->file), named->file};
    std::string why;
    // A wrong extension fills `why` first, and the || below then skips the header read, so this
    // reason is the one reported.
    if (!IsSoundFile(named->file)) why = "not a .wav or .ogg sound";
    if (!why.empty() || !ReadAudioClipHeader(clip, &why)) {
        reader.Error(key, fmt::format("file {}: {}", Quote(named->text), why));
        return nullptr;
    }
    // Counted like pixels: only for newly read files, with a total of exactly 64 << 20 = 67108864
    // samples still accepted.
    load.soundSamples += clip.samples;
    if (load.soundSamples > kMaxContentSamples) {
        reader.Error(key, fmt::format("file {}: the sounds so far decode to {} samples, more than the {} "
                                      "the whole content may have", Quote(named->text), load.soundSamples,
                                      kMaxContentSamples));
        return nullptr;
    }
    const AudioClip* stored = &load.content.clips.emplace_back(std::move(clip));
    load.clipByFile.emplace(named->file, stored);
    return stored;
}

namespace {

// One pack being read: its report, its record and the folder its paths start from.
struct PackLoad {
    ContentLoad& load;
    FileReport& report;
    CardCollection& pack;
    fs::path dir;
    // Zero until LoadCards sets it, which must happen before the first LoadCard because
    // CheckAssetIndex compares against it.
    std::size_t cardCount = 0;
};

const AudioClip* LoadClip(PackLoad& pack, ObjectReader& reader, std::string_view key) {
    return LoadSound(pack.load, pack.dir, reader, key);
}

// "table/entry", split at the first slash; both parts are needed.
std::optional<LocalizedString> ParseReference(std::string_view text) {
    // "cards/king/red" gives table "cards" and entry "king/red"; "cards", "/king" and "cards/"
    // give nothing.
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 == text.size()) return std::nullopt;
    return LocalizedString{std::string(text.substr(0, slash)), std::string(text.substr(slash + 1))};
}

// A malformed reference returns empty, but a well-formed one is returned even when its table or
// entry is not found; the error is the only sign of that.
LocalizedString ReadReference(PackLoad& pack, ObjectReader& reader, std::string_view key, bool required) {
    const std::optional<std::string> text = reader.String(key, required);
    if (!text) return {};
    const std::optional<LocalizedString> ref = ParseReference(*text);
    if (!ref) {
        reader.Error(key, fmt::format("{} is not a \"table/entry\" string reference", Quote(*text)));
        return {};
    }
    const StringTable* table = pack.load.content.localization.FindTable(ref->table);
    if (pack.load.brokenTables.contains(ref->table)) {
        // Its file's own error says what to fix.
    } else if (table == nullptr) {
        reader.Error(key, fmt::format("string {} not found: no string table {}", Quote(*text), Quote(ref->table)));
    } else if (!table->entries.contains(ref->entry)) {
        reader.Error(key, fmt::format("string {} not found: table {} has no entry {}", Quote(*text),
                                      Quote(ref->table), Quote(ref->entry)));
    }
    return *ref;
}

// Every number in the asset name is an index the match setup will draw: each must be a card of this pack.
void CheckAssetIndex(PackLoad& pack, ObjectReader& reader, const CardData& card) {
    // LoadCard must set the id before this check, or the messages could not name the card.
    const std::string who = card.identification.empty() ? "card" : "card " + Quote(card.identification);
    const std::string name = Quote(card.assetName);
    // The same split and parse the match setup uses, so what passes here is what it draws.
    std::vector<std::string> runs = SplitNonDigits(card.assetName);
    std::erase(runs, std::string());
    if (runs.empty()) reader.Error("asset", fmt::format("{}: asset name {} carries no index digits", who, name));
    // Indexes count from 0: in a pack of 5 cards, the digit runs 3 and 7 pass for 3 and give an
    // error for 7. The pack has at least the card being read, so cardCount - 1 in the message
    // cannot wrap.
    for (const std::string& digits : runs) {
        const std::optional<std::int32_t> parsed = ParseInt32(digits);
        const std::int32_t index = parsed.value_or(0);
        if (!parsed) {
            reader.Error("asset", fmt::format("{}: number {} in asset name {} does not fit a 32-bit integer",
                                              who, digits, name));
        } else if (static_cast<std::size_t>(index) >= pack.cardCount) {
            reader.Error("asset", fmt::format("{}: index {} in asset name {} is not a card of this pack "
                                              "(its {} cards are 0..{})",
                                              who, index, name, pack.cardCount, pack.cardCount - 1));
        }
    }
}

void LoadCard(PackLoad& pack, const nlohmann::json& value, std::size_t index) {
    // The record is added before any check, so cardDatas[i] matches cards[i] of the JSON even for
    // a broken card, and CheckUniqueIds can name cards by position.
    CardData& card = pack.load.content.cards.emplace_back();
    pack.pack.cardDatas.push_back(&card);
    ObjectReader reader(value, fmt::format("cards[{}]", index), pack.report);
    if (!reader.IsObject()) return;
    reader.RejectUnknown({"asset", "id", "picture", "name", "desc", "wordColorBg", "wordColorForce", "wordColor"});
    const std::optional<std::string> id = reader.String("id");
    if (id && id->empty()) reader.Error("id", "must not be empty");
    card.identification = id.value_or("");
    const std::optional<std::string> asset = reader.String("asset");
    card.assetName = asset.value_or("");
    if (asset) CheckAssetIndex(pack, reader, card);
    card.sprite = LoadSprite(pack.load, pack.dir, reader, "picture");
    card.localIdentification = ReadReference(pack, reader, "name", true);
    card.localDesc = ReadReference(pack, reader, "desc", false);
    // A colour or flag that is absent or invalid keeps the value the card was created with. The
    // contrast check comes last because it needs these final colours.
    card.wordColorBg = reader.ColorValue("wordColorBg", false).value_or(card.wordColorBg);
    card.wordColorForce = reader.Bool("wordColorForce", false).value_or(card.wordColorForce);
    card.wordColor = reader.ColorValue("wordColor", false).value_or(card.wordColor);
    CheckWordContrast(reader, card);
}

// Two cards of a pack with one id would pair although their pictures differ.
void CheckUniqueIds(PackLoad& pack) {
    std::map<std::string_view, std::size_t> firstIndex;
    for (std::size_t i = 0; i < pack.pack.cardDatas.size(); ++i) {
        const std::string& id = pack.pack.cardDatas[i]->identification;
        // Missing and empty ids were reported when the card was read; without this skip they would
        // also count as duplicates of each other.
        if (id.empty()) continue;
        // emplace keeps the first entry, so an id used by cards 0, 2 and 5 gives errors for 2 and
        // 5, both naming cards[0].
        const auto [it, added] = firstIndex.emplace(id, i);
        if (added) continue;
        pack.report.FieldError(fmt::format("cards[{}].id", i),
                               fmt::format("card id {} is already used by cards[{}]; ids must be unique "
                                           "within a pack", Quote(id), it->second));
    }
}

void LoadCards(PackLoad& pack, ObjectReader& reader) {
    const nlohmann::json* cards = reader.Array("cards");
    if (cards == nullptr) return;
    if (cards->empty()) reader.Error("cards", "a pack needs at least one card");
    pack.cardCount = cards->size();
    for (std::size_t i = 0; i < cards->size(); ++i) LoadCard(pack, (*cards)[i], i);
    CheckUniqueIds(pack);
}

void LoadPack(ContentLoad& load, const std::string& folderName) {
    const fs::path dir = load.folder.Root() / "packs" / folderName;
    FileReport report(load.folder.Relative(dir / "pack.json"), load.errors);
    // A broken pack is still registered so that levels naming it report nothing more.
    CardCollection& record = load.content.packs.emplace_back();
    record.assetName = folderName;
    // The map keeps the record's address, so adding later packs must not move it.
    load.content.packsByName.emplace(folderName, &record);
    const std::optional<nlohmann::json> json = load.folder.ReadJson(dir / "pack.json", report);
    if (!json) return;
    ObjectReader reader(*json, "", report);
    reader.RejectUnknown({"name", "destroySound", "cards"});
    PackLoad pack{load, report, record, dir};
    record.localIdentification = ReadReference(pack, reader, "name", true);
    record.destroyClip = LoadClip(pack, reader, "destroySound");
    LoadCards(pack, reader);
}

// Sub-folders of packs/, sorted so that the load order does not depend on the file system.
std::vector<std::string> PackFolders(const fs::path& packsDir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(packsDir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with('.') && it->is_directory(ec)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

void LoadPacks(ContentLoad& load) {
    const fs::path packsDir = load.folder.Root() / "packs";
    FileReport report("packs", load.errors);
    std::error_code ec;
    if (!fs::is_directory(packsDir, ec)) {
        report.FileError("folder not found");
        return;
    }
    const std::vector<std::string> names = PackFolders(packsDir);
    if (names.empty()) report.FileError("no pack folders");
    for (const std::string& name : names) LoadPack(load, name);
}

}  // namespace tf
