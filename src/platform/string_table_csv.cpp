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
    bool blank = false;
};

// Splits CSV text into records; reports the first syntax fault.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    bool Next(Record& record, std::string* error);
    bool AtEnd() const { return pos_ >= text_.size(); }

private:
    bool ReadQuoted(std::string& field, std::string* error);
    void ReadPlain(std::string& field);
    bool AtLineBreak() const { return pos_ < text_.size() && (Peek() == '\n' || Peek() == '\r'); }
    char Peek() const { return text_[pos_]; }
    void SkipLineBreak();

    std::string_view text_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

void CsvReader::SkipLineBreak() {
    if (Peek() == '\r' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') ++pos_;
    ++pos_;
    ++line_;
}

bool CsvReader::ReadQuoted(std::string& field, std::string* error) {
    const int startLine = line_;
    for (++pos_; pos_ < text_.size(); ++pos_) {
        const char c = Peek();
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

void CsvReader::ReadPlain(std::string& field) {
    while (!AtEnd() && !AtLineBreak() && Peek() != ',') field += text_[pos_++];
}

bool CsvReader::Next(Record& record, std::string* error) {
    record = Record{line_, {}, false};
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
    if (index == 1 && lead == 0xF4) return byte >= 0x80 && byte <= 0x8F;
    return byte >= 0x80 && byte <= 0xBF;
}

// The line of the first malformed UTF-8 sequence, or 0 when the text is well-formed.
int FirstInvalidUtf8Line(std::string_view text) {
    int line = 1;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[i]);
        const int length = SequenceLength(lead);
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return line;
        for (std::size_t k = 1; k < static_cast<std::size_t>(length); ++k) {
            if (!ValidContinuation(lead, k, static_cast<std::uint8_t>(text[i + k]))) return line;
        }
        if (lead == '\n') ++line;
        i += static_cast<std::size_t>(length);
    }
    return 0;
}

std::string JoinFields(const std::vector<std::string>& fields) {
    std::string joined;
    for (std::size_t i = 0; i < fields.size(); ++i) joined += (i ? "," : "") + fields[i];
    return joined;
}

bool CheckHeader(CsvReader& reader, std::string* error) {
    Record header;
    if (reader.AtEnd()) {
        *error = fmt::format("line 1: missing header row \"{}\"", kHeader);
        return false;
    }
    if (!reader.Next(header, error)) return false;
    if (JoinFields(header.fields) == kHeader) return true;
    *error = fmt::format("line {}: header must be \"{}\", found \"{}\"", header.line, kHeader,
                         JoinFields(header.fields));
    return false;
}

bool AddEntry(StringTable& table, Record& record, std::map<std::string, int>& firstLines,
              std::string* error) {
    if (record.fields.size() != kColumns) {
        *error = fmt::format("line {}: expected 4 fields ({}), found {}", record.line, kHeader,
                             record.fields.size());
        return false;
    }
    std::string key = record.fields[0];
    if (key.empty()) {
        *error = fmt::format("line {}: empty key", record.line);
        return false;
    }
    if (auto [it, added] = firstLines.emplace(key, record.line); !added) {
        *error = fmt::format("line {}: duplicate key \"{}\" (first on line {})", record.line, key,
                             it->second);
        return false;
    }
    record.fields.erase(record.fields.begin());
    table.entries.emplace(std::move(key), std::move(record.fields));
    return true;
}

bool ReadEntries(CsvReader& reader, StringTable& table, std::string* error) {
    std::map<std::string, int> firstLines;
    Record record;
    while (!reader.AtEnd()) {
        if (!reader.Next(record, error)) return false;
        const bool emptyLine = record.blank && record.fields.size() == 1;
        if (!emptyLine && !AddEntry(table, record, firstLines, error)) return false;
    }
    return true;
}

}  // namespace

bool IsValidUtf8(std::string_view text) { return FirstInvalidUtf8Line(text) == 0; }

std::optional<StringTable> ParseStringTableCsv(std::string_view name, std::string_view csvText,
                                               std::string* error) {
    std::string ignored;
    if (error == nullptr) error = &ignored;
    if (csvText.starts_with("\xEF\xBB\xBF")) csvText.remove_prefix(3);
    if (int line = FirstInvalidUtf8Line(csvText); line != 0) {
        *error = fmt::format("line {}: text is not valid UTF-8", line);
        return std::nullopt;
    }
    StringTable table{std::string(name), {}};
    CsvReader reader(csvText);
    if (!CheckHeader(reader, error) || !ReadEntries(reader, table, error)) return std::nullopt;
    return table;
}

}  // namespace tf
