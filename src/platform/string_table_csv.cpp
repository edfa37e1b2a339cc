/*
 * Parses a CSV string table, with one key and three language texts per row, and supplies the UTF-8
 * checks and escapes that make bad content printable. ParseStringTableCsv strips a byte order
 * mark, checks the header and then pulls records from one CsvReader until the text ends, adding
 * each to the table. The first fault of any kind stops the parse with a message naming its line,
 * and no partial table is returned. The UTF-8 functions all rest on ValidSequenceAt, which
 * measures one character at a time.
 */
#include "platform/string_table_csv.h"

#include <fmt/format.h>

#include <cstdint>
#include <vector>

namespace tf {
namespace {

constexpr std::string_view kHeader = "key,English,French,Spanish";
constexpr std::size_t kColumns = 4;

struct Record {
    int line = 0;  // where the record starts, from 1
    std::vector<std::string> fields;
    // True when the record began at a line break or at the end of the text, so nothing was written
    // on its line.
    bool blank = false;
};

// Splits CSV text into records; reports the first syntax fault.
class CsvReader {
public:
    // Keeps a view, so the text must outlive the reader.
    explicit CsvReader(std::string_view text) : text_(text) {}

    bool Next(Record& record, std::string* error);
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    bool ReadQuoted(std::string& field, std::string* error);
    void ReadPlain(std::string& field);
    bool AtLineBreak() const { return pos_ < text_.size() && (Peek() == '\n' || Peek() == '\r'); }
    // Does no bounds check; callers make sure first that pos_ is inside the text.
    char Peek() const { return text_[pos_]; }
    void SkipLineBreak();

    std::string_view text_;
    std::size_t pos_ = 0;
    // Also counts the breaks inside quoted fields, so later messages still name the right line of
    // the file.
    int line_ = 1;
};

// Takes "\r\n" as one break and a lone "\r" or "\n" as one each. Must be called while standing on
// a break.
void CsvReader::SkipLineBreak() {
    if (Peek() == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
}

// Starts on the opening quote and, on success, stops just past the closing one. The field "say
// ""hi""" is read as: say "hi".
bool CsvReader::ReadQuoted(std::string& field, std::string* error) {
    // A field that is never closed swallows the rest of the text, so its message names the line
    // where it opened, not the last one.
    const int startLine = line_;
    for (++pos_; pos_ < text_.size(); ++pos_) {
        const char c = Peek();
        // A doubled quote has to be tested before a single one, or the first of the pair would
        // close the field.
        if (c == '"' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '"') {
            field += '"';
            ++pos_;
        } else if (c == '"') {
            ++pos_;
            if (AtEnd() || AtLineBreak() || Peek() == ',') return true;
            *error = fmt::format("line {}: unexpected text after a closing quote", line_);
            return false;
        } else if (c == '\n' || c == '\r') {
            // Line breaks inside a text read as "\n" whatever the file's line endings are.
            if (c == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
            field += '\n';
            ++line_;
        } else {
            field += c;
        }
    }
    *error = fmt::format("line {}: quoted field is never closed", startLine);
    return false;
}

// Stops at a comma, a line break or the end, and may read nothing. A quote that is not the field's
// first character is ordinary text here.
void CsvReader::ReadPlain(std::string& field) {
    while (!AtEnd() && !AtLineBreak() && Peek() != ',') field += text_[pos_++];
}

// Reads one record, which always has at least one field. The line k,"a,b",, gives four: k, then
// a,b and two empty ones, because a trailing comma opens one more field.
bool CsvReader::Next(Record& record, std::string* error) {
    record = Record{line_, {}, false};
    // Noted before reading, since afterwards a line holding just "" would look the same as an
    // empty one: a single empty field.
    const bool startsAtBreak = AtEnd() || AtLineBreak();
    for (;;) {
        std::string field;
        if (!AtEnd() && Peek() == '"') {
            if (!ReadQuoted(field, error)) return false;
        } else {
            ReadPlain(field);
        }
        record.fields.push_back(std::move(field));
        if (AtEnd() || AtLineBreak()) break;
        ++pos_;  // the comma
    }
    if (!AtEnd()) SkipLineBreak();
    record.blank = startsAtBreak;
    return true;
}

// Length of the UTF-8 sequence starting with `lead`, 0 for a byte that cannot start one.
int SequenceLength(std::uint8_t lead) {
    // The bytes 0xC0 and 0xC1 could start only overlong forms, and those from 0xF5 up lie beyond
    // U+10FFFF, so both fall through to 0.
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 0;
}

// Continuation bytes of a sequence; the second byte's range excludes overlongs and surrogates.
bool ValidContinuation(std::uint8_t lead, std::size_t index, std::uint8_t byte) {
    if (index == 1 && lead == 0xE0) return byte >= 0xA0 && byte <= 0xBF;
    if (index == 1 && lead == 0xED) return byte >= 0x80 && byte <= 0x9F;
    if (index == 1 && lead == 0xF0) return byte >= 0x90 && byte <= 0xBF;
    // A second byte of 0x90 after 0xF4 would already mean U+110000, past the last codepoint.
    if (index == 1 && lead == 0xF4) return byte >= 0x80 && byte <= 0x8F;
    return byte >= 0x80 && byte <= 0xBF;
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
    return joined;
}

// Content text shown in an error: one line, every byte readable.
std::string Shown(std::string_view text) {
    constexpr std::size_t kShown = 80;
    // The cut counts bytes and may split a character; its leftover bytes then show as escapes
    // instead of breaking the message.
    std::string shown = EscapeInvalidUtf8(text.substr(0, kShown));
    for (char& c : shown) {
        // Control characters are valid UTF-8, so the escaping leaves them in; line breaks and tabs
        // become spaces here.
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    return text.size() > kShown ? shown + "..." : shown;
}

bool CheckHeader(CsvReader& reader, std::string* error) {
    Record header;
    // Without this check an empty text would read as one empty field and be reported as a wrong
    // header rather than a missing one.
    if (reader.AtEnd()) {
        *error = fmt::format("line 1: missing header row \"{}\"", kHeader);
        return false;
    }
    if (!reader.Next(header, error)) return false;
    // Compares the fields after unquoting, so a header with its names in quotes passes too.
    if (JoinFields(header.fields) == kHeader) return true;
    *error = fmt::format("line {}: header must be \"{}\", found \"{}\"", header.line, kHeader,
                         Shown(JoinFields(header.fields)));
    return false;
}

// Names the entry and the language whose text is not UTF-8, so the fault can be found.
bool CheckUtf8(const Record& record, std::string* error) {
    // Must keep the column order of kHeader, as the index of the faulty field picks the name.
    static constexpr std::string_view kColumnNames[] = {"key", "English", "French", "Spanish"};
    // Indexes every column, so AddEntry checks the field count before calling this.
    const std::string& key = record.fields[0];
    if (!IsValidUtf8(key)) {
        *error = fmt::format("line {}: key \"{}\" is not valid UTF-8", record.line, Shown(key));
        return false;
    }
    for (std::size_t i = 1; i < kColumns; ++i) {
        if (IsValidUtf8(record.fields[i])) continue;
        *error = fmt::format("line {}: entry \"{}\": {} text is not valid UTF-8 (\"{}\")", record.line, Shown(key),
                             kColumnNames[i], Shown(record.fields[i]));
        return false;
    }
    return true;
}

// Checks a record in full before the table changes, then moves its texts out, leaving the record
// to be refilled by the next read.
bool AddEntry(StringTable& table, Record& record, std::map<std::string, int>& firstLines,
              std::string* error) {
    if (record.fields.size() != kColumns) {
        *error = fmt::format("line {}: expected 4 fields ({}), found {}", record.line, kHeader,
                             record.fields.size());
        return false;
    }
    if (!CheckUtf8(record, error)) return false;
    std::string key = record.fields[0];
    if (key.empty()) {
        *error = fmt::format("line {}: empty key", record.line);
        return false;
    }
    // emplace leaves an existing entry alone, so it->second is still the line of the key's first
    // use.
    if (auto [it, added] = firstLines.emplace(key, record.line); !added) {
        *error = fmt::format("line {}: duplicate key \"{}\" (first on line {})", record.line, Shown(key),
                             it->second);
        return false;
    }
    // With the key gone, the texts are stored in header order: English, French, Spanish.
    record.fields.erase(record.fields.begin());
    table.entries.emplace(std::move(key), std::move(record.fields));
    return true;
}

bool ReadEntries(CsvReader& reader, StringTable& table, std::string* error) {
    std::map<std::string, int> firstLines;
    Record record;
    while (!reader.AtEnd()) {
        if (!reader.Next(record, error)) return false;
        // Empty lines are skipped. A line of three commas is not empty: it has four fields and
        // fails in AddEntry for its empty key.
        const bool emptyLine = record.blank && record.fields.size() == 1;
        if (!emptyLine && !AddEntry(table, record, firstLines, error)) return false;
    }
    return true;
}

}  // namespace

// Length in bytes of the valid character at `at`, or 0 if there is none; `at` must be inside the
// text. The bytes C3 A9 give 2, while C3 at the very end gives 0 because its second byte is
// missing.
std::size_t ValidSequenceAt(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    const auto length = static_cast<std::size_t>(SequenceLength(lead));
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k) {
        if (!ValidContinuation(lead, k, static_cast<std::uint8_t>(text[at + k]))) return 0;
    }
    return length;
}

bool IsValidUtf8(std::string_view text) { return FindInvalidUtf8(text) == std::string_view::npos; }

// Byte offset of the first fault, or npos: "ab" followed by the byte FF gives 2.
std::size_t FindInvalidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ValidSequenceAt(text, i);
        if (length == 0) return i;
        i += length;
    }
    return std::string_view::npos;
}

std::string EscapeInvalidUtf8(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = ValidSequenceAt(text, i);
        if (length == 0) {
            // Steps over one byte, not the length its lead promised, so a good character right
            // after the fault survives. The bytes E2 82 41 become \xE2\x82A.
            escaped += fmt::format("\\x{:02X}", static_cast<unsigned char>(text[i++]));
        } else {
            escaped.append(text.substr(i, length));
            i += length;
        }
    }
    return escaped;
}

std::string ReadableLine(std::string_view text) {
    std::string line;
    std::size_t i = 0;
    // The limit is tested before each character, so the last one added may carry the line a little
    // past it, but is never cut in half.
    while (i < text.size() && line.size() < kMaxMessageBytes) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const std::size_t length = ValidSequenceAt(text, i);
        if (byte == '\n' || byte == '\r' || byte == '\t') {
            line += ' ';
        } else if (length == 0 || byte < 0x20 || byte == 0x7F) {
            // The length test here also guarantees that the branch below, which looks at the next
            // byte, has one to read.
            line += fmt::format("\\x{:02X}", byte);
        } else if (byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0) {
            line += fmt::format("\\u{:04X}", static_cast<unsigned char>(text[i + 1]));
        } else {
            line.append(text.substr(i, length));
        }
        i += length == 0 ? 1 : length;
    }
    // Counts the input bytes not yet read, not the characters their escapes would have taken.
    if (i < text.size()) line += fmt::format("... ({} more bytes)", text.size() - i);
    return line;
}

std::optional<StringTable> ParseStringTableCsv(std::string_view name, std::string_view csvText,
                                               std::string* error) {
    std::string ignored;
    // Lets the helpers write their message without testing for null each time.
    if (error == nullptr) error = &ignored;
    // A byte order mark would otherwise become part of the first header name and fail the
    // comparison.
    if (csvText.starts_with("\xEF\xBB\xBF")) csvText.remove_prefix(3);
    StringTable table{std::string(name), {}};
    CsvReader reader(csvText);
    if (!CheckHeader(reader, error) || !ReadEntries(reader, table, error)) return std::nullopt;
    return table;
}

}  // namespace tf
