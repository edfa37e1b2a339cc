// The parts of sliders, toggles and dropdowns that the widgets' own graphics do not show.
#include <algorithm>

#include <imgui.h>

#include "platform/game_object.h"
#include "platform/sdl/widget_draw.h"
#include "platform/sdl/widget_fonts.h"
#include "platform/sdl/widget_text_layout.h"
#include "platform/ui/canvas.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/world.h"

namespace tf {
namespace {

namespace palette = widget_palette;

ImVec2 Im(glm::vec2 v) { return {v.x, v.y}; }

// A widget whose object carries a picture shows itself through it.
bool HasPicture(const GameObject& object) {
    // An image without a sprite is a plain face, not a picture, so it does not count here.
    const auto* image = object.GetComponent<Image>();
    return image && image->isActiveAndEnabled() && image->sprite;
}

bool HasGraphic(const GameObject& object) {
    const auto* graphic = object.GetComponent<Graphic>();
    return graphic && graphic->isActiveAndEnabled();
}

}  // namespace

void WidgetDrawer::DrawSlider(const Slider& slider, const PixelRect& rect, float scale) {
    // The geometry is worked out in LayoutSlider; what follows is painting order: track, filled
    // part, knob shadow, knob and its rim.
    const SliderGeometry g = LayoutSlider(rect, slider.normalizedValue(), slider.direction, scale);
    // Half the shorter side gives fully rounded ends whether the track runs across or up. The fill
    // shares this radius so that its end matches the track's.
    const float trackRadius = std::min(g.track.width(), g.track.height()) * 0.5f;
    list_.AddRectFilled(Im(g.track.min), Im(g.track.max), PackColor(palette::kTrack), trackRadius);
    if (!g.fill.Empty()) list_.AddRectFilled(Im(g.fill.min), Im(g.fill.max), PackColor(palette::kPrimary), trackRadius);
    const float r = g.knobRadius;
    // The shadow is the same disc 2 units lower, drawn first so that the knob covers all but its
    // lower rim.
    list_.AddCircleFilled(Im(g.knobCenter + glm::vec2(0.0f, 2.0f * scale)), r, PackColor({0, 0, 0, 0.18f}), 32);
    list_.AddCircleFilled(Im(g.knobCenter), r, PackColor(Color::White()), 32);
    // The 3 unit stroke is centred 1.5 units inside the knob's radius, so its outer edge meets the
    // knob's edge.
    list_.AddCircle(Im(g.knobCenter), r - 1.5f * scale, PackColor(palette::kPrimary), 32, 3.0f * scale);
}

// A toggle of a group with a face of its own lights that face up while on (a segmented choice);
// any other gets a check box at the left of its rect (a round one in a group), filled and marked
// while on.
void WidgetDrawer::DrawToggle(const Toggle& toggle, const PixelRect& rect, float scale) {
    if (HasPicture(toggle.gameObject())) return;
    const auto* face = toggle.gameObject().GetComponent<Image>();
    if (toggle.group() && face && face->isActiveAndEnabled()) {
        // While off, the face already painted by DrawOwnGraphics is enough. While on, the fill
        // below covers that face, and child objects such as a label still land on top because they
        // are drawn later.
        if (!toggle.isOn()) return;
        const float radius = CornerRadiusPixels(face->cornerRadius, scale, rect.size());
        const float line = std::max(1.0f, 3.0f * scale);
        list_.AddRectFilled(Im(rect.min), Im(rect.max), PackColor(palette::kChosen), radius);
        ReportFill(rect, palette::kChosen);
        const PixelRect edge = rect.Inset(line * 0.5f);
        list_.AddRect(Im(edge.min), Im(edge.max), PackColor(palette::kPrimary), std::max(0.0f, radius - line * 0.5f), 0,
                      line);
        return;
    }
    // The box fits the rect's shorter side but is at most 40 units: a 200 by 60 rect at scale 1
    // gets a 40 pixel box, centred vertically at its left edge. Under 2 pixels nothing is drawn.
    const float side = std::min({rect.height(), rect.width(), 40.0f * scale});
    if (side < 2.0f) return;
    const glm::vec2 min(rect.min.x, rect.center().y - side * 0.5f);
    const PixelRect box{min, min + side};
    const float line = std::max(1.0f, 2.5f * scale);
    if (toggle.group()) {
        const float r = side * 0.5f;
        list_.AddCircleFilled(Im(box.center()), r, PackColor(Color::White()), 32);
        list_.AddCircle(Im(box.center()), r - line * 0.5f, PackColor(palette::kOutline), 32, line);
        // The dot has half the circle's radius, so a 40 pixel circle shows a 20 pixel dot.
        if (toggle.isOn()) list_.AddCircleFilled(Im(box.center()), r * 0.5f, PackColor(palette::kPrimary), 32);
        return;
    }
    const float radius = side * 0.22f;
    const Color fill = toggle.isOn() ? palette::kPrimary : Color::White();
    list_.AddRectFilled(Im(box.min), Im(box.max), PackColor(fill), radius);
    const PixelRect edge = box.Inset(line * 0.5f);
    const Color border = toggle.isOn() ? palette::kPrimaryEdge : palette::kOutline;
    list_.AddRect(Im(edge.min), Im(edge.max), PackColor(border), radius, 0, line);
    if (toggle.isOn()) {
        // Corners of the tick as fractions of the box, with y running down. In a 40 pixel box it
        // goes from (9.6, 20.8) down to (17.2, 28) and up to (30.8, 12.8).
        const ImVec2 check[3] = {Im(box.min + side * glm::vec2(0.24f, 0.52f)), Im(box.min + side * glm::vec2(0.43f, 0.70f)),
                                 Im(box.min + side * glm::vec2(0.77f, 0.32f))};
        list_.AddPolyline(check, 3, PackColor(Color::White()), 0, std::max(2.0f, 4.0f * scale));
    }
}

// The closed dropdown: a box when it has no graphic of its own, the caption when no label shows
// it, and a chevron at the right that points up while the list is open.
void WidgetDrawer::DrawDropdown(const Dropdown& dropdown, const PixelRect& rect, float scale) {
    const float radius = std::min(12.0f * scale, rect.height() * 0.5f);
    if (!HasGraphic(dropdown.gameObject())) {
        list_.AddRectFilled(Im(rect.min), Im(rect.max), PackColor(Color::White()), radius);
        // Inset by one unit, half the 2 unit line, so the border stays inside the rect.
        const PixelRect edge = rect.Inset(scale);
        list_.AddRect(Im(edge.min), Im(edge.max), PackColor(palette::kOutline), radius, 0, 2.0f * scale);
    }
    // The height limit keeps the chevron inside low boxes: at scale 1 a 30 pixel high rect gives
    // 12 pixels instead of 16.
    const float chevron = std::min(16.0f * scale, rect.height() * 0.4f);
    const float pad = 16.0f * scale;
    if (!dropdown.captionText) {
        PixelRect caption = rect;
        // Keeps the caption's box clear of the chevron; DrawLabel cuts longer text at the box's
        // edge.
        caption.max.x -= chevron + pad;
        DrawLabel(dropdown.shownText(), "", rect.height() * 0.45f, caption, palette::kInk, pad);
    }
    const glm::vec2 at(rect.max.x - pad - chevron * 0.5f, rect.center().y);
    DrawChevron(at, chevron, dropdown.IsExpanded(), palette::kOutline, std::max(1.5f, 3.0f * scale));
}

void WidgetDrawer::DrawOpenDropdowns() {
    // Called once the canvas trees are done, so a list covers widgets of canvases drawn after its
    // own. A dropdown hidden or disabled while expanded shows no list.
    for (Dropdown* dropdown : world_.FindObjectsOfType<Dropdown>()) {
        if (dropdown->IsExpanded() && dropdown->isActiveAndEnabled()) DrawDropdownList(*dropdown);
    }
}

// The open list over everything: a shadowed panel with one entry per option, the chosen one
// tinted.
void WidgetDrawer::DrawDropdownList(const Dropdown& dropdown) {
    const int count = static_cast<int>(dropdown.options.size());
    // Must come before the first item's rect is asked for, and it also guards the division by
    // `count` below.
    if (count == 0) return;
    const Canvas* canvas = FindCanvas(dropdown.gameObject());
    const float scale = canvas ? canvas->scale() : 1.0f;
    PixelRect all = ToDraw(dropdown.ItemScreenRect(0));
    // Grows the panel to the box around the entries' rects, so their order on the screen does not
    // matter.
    for (int i = 1; i < count; ++i) {
        const PixelRect item = ToDraw(dropdown.ItemScreenRect(i));
        all = {glm::min(all.min, item.min), glm::max(all.max, item.max)};
    }
    const Text* caption = dropdown.captionText.Get();
    const std::string font = caption ? caption->font : std::string();
    // The average entry height. Four options over 160 pixels give 40: without a caption text the
    // font is 18 pixels, and with one it is the caption's own scaled size, held to 28.
    const float rowHeight = all.height() / static_cast<float>(count);
    const float size = caption ? std::min(caption->fontSize * scale, rowHeight * 0.7f) : rowHeight * 0.45f;
    const float radius = std::min(12.0f * scale, rowHeight * 0.5f);
    // Replaces whatever clip is in force on the list, so a mask or scroll view around the dropdown
    // cannot cut the panel; the pop at the end restores it.
    list_.PushClipRectFullScreen();
    DrawShadow(all.Offset({0.0f, 4.0f * scale}), radius, 12.0f * scale, {0, 0, 0, 0.22f});
    list_.AddRectFilled(Im(all.min), Im(all.max), PackColor(Color::White()), radius);
    for (int i = 0; i < count; ++i) {
        const PixelRect item = ToDraw(dropdown.ItemScreenRect(i));
        // A value outside the options matches no entry, and then none is tinted. The tint sits 3
        // units inside its entry with a radius smaller by the same amount, so its corners run
        // parallel to the panel's.
        if (i == dropdown.value()) {
            list_.AddRectFilled(Im(item.Inset(3.0f * scale).min), Im(item.Inset(3.0f * scale).max),
                                PackColor(palette::kChosen), std::max(0.0f, radius - 3.0f * scale));
        }
        DrawLabel(dropdown.options[static_cast<std::size_t>(i)].text, font, size, item, palette::kInk, 16.0f * scale);
    }
    const PixelRect edge = all.Inset(scale);
    list_.AddRect(Im(edge.min), Im(edge.max), PackColor(palette::kOutline), radius, 0, 2.0f * scale);
    list_.PopClipRect();
}

// One line of plain text, left-aligned and centred vertically, `pad` pixels in from the left.
void WidgetDrawer::DrawLabel(std::string_view text, std::string_view font, float size, const PixelRect& rect,
                             Color color, float pad) {
    if (text.empty() || size < 1.0f) return;
    ImFont* face = fonts_.Face(font, false, size);
    if (!face) return;
    // Ascent plus descent gives the line's height, and half of it above the rect's centre is where
    // the text's top goes.
    const WidgetFonts::Measurer measurer(fonts_, font);
    const TextStyle style{false, size};
    const float height = measurer.Ascent(style) + measurer.Descent(style);
    const glm::vec2 at(rect.min.x + pad, rect.center().y - height * 0.5f);
    const ImVec4 clip(rect.min.x, rect.min.y, rect.max.x, rect.max.y);
    // The end pointer is passed because a string_view need not be null-terminated. A wrap width of
    // 0 keeps the text on one line, and the clip rect cuts off what runs past the box.
    list_.AddText(face, size, Im(at), PackColor(color), text.data(), text.data() + text.size(), 0.0f, &clip);
}

void WidgetDrawer::DrawChevron(glm::vec2 center, float width, bool up, Color color, float thickness) {
    const float half = width * 0.5f;
    // With y running down, a positive rise puts the tip below the ends. A width of 16 pointing
    // down has its ends 8 pixels to either side and 4 above the centre, and its tip 4 below; `up`
    // flips the sign.
    const float rise = (up ? -1.0f : 1.0f) * width * 0.25f;
    const ImVec2 points[3] = {Im(center + glm::vec2(-half, -rise)), Im(center + glm::vec2(0.0f, rise)),
                              Im(center + glm::vec2(half, -rise))};
    list_.AddPolyline(points, 3, PackColor(color), 0, thickness);
}

}  // namespace tf
