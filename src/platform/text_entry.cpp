/*
 * Keeps the UTF-8 text of the one field being typed into, with a limit counted in characters,
 * where 0 means none. Begin opens a session, typed or polled text passes through Keep, which
 * applies the limit, and End hands the result to the callback. The field reference marks the
 * session: while it is empty, edits and polls do nothing.
 */
#include "platform/text_entry.h"

#include <utility>

#include "platform/game_object.h"

namespace tf {
namespace {

bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

}  // namespace

void TextEntry::Begin(GameObject& field, std::string text, Rect screenRect, std::size_t maxLength, Ended ended) {
    End();
    field_ = &field;
    maxLength_ = maxLength;
    ended_ = std::move(ended);
    text_ = maxLength > 0 ? FirstCharacters(text, maxLength) : std::move(text);
    if (device_.keyboard) device_.keyboard(Request{text_, screenRect, maxLength});
}

// The field hears last, so it may start typing again from its handler.
void TextEntry::End() {
    if (!field_) return;
    // Catches what was typed since the last poll; it must come before the reset, because Replace
    // ignores text without a field.
    ReadDevice();
    field_.Reset();
    if (device_.keyboard) device_.keyboard(std::nullopt);
    if (Ended ended = std::exchange(ended_, nullptr)) ended(text_);
}

void TextEntry::Poll() {
    if (!field_) return;
    ReadDevice();
    if (device_.closed && device_.closed()) End();
}

void TextEntry::ReadDevice() {
    if (!device_.poll) return;
    if (std::optional<std::string> held = device_.poll()) Replace(*held);
}

void TextEntry::Type(std::string_view utf8) {
    if (field_) Keep(text_ + std::string(utf8));
}

void TextEntry::EraseLast() {
    if (!field_ || text_.empty()) return;
    // Backs up to the character's lead byte, so erasing "é" (C3 A9) removes both bytes.
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(text_[end])) --end;
    text_.erase(end);
}

void TextEntry::Replace(std::string_view utf8) {
    if (field_) Keep(std::string(utf8));
}

void TextEntry::Keep(std::string text) { text_ = maxLength_ > 0 ? FirstCharacters(text, maxLength_) : std::move(text); }

std::size_t CountCharacters(std::string_view utf8) {
    std::size_t count = 0;
    for (const char byte : utf8) count += IsContinuation(byte) ? 0 : 1;
    return count;
}

std::string FirstCharacters(std::string_view utf8, std::size_t count) {
    std::size_t seen = 0;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (IsContinuation(utf8[at])) continue;
        // With count 2, "aéb" is cut at the b, offset 3, which keeps é whole.
        if (seen++ == count) return std::string(utf8.substr(0, at));
    }
    return std::string(utf8);
}

}  // namespace tf
