#pragma once

// Pieces of the content loader shared by its source files; not for use outside src/data.

#include <array>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/content.h"

namespace tf {

// The largest JSON or CSV file the loader reads; anything bigger is a mistake, not content.
inline constexpr std::uintmax_t kMaxContentTextBytes = 16u << 20;
// The locale columns of a string table, in locale order; error lines name languages by them.
inline constexpr std::array<std::string_view, 3> kLocaleColumns = {"English", "French", "Spanish"};

// The errors of one content file; every line starts with the file's path in the content folder.
class FileReport {
public:
    FileReport(std::string file, std::vector<std::string>& errors) : file_(std::move(file)), errors_(errors) {}

    void FileError(std::string_view what);
    void FieldError(std::string_view field, std::string_view what);
    const std::string& File() const { return file_; }

private:
    std::string file_;
    std::vector<std::string>& errors_;
};

// The content folder: turns paths named in content into files inside it, and reads them.
class ContentFolder {
public:
    // Empty when the folder does not exist.
    static std::optional<ContentFolder> Open(const std::filesystem::path& dir);

    const std::filesystem::path& Root() const { return root_; }
    // `file` relative to the root with "/" separators, as error lines name it.
    std::string Relative(const std::filesystem::path& file) const;
    // The file `text` names from `baseDir`; empty, with the reason, when it is absolute or leaves
    // the folder (by ".." or through a link). The file itself is not opened.
    std::optional<std::filesystem::path> Resolve(const std::filesystem::path& baseDir,
                                                 std::string_view text, std::string* why) const;
    bool Contains(const std::filesystem::path& file) const;
    // A JSON or CSV file's text, refused when missing, not a regular file or past the size limit.
    std::optional<std::string> ReadText(const std::filesystem::path& file, FileReport& report) const;
    std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, FileReport& report) const;

private:
    explicit ContentFolder(std::filesystem::path root) : root_(std::move(root)) {}

    std::filesystem::path root_;  // absolute, canonical
};

// Reads the fields of one JSON object; a missing or mistyped field is reported and reads as empty.
class ObjectReader {
public:
    ObjectReader(const nlohmann::json& object, std::string prefix, FileReport& report);

    // False (reported) when the value is not a JSON object; the readers then find nothing.
    bool IsObject() const { return object_.is_object(); }
    void RejectUnknown(std::initializer_list<std::string_view> known);

    const nlohmann::json* Get(std::string_view key, bool required);
    std::optional<std::string> String(std::string_view key, bool required = true);
    std::optional<std::int32_t> Int(std::string_view key, bool required = true);
    std::optional<float> Float(std::string_view key, bool required = true);
    std::optional<bool> Bool(std::string_view key, bool required = true);
    std::optional<Color> ColorValue(std::string_view key, bool required = true);
    // A name of `names` or its index given as a number.
    std::optional<std::int32_t> Enum(std::string_view key, std::span<const std::string_view> names,
                                     bool required = true);
    const nlohmann::json* Array(std::string_view key, bool required = true);

    // "cards[3].picture" for the key "picture" of the reader of "cards[3]".
    std::string Path(std::string_view key) const;
    void Error(std::string_view key, std::string_view what) { report_.FieldError(Path(key), what); }
    FileReport& Report() { return report_; }

private:
    const nlohmann::json& object_;
    std::string prefix_;
    FileReport& report_;
};

// "a string", "an array", ... for error lines.
std::string DescribeType(const nlohmann::json& value);
// Quotes and escapes content text so an error stays on one readable line.
std::string Quote(std::string_view text);

// The loader's working state while one content folder is read.
struct ContentLoad {
    const ContentFolder& folder;
    Content& content;
    std::vector<std::string>& errors;
    std::map<std::filesystem::path, const Sprite*> spriteByFile;
    std::map<std::filesystem::path, const AudioClip*> clipByFile;
    // Tables whose file is there but could not be read: references to them are not reported again.
    std::set<std::string, std::less<>> brokenTables;
    // What the pictures and sounds read so far decode to, against the bounds of the whole content.
    std::int64_t picturePixels = 0;
    std::uint64_t soundSamples = 0;
};

// Most pixels all pictures of the content may decode to (128 MB of RGBA), and most samples all
// its sounds may (128 MB of 16-bit samples).
inline constexpr std::int64_t kMaxContentPixels = std::int64_t{32} << 20;
inline constexpr std::uint64_t kMaxContentSamples = std::uint64_t{64} << 20;

// A file a content field names, with the text it was named by.
struct NamedFile {
    std::string text;
    std::filesystem::path file;
};

// The existing regular file that the string field `key` names from `dir`; reported when there is none.
std::optional<NamedFile> ReadFilePath(ContentLoad& load, const std::filesystem::path& dir, ObjectReader& reader,
                                      std::string_view key);
// The picture the field `key` names from `dir`, read once however many fields name it.
const Sprite* LoadSprite(ContentLoad& load, const std::filesystem::path& dir, ObjectReader& reader,
                         std::string_view key);
// The sound (.wav or .ogg) the field `key` names from `dir`, read once however many fields name it.
const AudioClip* LoadSound(ContentLoad& load, const std::filesystem::path& dir, ObjectReader& reader,
                           std::string_view key);

// The least contrast a word face's text may have against its background (WCAG AA for body text).
inline constexpr double kMinWordContrast = 4.5;

// The least contrast an interface text needs against what lies behind it (WCAG AA): 4.5:1, or
// 3:1 for bold text of 24 reference pixels and more.
inline constexpr double kMinTextContrast = 4.5;
inline constexpr double kMinLargeTextContrast = 3.0;
inline constexpr float kLargeTextSize = 24.0f;
double MinTextContrast(bool bold, float size);
// `top` drawn over an opaque `bottom` with ordinary alpha blending, as the renderers blend.
Color Over(const Color& top, const Color& bottom);
// The contrast of a text colour (perhaps translucent) over an opaque background.
double TextContrast(const Color& text, const Color& background);

// WCAG relative luminance of an sRGB colour; alpha is ignored.
double RelativeLuminance(const Color& color);
// WCAG contrast ratio, 1 (same) to 21 (black on white), of two opaque colours.
double ContrastRatio(const Color& a, const Color& b);
// The contrast of a card's word text against its word face, each blended over what lies below it:
// the background over the white card face, the text over that background.
double WordFaceContrast(const CardData& card);
// Reports a card whose word would be hard to read.
void CheckWordContrast(ObjectReader& reader, const CardData& card);

void LoadStringTables(ContentLoad& load);
void LoadSpriteTables(ContentLoad& load);
void LoadPacks(ContentLoad& load);
void LoadGameValues(ContentLoad& load);
// The interface sounds and pictures game.json names under "sounds" and "pictures".
void LoadInterfaceAssets(ContentLoad& load, ObjectReader& gameReader);
void LoadLevels(ContentLoad& load);

}  // namespace tf
