/*
 * Reads a content folder into a Content and hands it out only when nothing in it was wrong.
 * LoadContent runs LoadAll, whose loaders share one ContentLoad: each adds what it read to the
 * content and its complaints to a common error list, and most problems do not stop the rest, so
 * one run can report many. Their order matters, since playable packs and levels look up packs by
 * name. RunContentCheck loads the same way, adds slower checks of clips, pictures and card names,
 * and prints the result.
 */
#include "data/content.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <ostream>

#include "data/content_loader.h"
#include "platform/application.h"
#include "platform/string_table_csv.h"

namespace tf {
namespace fs = std::filesystem;
namespace {

// Enum names in value order, so a name's position is its value.
constexpr std::array<std::string_view, 5> kDifficultyNames = {"VeryEasy", "Easy", "Normal_Default", "Medium", "Hard"};
constexpr std::array<std::string_view, 2> kDisplayCardNames = {"Hide_Default", "Visible"};
constexpr std::array<std::string_view, 2> kPairModeNames = {"ImageToImage_Default", "ImageToText"};

std::vector<fs::path> CsvFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() == ".csv") files.push_back(it->path());
    }
    // Directory order is unspecified; sorting gives the same load order and the same order of
    // messages on every machine.
    std::sort(files.begin(), files.end());
    return files;
}

bool IsBlank(std::string_view text) {
    // True for an empty text as well as for one of only spaces, tabs or line ends.
    return text.find_first_not_of(" \t\n\r") == std::string_view::npos;
}

// A blank text would show an empty label in that language, so every locale needs one.
void CheckEveryLocaleHasText(const StringTable& table, FileReport& report) {
    for (const auto& [key, texts] : table.entries) {
        // Bounded by the column names too, since the message looks up the language by the same
        // index.
        for (std::size_t i = 0; i < texts.size() && i < kLocaleColumns.size(); ++i) {
            if (!IsBlank(texts[i])) continue;
            report.FileError(fmt::format("entry {}: {} text is empty", Quote(key), kLocaleColumns[i]));
        }
    }
}

void LoadStringTable(ContentLoad& load, const fs::path& file) {
    FileReport report(load.folder.Relative(file), load.errors);
    const std::optional<std::string> text = load.folder.ReadText(file, report);
    std::string why;
    std::optional<StringTable> table;
    if (text) table = ParseStringTableCsv(file.stem().string(), *text, &why);
    if (!table) {
        // ReadText was given the report for its own failures, so only the parser's reason is added
        // here.
        if (text) report.FileError(why);
        load.brokenTables.insert(file.stem().string());
        return;
    }
    if (table->entries.empty()) report.FileError("the table has no entries below its header");
    CheckEveryLocaleHasText(*table, report);
    // The name is copied before the table is moved away on the next line; the other way round it
    // would be read from a moved-from table.
    load.content.tableNames.push_back(table->name);
    load.content.localization.AddTable(std::move(*table));
}

// Adds one entry of the list to the playable packs, in list order. An entry that is not a string
// or names no loaded pack is reported and left out, and the entries after it are still read.
void ReadPlayablePack(ContentLoad& load, ObjectReader& reader, const nlohmann::json& value, std::size_t index) {
    const std::string field = fmt::format("playablePacks[{}]", index);
    if (!value.is_string()) {
        reader.Report().FieldError(field, "expected a pack folder name, found " + DescribeType(value));
        return;
    }
    const std::string name = value.get<std::string>();
    const CardCollection* pack = load.content.FindPack(name);
    if (pack == nullptr) {
        reader.Report().FieldError(field, fmt::format("pack {} not found in packs/", Quote(name)));
        return;
    }
    load.content.playableCardCollection.push_back(pack);
}

// Turns a name into its enum value by its position in `names`: "Medium" is at index 3 of
// kDifficultyNames and becomes the value 3. When the reader gives no value, the fallback stands.
// Reordering an enum without its name array would silently change what content means.
template <typename E>
E ReadEnum(ObjectReader& reader, std::string_view key, std::span<const std::string_view> names, E fallback) {
    return static_cast<E>(reader.Enum(key, names, false).value_or(fallback));
}

void LoadLevel(ContentLoad& load, FileReport& report, const nlohmann::json& value, std::size_t index) {
    // Added before anything is checked, so a malformed level still takes its place, and a key that
    // gives no value keeps the default from LevelData. The reference stays good because nothing
    // else is added to the levels while it is in use.
    LevelData& level = load.content.levels.emplace_back();
    ObjectReader reader(value, fmt::format("levels[{}]", index), report);
    if (!reader.IsObject()) return;
    // Without this a misspelt key would go unnoticed: "movelimit" would leave the limit at its
    // default of 4.
    reader.RejectUnknown({"moveLimit", "pack", "difficulty", "displayCardMode", "displayTimeAtBegin", "pairMode"});
    level.moveLimit = reader.Int("moveLimit", false).value_or(level.moveLimit);
    if (const std::optional<std::string> pack = reader.String("pack")) {
        level.cardCollection = load.content.FindPack(*pack);
        // The level keeps a null collection here, but the error stops LoadContent from handing out
        // the content.
        if (level.cardCollection == nullptr) reader.Error("pack", fmt::format("pack {} not found in packs/", Quote(*pack)));
    }
    level.difficulty = ReadEnum(reader, "difficulty", kDifficultyNames, level.difficulty);
    level.displayCardMode = ReadEnum(reader, "displayCardMode", kDisplayCardNames, level.displayCardMode);
    level.displayTimeAtBegin = reader.Float("displayTimeAtBegin", false).value_or(level.displayTimeAtBegin);
    // Written as "not within range" so that NaN, which fails both comparisons, is refused too.
    // Both ends are allowed: 10 passes and 10.5 does not.
    if (!(level.displayTimeAtBegin >= 0.0f && level.displayTimeAtBegin <= kMaxDisplayTimeAtBegin)) {
        reader.Error("displayTimeAtBegin", fmt::format("must be 0 to {} seconds", kMaxDisplayTimeAtBegin));
    }
    level.pairMode = ReadEnum(reader, "pairMode", kPairModeNames, level.pairMode);
}

void LoadAll(const fs::path& dir, Content& content, std::vector<std::string>& errors) {
    const std::optional<ContentFolder> folder = ContentFolder::Open(dir);
    // Without the folder every loader would fail in turn, so this one message stands for all of
    // them.
    if (!folder) {
        errors.push_back(fmt::format("{}: content folder not found", dir.generic_string()));
        return;
    }
    ContentLoad load{*folder, content, errors, {}, {}, {}};
    // Only noted here, whether or not the folder exists; RunContentCheck is where the clips are
    // checked.
    content.speechFolder = folder->Root() / "speech";
    // Tables first: packs check their string references against them; packs before what names them.
    LoadStringTables(load);
    LoadSpriteTables(load);
    LoadPacks(load);
    LoadGameValues(load);
    LoadLevels(load);
}

}  // namespace

// Null for a name no pack was loaded under; the callers above turn that into an error naming the
// field. It finds nothing until LoadPacks has run.
const CardCollection* Content::FindPack(std::string_view folder) const {
    const auto it = packsByName.find(folder);
    return it == packsByName.end() ? nullptr : it->second;
}

const AudioClip* Content::FindSound(std::string_view name) const {
    const auto it = soundsByName.find(name);
    return it == soundsByName.end() ? nullptr : it->second;
}

const Sprite* Content::FindPicture(std::string_view name) const {
    const auto it = picturesByName.find(name);
    return it == picturesByName.end() ? nullptr : it->second;
}

void LoadStringTables(ContentLoad& load) {
    const fs::path dir = load.folder.Root() / "strings";
    // Used for faults of the folder as a whole; each table reports under its own file name.
    FileReport report("strings", load.errors);
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        report.FileError("folder not found");
        return;
    }
    const std::vector<fs::path> files = CsvFiles(dir);
    if (files.empty()) report.FileError("no .csv string tables");
    for (const fs::path& file : files) LoadStringTable(load, file);
}

void LoadGameValues(ContentLoad& load) {
    FileReport report("game.json", load.errors);
    const std::optional<nlohmann::json> json = load.folder.ReadJson(load.folder.Root() / "game.json", report);
    if (!json) return;
    ObjectReader reader(*json, "", report);
    if (!reader.IsObject()) return;
    // The whole object is kept, including keys this function does not look at.
    load.content.gameValues = *json;
    // Held to the opener's own rule, so content can name no address the privacy button would refuse.
    if (const std::optional<std::string> url = reader.String("privacyURL", false); url && !IsWebAddress(*url)) {
        reader.Error("privacyURL", fmt::format("{} is not an http or https address the browser may open", Quote(*url)));
    }
    LoadInterfaceAssets(load, reader);
    const nlohmann::json* packs = reader.Array("playablePacks");
    if (packs == nullptr) return;
    // An empty list is an error of its own, as the loop below would pass over it without a word.
    if (packs->empty()) reader.Error("playablePacks", "list at least one pack");
    for (std::size_t i = 0; i < packs->size(); ++i) ReadPlayablePack(load, reader, (*packs)[i], i);
}

void LoadLevels(ContentLoad& load) {
    FileReport report("levels.json", load.errors);
    const std::optional<nlohmann::json> json = load.folder.ReadJson(load.folder.Root() / "levels.json", report);
    if (!json) return;
    ObjectReader reader(*json, "", report);
    reader.RejectUnknown({"levels"});
    const nlohmann::json* levels = reader.Array("levels");
    if (levels == nullptr) return;
    if (levels->empty()) reader.Error("levels", "list at least one story level");
    // The index goes into the messages as "levels[3]", counted from 0, and a bad level does not
    // keep the following ones from being read.
    for (std::size_t i = 0; i < levels->size(); ++i) LoadLevel(load, report, (*levels)[i], i);
}

ContentLoadResult LoadContent(const fs::path& dir) {
    ContentLoadResult result;
    // On the heap from the start, so the pointers that packs and levels hold into the content stay
    // good when ownership moves to the result.
    auto content = std::make_unique<Content>();
    try {
        LoadAll(dir, *content, result.errors);
    } catch (const std::exception& e) {
        // Out of memory or a file system fault mid-way: report it like any other broken content.
        result.errors.push_back(fmt::format("{}: content could not be read: {}", dir.generic_string(), e.what()));
    }
    // Content text and file names reach these lines: each is made safe to print here, once.
    for (std::string& error : result.errors) error = ReadableLine(error);
    // So a result has either content or at least one error, which RunContentCheck relies on.
    if (result.errors.empty()) result.content = std::move(content);
    return result;
}

// Every picture decoded as the device will decode it: too slow for each start, so only here.
std::vector<std::string> UndecodablePictures(const Content& content) {
    std::vector<std::string> errors;
    for (const Sprite& sprite : content.sprites) {
        std::string why;
        // The sprite's name leads the message, as this check runs after loading and has no file
        // report to write to.
        if (!CheckSpriteDecodes(sprite, &why)) errors.push_back(ReadableLine(fmt::format("{}: {}", sprite.name, why)));
    }
    return errors;
}

// The spoken names are checked here only: the game opens them when it says them, and plays on
// silently without one.
// Two cards a child can meet under one name (and one spoken clip) cannot be told apart by it.
std::vector<std::string> RepeatedCardNames(const Content& content) {
    std::vector<std::string> errors;
    const std::vector<Locale>& locales = content.localization.AvailableLocales();
    // Each language has its own map, so a word shared by two languages is no clash. The map spans
    // all playable packs, so two cards in different packs can clash.
    for (std::size_t locale = 0; locale < locales.size(); ++locale) {
        const std::string_view language = locale < kLocaleColumns.size() ? kLocaleColumns[locale]
                                                                         : std::string_view(locales[locale].name);
        std::map<std::string, std::string, std::less<>> named;  // the name in lower case -> its first card
        for (const CardCollection* pack : content.playableCardCollection) {
            for (const CardData* card : pack->cardDatas) {
                std::string name = content.localization.GetLocalizedString(card->localIdentification, static_cast<int>(locale));
                std::string folded = name;
                // Only the key is folded, so "Cat" and "cat" meet while the message shows the name
                // as written. The unsigned char matters: std::tolower is undefined for negative
                // values, which bytes beyond ASCII can be.
                std::transform(folded.begin(), folded.end(), folded.begin(),
                               [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
                const std::string who = fmt::format("card {} of pack {}", Quote(card->identification), Quote(pack->assetName));
                // try_emplace keeps the card that came first, so with three cards named "cat" the
                // second and the third are both reported against the first.
                const auto [first, fresh] = named.try_emplace(std::move(folded), who);
                if (fresh) continue;
                errors.push_back(ReadableLine(fmt::format("packs/{}/pack.json: {}: {} name {} is also that of {}",
                                                          pack->assetName, who, language, Quote(name),
                                                          first->second)));
            }
        }
    }
    return errors;
}

int RunContentCheck(const fs::path& dir, std::ostream& out) {
    ContentLoadResult result = LoadContent(dir);
    if (result.content) {
        // Replaces the list without losing anything, since content is set only when it was empty.
        // The checks need loaded content, so a failed load prints its own errors alone.
        result.errors = CheckSpeechClips(*result.content);
        const std::vector<std::string> pictures = UndecodablePictures(*result.content);
        result.errors.insert(result.errors.end(), pictures.begin(), pictures.end());
        const std::vector<std::string> names = RepeatedCardNames(*result.content);
        result.errors.insert(result.errors.end(), names.begin(), names.end());
    }
    for (const std::string& error : result.errors) out << error << '\n';
    if (!result.errors.empty()) {
        out << fmt::format("content check failed: {} error{}\n", result.errors.size(),
                           result.errors.size() == 1 ? "" : "s");
        return 1;
    }
    // Reached only with no errors, and then the content is set.
    const Content& content = *result.content;
    out << fmt::format("content OK: {} packs, {} cards, {} levels, {} string tables\n", content.packs.size(),
                       content.cards.size(), content.levels.size(), content.tableNames.size());
    return 0;
}

}  // namespace tf
