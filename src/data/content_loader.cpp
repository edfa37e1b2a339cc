/*
 * Provides guarded file access and typed JSON reading that report content faults as text.
 * ContentFolder keeps paths under one canonical root and reads whole files; ReadJson builds on
 * ReadText and checks encoding, nesting and repeated keys before a caller sees a value.
 * ObjectReader then takes typed fields out of one object and returns an empty result on a fault,
 * so callers can go on to the next field. The messages pass through FileReport, which puts the
 * file name in front and adds them to the error list it was given.
 */
#include "data/content_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <fstream>
#include <limits>

#include "platform/string_table_csv.h"

namespace tf {
namespace fs = std::filesystem;
namespace {

// "line L, column C" of a byte offset, both from 1 and counted in bytes.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, offset);
    const std::size_t lineStart = before.rfind('\n');
    const auto line = std::count(before.begin(), before.end(), '\n') + 1;
    const std::size_t column = lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return fmt::format("line {}, column {}", line, column);
}

bool IsUnder(const fs::path& root, const fs::path& file) {
    // Compares whole path components, so "/data2" does not count as under "/data". The root itself
    // yields "." and is refused, and paths with no relation yield an empty result.
    const fs::path rel = file.lexically_relative(root);
    return !rel.empty() && rel != "." && *rel.begin() != "..";
}

// Text without both the opening and the closing part of the prefix is returned unchanged.
std::string WithoutExceptionId(std::string_view what) {
    // nlohmann messages start with "[json.exception.parse_error.101] ".
    if (const auto end = what.find("] "); what.starts_with("[json.") && end != std::string_view::npos)
        what.remove_prefix(end + 2);
    return std::string(what);
}

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA", each pair a byte mapped onto 0..1.
std::optional<Color> ParseHexColor(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // Each step covers one pair after the "#", so i / 2 is the component. "#FF8000" gives 1, about
    // 0.502 and 0, and alpha keeps its initial 1.
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const auto high = HexDigit(text[i + 1]);
        const auto low = HexDigit(text[i + 2]);
        if (!high || !low) return std::nullopt;
        parts[i / 2] = static_cast<float>(*high * 16 + *low) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// [r, g, b] or [r, g, b, a] with every component a number in 0..1.
std::optional<Color> ParseColorArray(const nlohmann::json& value) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) return std::nullopt;
    // Alpha starts at 1, so an array of three components is opaque.
    float parts[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return std::nullopt;
        const double component = value[i].get<double>();
        if (!(component >= 0.0 && component <= 1.0)) return std::nullopt;
        parts[i] = static_cast<float>(component);
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

std::string ListNames(std::span<const std::string_view> names) {
    std::string list;
    for (std::string_view name : names) list += (list.empty() ? "" : ", ") + std::string(name);
    return list;
}

// Content is never nested this deep; copying and freeing a parsed value recurse once a level.
constexpr int kMaxJsonDepth = 64;

// Watches a parse: a value nested past the limit is dropped before it is built, and a key given
// twice in one object is noted (the parser would keep only the last).
class JsonParseGuard {
public:
    bool Watch(int depth, nlohmann::json::parse_event_t event, const nlohmann::json& parsed) {
        using Event = nlohmann::json::parse_event_t;
        const auto level = static_cast<std::size_t>(depth);
        if (event == Event::object_start || event == Event::array_start) {
            if (depth >= kMaxJsonDepth) {
                // Depth counts from 0, so with a limit of 64 a container starting at depth 63 is
                // the last one kept.
                tooDeep_ = true;
                return false;
            }
            // The parser reports a container's keys one level deeper than its start, hence the
            // slot at level + 1: the top-level object starts at 0 and its keys arrive at 1. The
            // slot is cleared because an earlier sibling at the same depth may have filled it.
            keys_.resize(level + 2);
            keys_[level + 1].clear();
            path_.resize(level + 2);
            path_[level + 1].clear();
        } else if (event == Event::key && level < keys_.size()) {
            const std::string& key = parsed.get_ref<const std::string&>();
            // A failed insert means this object already had the key. Only the first such fault is
            // kept, and it is described before path_ changes.
            if (!keys_[level].insert(key).second && duplicate_.empty()) duplicate_ = Duplicate(key, level);
            path_[level] = key;
        }
        // The limit itself passes here, because the members of the deepest allowed container
        // arrive one level below its start.
        return depth <= kMaxJsonDepth;
    }

    // The first fault seen, or empty.
    std::string Fault() const {
        // Excess nesting is reported ahead of a repeated key.
        if (tooDeep_) return fmt::format("JSON is nested more than {} levels deep", kMaxJsonDepth);
        return duplicate_;
    }

private:
    std::string Duplicate(const std::string& key, std::size_t level) const {
        std::string under;
        // Starts at 1, where the top-level keys are, and stops before the repeated key's own
        // level. For {"a":{"b":{"r":1,"r":2}}} the result is "a.b". Array levels have no key and
        // are skipped.
        for (std::size_t i = 1; i < level; ++i) {
            if (!path_[i].empty()) under += (under.empty() ? "" : ".") + path_[i];
        }
        return fmt::format("key {} appears twice in one object{}", Quote(key),
                           under.empty() ? "" : " (in " + Quote(under) + ")");
    }

    bool tooDeep_ = false;
    std::vector<std::set<std::string>> keys_;  // the keys of each open object, by depth
    std::vector<std::string> path_;            // the key last read at each depth
    std::string duplicate_;
};

}  // namespace

std::string DescribeType(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::object: return "an object";
        case nlohmann::json::value_t::array: return "an array";
        case nlohmann::json::value_t::string: return "a string";
        case nlohmann::json::value_t::boolean: return "a boolean";
        case nlohmann::json::value_t::null: return "null";
        // The library has separate kinds for signed, unsigned and floating-point numbers; all of
        // them are described alike.
        default: return value.is_number() ? "a number" : "an unknown value";
    }
}

std::string Quote(std::string_view text) {
    constexpr std::size_t kShown = 80;
    std::string quoted = "\"";
    // Shows at most 80 input bytes, so a huge value cannot flood the report. Quotes and
    // backslashes are escaped, and control bytes print as hex: a newline becomes \x0a.
    for (const char c : text.substr(0, kShown)) {
        if (c == '"' || c == '\\') quoted += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            quoted += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + (text.size() > kShown ? "...\"" : "\"");
}

void FileReport::FileError(std::string_view what) {
    errors_.push_back(fmt::format("{}: {}", file_, what));
}

void FileReport::FieldError(std::string_view field, std::string_view what) {
    errors_.push_back(fmt::format("{}: {}: {}", file_, field, what));
}

std::optional<ContentFolder> ContentFolder::Open(const fs::path& dir) {
    std::error_code ec;
    // Links in the root are resolved once here, so that Contains can compare it with other
    // canonical paths. The call also accepts a path that does not exist, which is why the
    // directory test follows.
    const fs::path root = fs::weakly_canonical(fs::absolute(dir, ec), ec);
    if (ec || !fs::is_directory(root, ec)) return std::nullopt;
    return ContentFolder(root);
}

std::string ContentFolder::Relative(const fs::path& file) const {
    const fs::path rel = file.lexically_relative(root_);
    // An empty relative path means the two have no common base, so the full path is shown instead.
    // The generic form uses "/" on every platform.
    return rel.empty() ? file.generic_string() : rel.generic_string();
}

std::optional<fs::path> ContentFolder::Resolve(const fs::path& baseDir, std::string_view text,
                                               std::string* why) const {
    const fs::path named(text);
    // The cast matters where char is signed: bytes of non-ASCII UTF-8 text would be negative and
    // look like control characters.
    const bool hasControl = std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    // The first test that fails chooses the message, and why must not be null. The last test first
    // judges the written path: from packs/animals, "../shared/x.png" stays inside while
    // "../../../x.png" does not. Contains then follows links, which the text alone cannot reveal.
    if (text.empty()) {
        *why = "path is empty";
    } else if (hasControl) {
        *why = fmt::format("path {} holds a control character", Quote(text));
    } else if (text.find('\\') != std::string_view::npos) {
        *why = fmt::format("path {} holds \"\\\"; separate folders with \"/\"", Quote(text));
    } else if (named.is_absolute() || named.has_root_directory() || named.has_root_name()) {
        *why = fmt::format("path {} is absolute; name files relative to this file's folder", Quote(text));
    } else if (!IsUnder(root_, (baseDir / named).lexically_normal()) || !Contains(baseDir / named)) {
        *why = fmt::format("path {} leaves the content folder", Quote(text));
    } else {
        std::error_code ec;
        // The result is canonical, but the file itself need not exist.
        return fs::weakly_canonical(baseDir / named, ec);
    }
    return std::nullopt;
}

bool ContentFolder::Contains(const fs::path& file) const {
    std::error_code ec;
    // Resolves links in the part of the path that exists. If that fails, the file is treated as
    // outside the folder.
    const fs::path canonical = fs::weakly_canonical(file, ec);
    return !ec && IsUnder(root_, canonical);
}

std::optional<std::string> ContentFolder::ReadText(const fs::path& file, FileReport& report) const {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // Size is asked only of a regular file; other kinds keep 0 and are refused below. A failure
    // here leaves its code in ec, which the regular-file test also looks at.
    const std::uintmax_t size = fs::is_regular_file(status) ? fs::file_size(file, ec) : 0;
    if (!fs::exists(status)) {
        report.FileError("file not found");
    } else if (!Contains(file)) {
        report.FileError("leaves the content folder through a link");
    } else if (!fs::is_regular_file(status) || ec) {
        report.FileError("not a regular file");
    } else if (size > kMaxContentTextBytes) {
        report.FileError(fmt::format("file is {} bytes, more than the {} allowed", size, kMaxContentTextBytes));
    } else {
        std::ifstream in(file, std::ios::binary);
        // The size limit above bounds this allocation.
        std::string text(static_cast<std::size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        // A short read, such as from a file that shrank in the meantime, is reported rather than
        // returned as partial text.
        if (in.gcount() == static_cast<std::streamsize>(size)) return text;
        report.FileError("cannot be read");
    }
    return std::nullopt;
}

std::optional<nlohmann::json> ContentFolder::ReadJson(const fs::path& file, FileReport& report) const {
    const std::optional<std::string> text = ReadText(file, report);
    if (!text) return std::nullopt;
    // Said before parsing: the parser's own message would quote the bytes it could not read.
    if (const std::size_t bad = FindInvalidUtf8(*text); bad != std::string::npos) {
        report.FileError(fmt::format("{}: text is not valid UTF-8 (byte 0x{:02X}); save the file as UTF-8",
                                     LineAndColumn(*text, bad), static_cast<unsigned char>((*text)[bad])));
        return std::nullopt;
    }
    try {
        JsonParseGuard guard;
        nlohmann::json json = nlohmann::json::parse(*text, [&guard](int depth, nlohmann::json::parse_event_t event,
                                                                   nlohmann::json& parsed) {
            return guard.Watch(depth, event, parsed);
        });
        // Parsing succeeds despite a dropped value or a repeated key, so the guard has to be asked
        // before the result is handed out.
        if (const std::string fault = guard.Fault(); !fault.empty()) {
            report.FileError(fault);
            return std::nullopt;
        }
        return json;
    } catch (const nlohmann::json::exception& e) {
        // Only the JSON library's own exceptions are caught. Others, such as running out of
        // memory, pass on to the caller.
        report.FileError("malformed JSON: " + WithoutExceptionId(e.what()));
    }
    return std::nullopt;
}

ObjectReader::ObjectReader(const nlohmann::json& object, std::string prefix, FileReport& report)
    : object_(object), prefix_(std::move(prefix)), report_(report) {
    // A wrong type is reported once, here. Get then returns null without a further message, so
    // callers may go on to ask for fields.
    if (!object_.is_object()) {
        report_.FieldError(prefix_.empty() ? "top level" : prefix_,
                           "expected an object, found " + DescribeType(object_));
    }
}

std::string ObjectReader::Path(std::string_view key) const {
    // With the prefix "levels[2]", the key "pack" becomes "levels[2].pack".
    return prefix_.empty() ? std::string(key) : fmt::format("{}.{}", prefix_, key);
}

void ObjectReader::RejectUnknown(std::initializer_list<std::string_view> known) {
    if (!IsObject()) return;
    for (const auto& [key, value] : object_.items()) {
        // Catches a misspelt optional field, which would otherwise quietly leave its default in
        // place.
        if (std::find(known.begin(), known.end(), key) == known.end()) Error(key, "unknown field");
    }
}

const nlohmann::json* ObjectReader::Get(std::string_view key, bool required) {
    if (!IsObject()) return nullptr;
    const auto it = object_.find(key);
    // Points into the object, so it is valid only as long as that value lives. A JSON null counts
    // as present, and the typed readers then report it as the wrong type.
    if (it != object_.end()) return &*it;
    if (required) Error(key, "required field is missing");
    return nullptr;
}

std::optional<std::string> ObjectReader::String(std::string_view key, bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    Error(key, "expected a string, found " + DescribeType(*value));
    return std::nullopt;
}

std::optional<std::int32_t> ObjectReader::Int(std::string_view key, bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each
    // range is tested in its own type: 2147483647 passes here, while 2147483648 falls through to
    // the error.
    if (value->is_number_unsigned() && value->get<std::uint64_t>() <= std::uint64_t{kMax}) {
        return static_cast<std::int32_t>(value->get<std::uint64_t>());
    }
    // The library's integer test is also true for unsigned values, which were handled above.
    if (value->is_number_integer() && !value->is_number_unsigned()) {
        const std::int64_t n = value->get<std::int64_t>();
        if (n >= kMin && n <= kMax) return static_cast<std::int32_t>(n);
    }
    if (value->is_number_integer()) {
        Error(key, fmt::format("number {} does not fit a 32-bit integer", value->dump()));
    } else {
        // A number with a fraction part is refused even when it is whole, so 3.0 ends here.
        Error(key, "expected a whole number, found " +
                       (value->is_number() ? value->dump() : DescribeType(*value)));
    }
    return std::nullopt;
}

std::optional<float> ObjectReader::Float(std::string_view key, bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    if (!value->is_number()) {
        Error(key, "expected a number, found " + DescribeType(*value));
        return std::nullopt;
    }
    const double n = value->get<double>();
    // Tested as a double before narrowing: 1e39 is finite as a double but beyond FLT_MAX, and
    // converting it would be undefined.
    if (std::isfinite(n) && std::fabs(n) <= FLT_MAX) return static_cast<float>(n);
    Error(key, fmt::format("number {} is out of range", value->dump()));
    return std::nullopt;
}

std::optional<bool> ObjectReader::Bool(std::string_view key, bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    Error(key, "expected true or false, found " + DescribeType(*value));
    return std::nullopt;
}

std::optional<Color> ObjectReader::ColorValue(std::string_view key, bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    // Anything but a string goes to the array parser, which refuses other types itself, so one
    // message can cover both forms.
    std::optional<Color> color =
        value->is_string() ? ParseHexColor(value->get<std::string>()) : ParseColorArray(*value);
    if (!color) {
        Error(key, fmt::format("expected [r, g, b] or [r, g, b, a] with components in 0..1, or "
                               "\"#RRGGBB\" or \"#RRGGBBAA\"; found {}",
                               value->is_string() ? Quote(value->get<std::string>()) : DescribeType(*value)));
    }
    return color;
}

std::optional<std::int32_t> ObjectReader::Enum(std::string_view key, std::span<const std::string_view> names,
                                               bool required) {
    const nlohmann::json* value = Get(key, required);
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) {
        const auto it = std::find(names.begin(), names.end(), value->get<std::string>());
        // The position in names is the result, so with names {"Hide", "Show"} both "Show" and 1
        // give 1. The match is exact, including case.
        if (it != names.end()) return static_cast<std::int32_t>(it - names.begin());
    } else if (value->is_number_integer()) {
        // Each storage kind is compared in its own type, since a large unsigned value read as
        // signed could turn negative.
        const bool inRange = value->is_number_unsigned() ? value->get<std::uint64_t>() < names.size()
                                                         : value->get<std::int64_t>() >= 0 &&
                                                               value->get<std::int64_t>() < std::int64_t(names.size());
        if (inRange) return static_cast<std::int32_t>(value->get<std::int64_t>());
    }
    // names must not be empty, or the upper bound would wrap around.
    const std::string expected = fmt::format("one of {}, or 0..{}", ListNames(names), names.size() - 1);
    if (value->is_string() || value->is_number()) {
        const std::string shown = value->is_string() ? Quote(value->get<std::string>()) : value->dump();
        // A string or number is shown as written to help find a misspelling; for other types only
        // the kind is named.
        Error(key, fmt::format("unknown value {} (expected {})", shown, expected));
    } else {
        Error(key, fmt::format("expected {}; found {}", expected, DescribeType(*value)));
    }
    return std::nullopt;
}

const nlohmann::json* ObjectReader::Array(std::string_view key, bool required) {
    const nlohmann::json* value = Get(key, required);
    // Null covers both a missing field and a wrong type, each already reported where needed. An
    // empty array is returned as it is, and the caller decides whether that is acceptable.
    if (value == nullptr || value->is_array()) return value;
    Error(key, "expected an array, found " + DescribeType(*value));
    return nullptr;
}

}  // namespace tf
