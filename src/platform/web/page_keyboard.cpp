/*
 * Connects the world's TextEntry to the page's keyboard through three callbacks: one shows or
 * hides it, one fetches its text and one asks whether it was closed. They capture nothing, so the
 * device holds no reference to the world.
 */
#include "platform/web/page_keyboard.h"

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "platform/text_entry.h"
#include "platform/world.h"

namespace tf::web {

extern "C" {
// The page's side, in page_keyboard.js; the rect is in the canvas's drawing pixels, y up.
void twinflip_keyboard_show(const char* text, float x, float y, float width, float height, int maxLength);
void twinflip_keyboard_hide();
char* twinflip_keyboard_text();
int twinflip_keyboard_closed();
}

void UsePageKeyboard(World& world) {
    TextEntry::Device device;
    device.keyboard = [](const std::optional<TextEntry::Request>& request) {
        // An empty request means that no text is wanted any more.
        if (!request) {
            twinflip_keyboard_hide();
            return;
        }
        const Rect& r = request->screenRect;
        twinflip_keyboard_show(request->text.c_str(), r.x, r.y, r.width, r.height, static_cast<int>(request->maxLength));
    };
    device.poll = []() -> std::optional<std::string> {
        char* held = twinflip_keyboard_text();
        // Null means there is no text to hand over; an empty string is still passed on as text.
        if (!held) return std::nullopt;
        std::string text(held);
        // The block is this side's to free, once its text is copied.
        std::free(held);
        return text;
    };
    device.closed = [] { return twinflip_keyboard_closed() != 0; };
    world.service<TextEntry>().SetDevice(std::move(device));
}

}  // namespace tf::web
