/*
 * Turns the text of an automation script into a list of commands, or into one error with its line
 * number. ParseScript cuts the text into lines, Content drops blank and # lines, Tokenize splits
 * the rest into tokens, and a LineParser made for that one line checks them and fills a
 * ScriptCommand. No command is run here. The checks report through strings: an empty one means the
 * check passed, anything else is the message for the script's writer. The first error ends the
 * parse, so a half-filled command never reaches the caller.
 */
#include "automation/script.h"

#include <fmt/format.h>

#include "platform/text.h"

namespace tf {
namespace {

constexpr float kLongestWait = 3600.0f;  // seconds; a longer one is a typing slip, not a plan

// The value has its quotes and escapes resolved, so its length does not tell how much of the line
// it took; the offsets do. For "a b" in quotes at offset 4, the value has 3 characters, begin is 4
// and end is 9, one past the closing quote.
struct Token {
    std::string value;
    std::size_t begin = 0;  // offsets in the line
    std::size_t end = 0;
};

// A script's text in a message: quoted, on one line whatever it holds.
std::string Quote(std::string_view text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '\n') {
            quoted += "\\n";
        } else if (static_cast<unsigned char>(c) < 0x20) {
            // The cast keeps bytes of 0x80 and up, negative where char is signed, out of this
            // branch, so UTF-8 text passes unchanged. A tab comes out as \x09.
            quoted += fmt::format("\\x{:02x}", static_cast<unsigned char>(c));
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

// A carriage return counts as a space, so TrimRight also removes the one left by a CR LF line end.
// The newline is not listed because ParseScript has already split on it.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::size_t SkipSpaces(std::string_view line, std::size_t at) {
    while (at < line.size() && IsSpace(line[at])) ++at;
    return at;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Reads the token at `at`: a run without spaces, or a double-quoted text with \" \\ and \n.
std::optional<Token> ReadToken(std::string_view line, std::size_t at, std::string& error) {
    // `at` must lie inside the line, since line[at] is read at once. A quote opens a quoted text
    // only as the first character of a token; a"b is a plain run of three characters.
    Token token;
    token.begin = at;
    if (line[at] != '"') {
        while (at < line.size() && !IsSpace(line[at])) token.value += line[at++];
        token.end = at;
        return token;
    }
    for (++at; at < line.size(); ++at) {
        if (line[at] == '"') {
            token.end = at + 1;
            return token;
        }
        const char next = at + 1 < line.size() ? line[at + 1] : '\0';
        // A backslash before any other character is kept, so "a\tb" holds a backslash and a t, not
        // a tab.
        if (line[at] == '\\' && (next == '"' || next == '\\' || next == 'n')) {
            token.value += next == 'n' ? '\n' : next;
            ++at;
            continue;
        }
        token.value += line[at];
    }
    error = "a quoted text has no closing \"";
    return std::nullopt;
}

// The tokens of the line, or an error; an expectation's text after its path stays raw.
std::optional<std::vector<Token>> Tokenize(std::string_view line, std::string& error) {
    std::vector<Token> tokens;
    for (std::size_t at = SkipSpaces(line, 0); at < line.size(); at = SkipSpaces(line, at)) {
        // Kept raw, the text may hold quotes and runs of spaces without being split: expect
        // Menu/Title 5 "coins" gives 5 "coins" as its third token, and a lone quote there is no
        // error.
        if (tokens.size() == 2 && tokens[0].value.starts_with("expect")) {
            tokens.push_back(Token{std::string(line.substr(at)), at, line.size()});
            break;
        }
        std::optional<Token> token = ReadToken(line, at, error);
        if (!token) return std::nullopt;
        at = token->end;
        tokens.push_back(std::move(*token));
    }
    return tokens;
}

std::optional<float> ParseSeconds(const std::string& text) {
    return ParseFloat(text);
}

// Menu/Play passes; /Menu, Menu/ and Menu//Play are refused.
std::string CheckPath(const std::string& path) {
    if (path.empty()) return "the object path is empty";
    if (path.front() == '/' || path.back() == '/' || path.find("//") != std::string::npos) {
        return "the object path " + Quote(path) + " has an empty name in it";
    }
    return {};
}

bool EndsWithPng(const std::string& file) {
    // Five characters are the least that leave a name before the extension. The check also keeps
    // the size subtractions below from wrapping around.
    if (file.size() < 5) return false;
    std::string tail = file.substr(file.size() - 4);
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    // The last test refuses shots/.png, which has a folder and an extension but no name.
    return tail == ".png" && file[file.size() - 5] != '/';
}

constexpr std::string_view kCommandNames =
    "tap, card, card-pair, card-miss, clear-board, key, type, wait, wait-until, wait-turn, screenshot, expect, "
    "expect-contains, quit";

// Builds one command from its tokens; the text of an expectation is cut from the raw line.
class LineParser {
public:
    // Needs at least one token, because Word reads the first and Arguments subtracts one from the
    // count. The line is held as a view, so its text must outlive the parser.
    LineParser(std::string_view line, std::vector<Token> tokens, ScriptCommand& command, bool firstCommand)
        : line_(line), tokens_(std::move(tokens)), command_(command), firstCommand_(firstCommand) {}

    std::string Parse();

private:
    const std::string& Word() const { return tokens_[0].value; }
    std::size_t Arguments() const { return tokens_.size() - 1; }
    std::string Count(std::size_t least, std::size_t most, const char* what) const;
    std::string Seconds(const std::string& text, const char* what, bool zeroAllowed);
    std::string Path(std::size_t index);
    std::string Card();
    std::string Key();
    std::string WaitUntil();
    std::string Expect(ScriptCommandKind kind);
    std::string Screenshot();

    std::string_view line_;
    std::vector<Token> tokens_;
    ScriptCommand& command_;
    bool firstCommand_;  // no line before this one held a command
};

std::string LineParser::Count(std::size_t least, std::size_t most, const char* what) const {
    if (Arguments() < least) return Word() + " needs " + what;
    if (Arguments() > most) {
        // Quotes the raw line from the first argument on, since the usual cause is a space in an
        // unquoted path: tap Main Menu/Play is answered with "Main Menu/Play" as one piece.
        return Word() + " takes " + what + ", not " + Quote(TrimRight(line_.substr(tokens_[1].begin))) +
               " (quote a text with spaces)";
    }
    return {};
}

// Stores the value only after every check. With zeroAllowed, 0 passes, as for wait; a timeout must
// be above 0. Exactly 3600 is still accepted.
std::string LineParser::Seconds(const std::string& text, const char* what, bool zeroAllowed) {
    const std::optional<float> seconds = ParseSeconds(text);
    if (!seconds) return Word() + ": " + Quote(text) + " is not a number of seconds";
    if (*seconds < 0.0f) return Word() + ": a " + what + " cannot be negative (" + text + ")";
    if (!zeroAllowed && *seconds == 0.0f) return Word() + ": a " + what + " of 0 s can never be met";
    if (*seconds > kLongestWait) return Word() + ": a " + what + " of more than an hour (" + text + " s)";
    command_.seconds = *seconds;
    return {};
}

std::string LineParser::Path(std::size_t index) {
    command_.path = tokens_[index].value;
    return CheckPath(command_.path);
}

std::string LineParser::Card() {
    if (std::string error = Count(1, 1, "a board position (0, 1, ...)"); !error.empty()) return error;
    const std::optional<std::int32_t> position = ParseInt32(tokens_[1].value);
    // No upper bound is checked here, so a position past the end of the board still parses.
    if (!position || *position < 0) return "card: " + Quote(tokens_[1].value) + " is not a board position (0, 1, ...)";
    command_.position = *position;
    return {};
}

std::string LineParser::Key() {
    if (std::string error = Count(1, 1, "a key name"); !error.empty()) return error;
    // The tf:: is needed: inside the class, plain Key names the member function.
    const std::optional<tf::Key> key = KeyFromName(tokens_[1].value);
    if (!key) {
        return "key: unknown key " + Quote(tokens_[1].value) +
               " (escape, space, return, left, right, up, down, a letter or a digit)";
    }
    command_.key = *key;
    return {};
}

std::string LineParser::WaitUntil() {
    if (std::string error = Count(2, 3, "an object path, shown or hidden, and an optional timeout"); !error.empty()) {
        return error;
    }
    const std::string& state = tokens_[2].value;
    if (state != "shown" && state != "hidden") return "wait-until: " + Quote(state) + " is neither shown nor hidden";
    command_.shown = state == "shown";
    // The default goes in first, and Seconds overwrites it when a third argument is given.
    command_.seconds = ScriptCommand::kDefaultTimeout;
    if (Arguments() == 3) {
        if (std::string error = Seconds(tokens_[3].value, "timeout", false); !error.empty()) return error;
    }
    return Path(1);
}

// The text is the rest of the line after the path; a quoted text that fills it stands for its content.
std::string LineParser::Expect(ScriptCommandKind kind) {
    command_.kind = kind;
    // Count is not used because the text may have any number of words; Tokenize has already joined
    // them into the third token.
    if (Arguments() < 2) return Word() + " needs an object path and a text";
    const std::string& rest = tokens_[2].value;
    command_.text = rest;
    std::string unused;
    // The quotes are dropped only if the closing one is the last character. "Hello there" becomes
    // Hello there, while "a" or "b" stays raw with its quotes, as does a text whose quote is never
    // closed; that error is ignored on purpose.
    if (const std::optional<Token> quoted = ReadToken(rest, 0, unused); quoted && rest[0] == '"' && quoted->end == rest.size()) {
        command_.text = quoted->value;
    }
    return Path(1);
}

std::string LineParser::Screenshot() {
    if (std::string error = Count(1, 1, "a file name ending in .png"); !error.empty()) return error;
    // The path field holds a file name here, so the object path rules of CheckPath do not apply
    // and a leading slash is allowed.
    command_.path = tokens_[1].value;
    if (!EndsWithPng(command_.path)) return "screenshot: " + Quote(command_.path) + " is not a file name ending in .png";
    return {};
}

std::string LineParser::Parse() {
    const std::string& word = Word();
    using K = ScriptCommandKind;
    if (word == "tap") {
        command_.kind = K::Tap;
        if (std::string error = Count(1, 1, "one object path"); !error.empty()) return error;
        return Path(1);
    }
    // The comma sets the kind first and then returns the result of the call on its right. The
    // one-line branches below work the same way.
    if (word == "card") return command_.kind = K::Card, Card();
    if (word == "card-pair") return command_.kind = K::CardPair, Count(0, 0, "no argument");
    if (word == "card-miss") return command_.kind = K::CardMiss, Count(0, 0, "no argument");
    if (word == "clear-board") {
        command_.kind = K::ClearBoard;
        command_.seconds = ScriptCommand::kClearBoardTimeout;
        if (std::string error = Count(0, 1, "an optional timeout"); !error.empty()) return error;
        return Arguments() == 1 ? Seconds(tokens_[1].value, "timeout", false) : std::string();
    }
    if (word == "key") return command_.kind = K::Key, Key();
    if (word == "type") {
        command_.kind = K::Type;
        if (std::string error = Count(1, 1, "a text, in double quotes when it has spaces"); !error.empty()) return error;
        command_.text = tokens_[1].value;
        return {};
    }
    if (word == "wait") {
        command_.kind = K::Wait;
        if (std::string error = Count(1, 1, "a number of seconds"); !error.empty()) return error;
        return Seconds(tokens_[1].value, "wait", true);
    }
    if (word == "wait-until") return command_.kind = K::WaitUntil, WaitUntil();
    if (word == "wait-turn") {
        command_.kind = K::WaitTurn;
        command_.seconds = ScriptCommand::kDefaultTimeout;
        if (std::string error = Count(0, 1, "an optional timeout"); !error.empty()) return error;
        return Arguments() == 1 ? Seconds(tokens_[1].value, "timeout", false) : std::string();
    }
    if (word == "screenshot") return command_.kind = K::Screenshot, Screenshot();
    if (word == "expect") return Expect(K::Expect);
    if (word == "expect-contains") return Expect(K::ExpectContains);
    if (word == "quit") return command_.kind = K::Quit, Count(0, 0, "no argument");
    // A file that does not open with a command is no script (a password file, say): none of it is shown.
    if (firstCommand_) return "not a script: the line does not start with a command (" + std::string(kCommandNames) + ")";
    // An earlier line has already parsed as a command, so the file counts as a script and the
    // message can show the word.
    return "unknown command " + Quote(word);
}

// A line without its comment or its end-of-line characters; empty when nothing is on it.
std::string_view Content(std::string_view line) {
    const std::size_t first = SkipSpaces(line, 0);
    // A # starts a comment only as the first character after the spaces. In wait 2 # pause it is
    // an ordinary argument, and Count refuses the line.
    if (first == line.size() || line[first] == '#') return {};
    return TrimRight(line);
}

}  // namespace

std::optional<Key> KeyFromName(std::string_view given) {
    std::string name(given);
    for (char& c : name) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (name == "escape") return Key::Escape;
    if (name == "space") return Key::Space;
    if (name == "tab") return Key::Tab;
    if (name == "return" || name == "enter") return Key::Return;
    if (name == "left") return Key::Left;
    if (name == "right") return Key::Right;
    if (name == "up") return Key::Up;
    if (name == "down") return Key::Down;
    if (name.size() != 1) return std::nullopt;
    const char c = name[0];
    // Only a to z and 0 to 9 go on to KeyFromChar; capitals were lowered above, so A and a give
    // the same key.
    if (!(c >= 'a' && c <= 'z') && !(c >= '0' && c <= '9')) return std::nullopt;
    return KeyFromChar(c);
}

ParsedScript ParseScript(std::string_view text) {
    ParsedScript parsed;
    // A UTF-8 byte order mark would otherwise become part of the first word, and no command would
    // match it.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    int number = 0;
    // The last line sets start to one past the size, which ends the loop. For "wait 1\nquit", 11
    // characters long, start goes 0, 7, 12. The counter rises for skipped lines too, so reported
    // numbers match the file.
    for (std::size_t start = 0; start <= text.size(); ++number) {
        const std::size_t newline = text.find('\n', start);
        const std::string_view line = Content(text.substr(start, newline == std::string_view::npos ? text.npos : newline - start));
        start = newline == std::string_view::npos ? text.size() + 1 : newline + 1;
        if (line.empty()) continue;
        ScriptCommand command;
        command.line = number + 1;
        std::string error;
        std::optional<std::vector<Token>> tokens = Tokenize(line, error);
        // With no tokens, the error from Tokenize stands; otherwise the parser's result replaces
        // it. An empty command list marks this as the first command line, since any earlier
        // failure would have returned.
        if (tokens) error = LineParser(line, std::move(*tokens), command, parsed.commands.empty()).Parse();
        if (!error.empty()) {
            // Commands already parsed are dropped too, so the caller gets either the whole script
            // or only the error.
            parsed.commands.clear();
            parsed.error = ScriptError{command.line, std::move(error)};
            return parsed;
        }
        parsed.commands.push_back(std::move(command));
    }
    return parsed;
}

}  // namespace tf
