/*
 * Parses in two passes: the text is first cut into literal and tag tokens, then the tokens are
 * replayed against the current style to build runs. Bold is a depth counter and sizes are a stack,
 * kept apart from each other, so tags may close in a different order than they opened. Each tag
 * token carries its own spelling, which lets the second pass print a closing tag that has no
 * partner.
 */
#include "platform/ui/rich_text.h"

#include <cctype>

#include "platform/text.h"

namespace tf {
namespace {

enum class TokenKind { Text, OpenBold, CloseBold, OpenSize, CloseSize };

struct Token {
    TokenKind kind = TokenKind::Text;
    std::string text;  // for a tag, the tag as written
    float size = 0.0f;
};

std::string Lower(std::string_view text) {
    std::string lower(text);
    // The cast to unsigned char is required: std::tolower is undefined for negative values, which
    // bytes of non-ASCII text can be.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// Digits with at most one decimal point, optionally followed by "px".
std::optional<float> ParseSize(std::string_view value) {
    if (value.ends_with("px")) value.remove_suffix(2);
    int digits = 0;
    int points = 0;
    for (char c : value) {
        if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
        else if (c == '.') ++points;
        else return std::nullopt;
    }
    // Rejects "." and "1.2.3"; a sign was already refused in the loop, so "-3" is no size either.
    if (digits == 0 || points > 1) return std::nullopt;
    return ParseFloat(value);
}

// The tag between '<' and '>', or nothing when it is not one this parser knows.
std::optional<Token> ReadTag(std::string_view inside) {
    const std::string name = Lower(inside);
    Token token;
    token.text.reserve(inside.size() + 2);
    // Keeps the spelling and case of the source, since only the lowered copy is used for matching.
    token.text.append(1, '<').append(inside).append(1, '>');
    if (name == "b") token.kind = TokenKind::OpenBold;
    else if (name == "/b") token.kind = TokenKind::CloseBold;
    else if (name == "/size") token.kind = TokenKind::CloseSize;
    else if (name.starts_with("size=")) {
        const std::optional<float> size = ParseSize(std::string_view(name).substr(5));
        if (!size) return std::nullopt;
        token.kind = TokenKind::OpenSize;
        token.size = *size;
    } else return std::nullopt;
    return token;
}

void AppendText(std::vector<Token>& tokens, std::string_view text) {
    // Extending the last text token keeps a rejected '<' joined to the words around it. An empty
    // piece may leave an empty token, which AppendRun drops.
    if (tokens.empty() || tokens.back().kind != TokenKind::Text) tokens.push_back(Token{});
    tokens.back().text += text;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('<', at);
        AppendText(tokens, text.substr(at, open == std::string_view::npos ? open : open - at));
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find('>', open + 1);
        std::optional<Token> tag;
        if (close != std::string_view::npos) tag = ReadTag(text.substr(open + 1, close - open - 1));
        if (tag) {
            tokens.push_back(std::move(*tag));
            at = close + 1;
        } else {
            AppendText(tokens, "<");  // not a tag: the '<' is text and scanning goes on after it
            // Resuming just after the '<' rather than after the '>' still finds a later tag: in "a
            // < b <b>c" the first '<' is literal and <b> is then read.
            at = open + 1;
        }
    }
    return tokens;
}

void AppendRun(std::vector<TextRun>& runs, const std::string& text, bool bold, std::optional<float> size) {
    // Returning before the style check lets "<b>a</b><b>b</b>" merge into one bold run, as the
    // empty text between the tags adds nothing.
    if (text.empty()) return;
    if (!runs.empty() && runs.back().bold == bold && runs.back().size == size) {
        runs.back().text += text;
        return;
    }
    runs.push_back(TextRun{text, bold, size});
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text) {
    std::vector<TextRun> runs;
    int boldDepth = 0;
    // Innermost size last: in "<size=10>a<size=20>b</size>c" the c returns to 10.
    std::vector<float> sizes;
    for (const Token& token : Tokenize(text)) {
        const std::optional<float> size = sizes.empty() ? std::nullopt : std::optional<float>(sizes.back());
        // Checked before the depth or stack changes, so neither can drop below empty.
        const bool unpaired = (token.kind == TokenKind::CloseBold && boldDepth == 0) ||
                              (token.kind == TokenKind::CloseSize && sizes.empty());
        if (token.kind == TokenKind::Text || unpaired) {
            AppendRun(runs, token.text, boldDepth > 0, size);
            continue;
        }
        if (token.kind == TokenKind::OpenBold) ++boldDepth;
        if (token.kind == TokenKind::CloseBold) --boldDepth;
        if (token.kind == TokenKind::OpenSize) sizes.push_back(token.size);
        if (token.kind == TokenKind::CloseSize) sizes.pop_back();
    }
    return runs;
}

}  // namespace tf
