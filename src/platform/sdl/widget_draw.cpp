/*
 * Paints the world's user interface into an ImGui draw list and hashes finished draw data so that
 * equal frames can be recognised. Canvases are walked in draw order, an object's own graphics
 * before its children, with the canvas scale and clip handed down by value. Fading, pressing,
 * tilting and text highlights are not drawn as such: a step notes the vertex count, draws, then
 * rewrites the vertices added since. That works only while the list grows at its end and the
 * rewrite comes before anything unrelated is appended. Open dropdowns and the focus ring come
 * after the canvases, so they lie on top.
 */
#include "platform/sdl/widget_draw.h"

#include <algorithm>
#include <cmath>

#include <imgui.h>

#include "platform/game_object.h"
#include "platform/sdl/widget_fonts.h"
#include "platform/sdl/widget_text_layout.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/widget_focus.h"
#include "platform/ui/widget_input.h"
#include "platform/world.h"

namespace tf {
namespace {

// A pressed button darkens and sinks; a widget that cannot be worked fades its own graphic.
constexpr float kPressedShade = 0.82f;
// Multiplied by the canvas scale when applied, so a canvas at scale 1.5 sinks its button by 3
// pixels.
constexpr float kPressedSink = 2.0f;  // reference pixels
constexpr float kDisabledShade = 0.85f;
constexpr float kDisabledAlpha = 0.5f;

ImVec2 Im(glm::vec2 v) { return {v.x, v.y}; }

// The button whose graphic lies on top under the held pointer, if it can be pressed.
const Button* PressedButton(World& world) {
    // Starts at the topmost graphic under the pointer and climbs through its parents, so holding a
    // button's label presses the button. The nearest active button decides: if it is not
    // interactable the answer is null, and buttons further up are not tried.
    const Input& input = world.input();
    if (!input.pointerHeld()) return nullptr;
    Graphic* top = FindGraphicAt(world, input.pointerPosition());
    for (GameObject* at = top ? &top->gameObject() : nullptr; at; at = at->parent()) {
        if (auto* button = at->GetComponent<Button>(); button && button->isActiveAndEnabled()) {
            return button->IsInteractable() ? button : nullptr;
        }
        // Checked after the button test, so a button on the canvas object itself still counts, but
        // the climb does not leave that canvas.
        if (at->GetComponent<Canvas>()) break;
    }
    return nullptr;
}

// The scale a subtree's graphics are drawn at: the canvas's pixels per unit times the objects'
// own scales (a row folded to a zero height draws nothing).
float DrawScale(const RectPlacement& placement, float canvasScale) {
    // The smaller axis wins, so a scale of (1, 0) gives 0 and the object's own graphics are
    // skipped. Absolute values keep a mirrored object's sizes positive.
    return canvasScale * std::min(std::abs(placement.scale.x), std::abs(placement.scale.y));
}

PixelRect ScreenRectPixels(const RectPlacement& placement, float canvasScale, float screenHeight) {
    // The placement is in canvas units; it is scaled to screen pixels first, because the
    // conversion to draw space works with the screen's height in pixels.
    const Rect world = placement.WorldRect();
    const Rect screen{world.x * canvasScale, world.y * canvasScale, world.width * canvasScale,
                      world.height * canvasScale};
    return ToDrawSpace(screen, screenHeight);
}

bool Overlaps(const PixelRect& rect, const std::optional<PixelRect>& clip) {
    // No clip means everything is visible. Rects that merely touch count as overlapping, so the
    // test errs towards drawing.
    if (!clip) return true;
    return rect.max.x >= clip->min.x && rect.min.x <= clip->max.x && rect.max.y >= clip->min.y &&
           rect.min.y <= clip->max.y;
}

// What clips an object's children: its mask, or the viewport of its scroll view.
std::optional<PixelRect> ChildClip(const GameObject& object, float screenHeight) {
    // An object with both a mask and a scroll view clips its children to the area common to both;
    // with neither, the result stays empty and the inherited clip goes on unchanged.
    std::optional<PixelRect> clip;
    if (const auto* mask = object.GetComponent<RectMask>(); mask && mask->enabled()) {
        clip = ToDrawSpace(ScreenRectOf(object), screenHeight);
    }
    if (const auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->enabled()) {
        // A scroll view without a viewport clips to its own rect.
        const RectTransform* viewport = scroll->viewport.Get();
        const PixelRect area = ToDrawSpace(viewport ? viewport->ScreenRect() : ScreenRectOf(object), screenHeight);
        clip = clip ? clip->Intersect(area) : area;
    }
    return clip;
}

}  // namespace

void DrawWidgets(World& world, ImDrawList& list, const WidgetFonts& fonts, const TextureLookup& textures,
                 glm::vec2 screenSize, const WidgetObserver* observer) {
    // One drawer serves the whole frame, so the pressed button is looked up once. The calls below
    // must keep this order, since what is added later covers what came before.
    WidgetDrawer drawer(world, list, fonts, textures, screenSize, observer);
    for (Canvas* canvas : CanvasesInDrawOrder(world)) drawer.DrawCanvasTree(canvas->gameObject());
    drawer.DrawOpenDropdowns();
    drawer.DrawFocusRing();
}

std::uint64_t DrawDataSignature(const ImDrawData& data) {
    // Takes in the display size, then every list's vertices, indices and commands in order, so a
    // change of position, colour, clip or texture id changes the hash.
    std::uint64_t h = HashBytes(0x7466, &data.DisplaySize, sizeof(data.DisplaySize));
    for (int n = 0; n < data.CmdListsCount; ++n) {
        const ImDrawList& list = *data.CmdLists[n];
        h = HashBytes(h, list.VtxBuffer.Data, static_cast<std::size_t>(list.VtxBuffer.Size) * sizeof(ImDrawVert));
        h = HashBytes(h, list.IdxBuffer.Data, static_cast<std::size_t>(list.IdxBuffer.Size) * sizeof(ImDrawIdx));
        for (const ImDrawCmd& cmd : list.CmdBuffer) {
            const struct {
                ImVec4 clip;
                ImTextureID texture;
                unsigned int vtxOffset, idxOffset, count;
            } key{cmd.ClipRect, cmd.TextureId, cmd.VtxOffset, cmd.IdxOffset, cmd.ElemCount};
            // Hashed field by field rather than as one struct, because padding bytes hold no
            // defined value and could make equal frames hash differently.
            h = HashBytes(h, &key.clip, sizeof(key.clip));
            h = HashBytes(h, &key.texture, sizeof(key.texture));
            const unsigned int counts[3] = {key.vtxOffset, key.idxOffset, key.count};
            h = HashBytes(h, counts, sizeof(counts));
        }
    }
    return h;
}

WidgetDrawer::WidgetDrawer(World& world, ImDrawList& list, const WidgetFonts& fonts, const TextureLookup& textures,
                           glm::vec2 screenSize, const WidgetObserver* observer)
    : world_(world), list_(list), fonts_(fonts), textures_(textures), screen_(screenSize),
      pressed_(PressedButton(world)), observer_(observer) {}

void WidgetDrawer::DrawFocusRing() {
    // Nothing is drawn when no object has the focus or the focused one is inactive in the
    // hierarchy.
    const GameObject* focused = world_.service<WidgetFocus>().focused.Get();
    if (!focused || !focused->activeInHierarchy()) return;
    constexpr ImU32 kHalo = IM_COL32(0xFF, 0xFF, 0xFF, 0xFF);
    constexpr ImU32 kRing = IM_COL32(0x1F, 0x3A, 0x5F, 0xFF);
    // Sized by the screen's shorter side, so the ring reads alike on a phone and a desktop.
    const float unit = std::max(1.0f, std::min(screen_.x, screen_.y) / 540.0f);
    const PixelRect rect = ToDraw(ScreenRectOf(*focused));
    const float gap = 4.0f * unit;
    const ImVec2 min{rect.min.x - gap, rect.min.y - gap};
    const ImVec2 max{rect.max.x + gap, rect.max.y + gap};
    const float rounding = 0.2f * std::min(max.x - min.x, max.y - min.y);
    // The white halo is 7 units wide and the dark ring over it 4, both centred on the same path,
    // so 1.5 units of white show on either side and the ring stands out on light and dark
    // backgrounds alike. The halo must be drawn first.
    list_.AddRect(min, max, kHalo, rounding, 0, 7.0f * unit);
    list_.AddRect(min, max, kRing, rounding, 0, 4.0f * unit);
}

void WidgetDrawer::ReportFill(const PixelRect& rect, Color color) const {
    // Both the observer and its callback are optional.
    if (observer_ && observer_->fill) observer_->fill(DrawnFill{rect, color});
}

void WidgetDrawer::DrawCanvasTree(GameObject& root) {
    DrawState state;
    // Seeds the scale even from a disabled canvas component; DrawObject takes over a scale only
    // from enabled ones.
    if (const auto* canvas = root.GetComponent<Canvas>()) state.canvasScale = canvas->scale();
    DrawObject(root, state);
}

// The state is a copy, so a scale or clip set here reaches this object's subtree but not its
// siblings.
void WidgetDrawer::DrawObject(GameObject& object, DrawState state) {
    if (!object.activeInHierarchy()) return;
    const auto* group = object.GetComponent<CanvasGroup>();
    const float fade = group && group->enabled() ? std::clamp(group->alpha, 0.0f, 1.0f) : 1.0f;
    // A group at zero alpha skips its whole subtree, so nothing in it reaches the observer either.
    if (fade <= 0.0f) return;
    if (const auto* canvas = object.GetComponent<Canvas>(); canvas && canvas->enabled()) {
        state.canvasScale = canvas->scale();
    }
    // Marks where this subtree's vertices begin. After the children return, everything from here
    // to the end of the buffer belongs to this object and its descendants, which is what lets the
    // passes below treat them as one. Nested groups are faded once per level.
    const int first = VertexCount();
    DrawOwnGraphics(object, state);
    // The object's own graphics are already drawn, so its mask or viewport clips only its
    // children. The narrowed clip is kept in the state as well as pushed to ImGui, because
    // DrawOwnGraphics uses it to skip what is out of view.
    if (std::optional<PixelRect> clip = ChildClip(object, screen_.y)) {
        state.clip = state.clip ? state.clip->Intersect(*clip) : *clip;
        list_.PushClipRect(Im(state.clip->min), Im(state.clip->max), true);
        for (const auto& child : object.children()) DrawObject(*child, state);
        list_.PopClipRect();
    } else {
        for (const auto& child : object.children()) DrawObject(*child, state);
    }
    if (fade < 1.0f) FadeVertices(first, fade, 1.0f);
    // The whole button subtree darkens and moves, label included. Draw space has y pointing down,
    // so a positive offset sinks it.
    if (pressed_ && &pressed_->gameObject() == &object) {
        FadeVertices(first, 1.0f, kPressedShade);
        MoveVertices(first, {0.0f, kPressedSink * state.canvasScale});
    }
    // Only the local angle is needed: a tilted parent later turns these vertices again in its own
    // pass. A canvas object's own angle is ignored, and tilts within 0.01 degrees are not worth a
    // pass.
    const float tilt = object.GetComponent<Canvas>() ? 0.0f : object.transform().localEulerAngles().z;
    if (std::abs(tilt) > 0.01f) {
        const RectPlacement placement = ResolvePlacement(object);
        RotateVertices(first, ToDrawSpace(placement.pivot * state.canvasScale, screen_.y), tilt);
    }
}

void WidgetDrawer::DrawOwnGraphics(GameObject& object, const DrawState& state) {
    const RectPlacement placement = ResolvePlacement(object);
    const PixelRect rect = ScreenRectPixels(placement, state.canvasScale, screen_.y);
    const float scale = DrawScale(placement, state.canvasScale);
    // Leaves out only this object's graphics; the children are still visited, as they may lie
    // outside its rect. The negated comparison also rejects a scale that is not a number.
    if (!Overlaps(rect, state.clip) || !(scale > 0.0f)) return;
    const auto* selectable = object.GetComponent<Selectable>();
    const bool disabled = selectable && selectable->enabled() && !selectable->interactable;
    // A slider's own plain rectangle only takes its taps: the painter draws the whole slider.
    const bool sliderArea = object.GetComponent<Slider>() != nullptr;
    bool target = true;  // the first graphic is the widget's own, the one that fades when disabled
    for (const auto& component : object.components()) {
        const int first = VertexCount();
        if (const auto* image = dynamic_cast<const Image*>(component.get()); image && image->isActiveAndEnabled()) {
            // Skipped before the target flag is cleared, so the next graphic on the slider still
            // counts as the first. Components that are not graphics leave the flag alone too.
            if (sliderArea && !image->sprite) continue;
            DrawImage(*image, rect, scale);
        } else if (const auto* text = dynamic_cast<const Text*>(component.get()); text && text->isActiveAndEnabled()) {
            DrawText(*text, rect, scale, state.clip);
        } else {
            continue;
        }
        if (disabled && target) FadeVertices(first, kDisabledAlpha, kDisabledShade);
        target = false;
    }
    // At most one of these painters runs, slider before toggle before dropdown, over the images
    // and texts above. A fresh mark keeps the disabled fade below from hitting those graphics a
    // second time.
    const int first = VertexCount();
    if (const auto* slider = object.GetComponent<Slider>(); slider && slider->isActiveAndEnabled()) {
        DrawSlider(*slider, rect, scale);
    } else if (const auto* toggle = object.GetComponent<Toggle>(); toggle && toggle->isActiveAndEnabled()) {
        DrawToggle(*toggle, rect, scale);
    } else if (const auto* dropdown = object.GetComponent<Dropdown>(); dropdown && dropdown->isActiveAndEnabled()) {
        DrawDropdown(*dropdown, rect, scale);
    }
    if (disabled) FadeVertices(first, kDisabledAlpha, kDisabledShade);
}

void WidgetDrawer::DrawImage(const Image& image, const PixelRect& rect, float scale) {
    if (!image.sprite) return DrawStyledRect(image, rect, scale);
    if (!(image.color.a > 0.0f)) return;
    const WidgetTexture texture = textures_(*image.sprite);
    PixelRect area = rect;
    // A texture without a known size keeps the full rect, which also avoids dividing by zero.
    if (image.preserveAspect && texture.width > 0 && texture.height > 0) {
        area = FitPreservingAspect(rect, static_cast<float>(texture.width) / static_cast<float>(texture.height));
    }
    const std::uint32_t color = PackColor(image.color);
    // Measured on the fitted area rather than the original rect, so the corners suit the picture
    // actually drawn.
    const float radius = CornerRadiusPixels(image.cornerRadius, scale, area.size());
    if (radius > 0.0f) {
        list_.AddImageRounded(texture.id, Im(area.min), Im(area.max), {0, 0}, {1, 1}, color, radius);
    } else {
        list_.AddImage(texture.id, Im(area.min), Im(area.max), {0, 0}, {1, 1}, color);
    }
}

// A plain rectangle: shadow beneath, then the darker bottom band, the face and its outline.
void WidgetDrawer::DrawStyledRect(const Image& image, const PixelRect& rect, float scale) {
    if (rect.Empty()) return;
    const float radius = CornerRadiusPixels(image.cornerRadius, scale, rect.size());
    if (image.shadow && image.color.a > 0.0f) {
        DrawShadow(rect.Offset({0.0f, 3.0f * scale}), radius, 12.0f * scale, Shaded(Color::Black(), 0.16f * image.color.a));
    }
    PixelRect face = rect;
    // At most half the height, so a face always remains. With a bottom edge of 4 at scale 2 on a
    // rect 60 pixels high, the band takes 8 and the face 52.
    const float edge = std::min(image.bottomEdge * scale, rect.height() * 0.5f);
    if (edge > 0.0f && image.bottomEdgeColor.a > 0.0f) {
        // Fills the whole rect, not just the band; the face drawn over it leaves the lower strip
        // showing, with the rounded corners following the same radius.
        list_.AddRectFilled(Im(rect.min), Im(rect.max), PackColor(image.bottomEdgeColor), radius);
        face.max.y -= edge;
    }
    if (image.color.a > 0.0f) {
        list_.AddRectFilled(Im(face.min), Im(face.max), PackColor(image.color), radius);
        ReportFill(face, image.color);
    }
    const float outline = std::min(image.outlineWidth * scale, std::min(face.width(), face.height()) * 0.5f);
    if (outline > 0.0f && image.outlineColor.a > 0.0f) {
        // ImGui centres a stroke on its path, so the path moves in by half the width to keep the
        // line within the face. A 4 pixel outline on a radius of 12 follows a path inset by 2 with
        // a radius of 10.
        const PixelRect line = face.Inset(outline * 0.5f);
        list_.AddRect(Im(line.min), Im(line.max), PackColor(image.outlineColor), std::max(0.0f, radius - outline * 0.5f),
                      0, outline);
    }
}

// A soft shadow: full strength well inside the shape, fading to nothing over `blur` pixels
// across its edge, so it darkens only a little at the edge itself.
void WidgetDrawer::DrawShadow(const PixelRect& rect, float radius, float blur, Color color) {
    // Splits the blur across the edge: a blur of 12 on a large rect starts fading 4.8 pixels
    // inside and ends 7.2 outside. Small rects limit the inner part so that the inset cannot pass
    // their middle.
    const float in = std::min({blur * 0.4f, rect.width() * 0.5f, rect.height() * 0.5f});
    const int segments = std::max(CornerSegments(radius + blur), 3);
    // Both outlines keep rounded corners, so their points pair up one to one.
    const float innerRadius = std::max(0.5f, radius - in);
    const std::vector<glm::vec2> inner = RoundedRectPath(rect.Inset(in), innerRadius, segments);
    const std::vector<glm::vec2> outer = RoundedRectPath(rect.Inset(in - blur), innerRadius + blur, segments);
    // Must come before the reservation, as PrimReserve has to be followed by exactly the number of
    // vertices and indices it was given.
    if (inner.size() != outer.size() || inner.size() < 3) return;
    const int n = static_cast<int>(inner.size());
    const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
    const ImU32 solid = PackColor(color);
    const ImU32 clear = PackColor(Shaded(color, 0.0f));
    // The inner shape is a fan of n - 2 triangles and the fading band n quads of two triangles.
    // With n = 16 that is 42 + 96 = 138 indices and 32 vertices.
    list_.PrimReserve((n - 2) * 3 + n * 6, 2 * n);
    // Read after PrimReserve, which may restart the index count when 16-bit indices run out, and
    // before the writes, which advance it.
    const auto base = static_cast<ImDrawIdx>(list_._VtxCurrentIdx);
    for (int i = 0; i < n; ++i) list_.PrimWriteVtx(Im(inner[i]), uv, solid);
    for (int i = 0; i < n; ++i) list_.PrimWriteVtx(Im(outer[i]), uv, clear);
    for (int i = 1; i + 1 < n; ++i) {
        list_.PrimWriteIdx(base);
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i));
        list_.PrimWriteIdx(static_cast<ImDrawIdx>(base + i + 1));
    }
    for (int i = 0; i < n; ++i) {
        // Each outer point sits n places after its inner partner; the modulo joins the last pair
        // to the first and closes the band.
        const auto a = static_cast<ImDrawIdx>(base + i), b = static_cast<ImDrawIdx>(base + (i + 1) % n);
        const auto c = static_cast<ImDrawIdx>(a + n), d = static_cast<ImDrawIdx>(b + n);
        for (ImDrawIdx idx : {a, b, d, a, d, c}) list_.PrimWriteIdx(idx);
    }
}

// How much smaller than its size a label that may shrink is drawn to fit its rect; 1 for the others.
static float FitShrink(const Text& text, const std::vector<TextRun>& runs, float scale, const TextMeasurer& measurer, glm::vec2 size) {
    // Without a minimum size, or with one not below the normal size, the text never shrinks.
    if (!(text.minFontSize > 0.0f) || text.minFontSize >= text.fontSize) return 1.0f;
    const float floor = text.minFontSize / text.fontSize;
    const auto fits = [&](float factor) {
        const TextLayout layout = LayoutText(runs, scale * factor, measurer, size, text.alignment);
        // Half a pixel of slack keeps rounding from shrinking text that in effect fits.
        return layout.size.x <= size.x + 0.5f && layout.size.y <= size.y + 0.5f;
    };
    // Goes down in steps of 0.05 and lays the text out anew each time. Size 40 with a minimum of
    // 30 has a floor of 0.75; the floor is returned without a fit test, so the text may still
    // overflow there.
    float factor = 1.0f;
    while (factor > floor && !fits(factor)) factor = std::max(floor, factor - 0.05f);
    return factor;
}

void WidgetDrawer::DrawText(const Text& text, const PixelRect& rect, float scale, const std::optional<PixelRect>& clip) {
    if (!(text.color.a > 0.0f) || text.text.empty()) return;
    const std::vector<TextRun> runs = text.Runs();
    const WidgetFonts::Measurer measurer(fonts_, text.font);
    const float shrink = FitShrink(text, runs, scale, measurer, rect.size());
    scale *= shrink;
    // Laid out with the shrunken scale, so the positions match the glyph sizes used below. The
    // pieces refer to runs by index, so both must come from the same list.
    const TextLayout layout = LayoutText(runs, scale, measurer, rect.size(), text.alignment);
    if (observer_ && observer_->label && !layout.pieces.empty()) {
        DrawnLabel drawn{&text.gameObject(), text.PlainText(), rect, {}, clip, text.color, true, text.fontSize};
        glm::vec2 corner = layout.pieces.front().position;
        for (const PlacedText& piece : layout.pieces) {
            // The block's corner is the smallest x and the smallest y over the pieces, which need
            // not come from the same piece.
            corner = glm::min(corner, piece.position);
            const TextRun& run = runs[piece.run];
            // One piece whose resolved font name lacks "Bold" makes the whole label count as not
            // bold.
            drawn.bold = drawn.bold && fonts_.Resolve(text.font, run.bold).find("Bold") != std::string::npos;
            // Kept in reference units, without the canvas scale: size 40 shrunk by 0.9 is reported
            // as 36.
            drawn.smallestSize = std::min(drawn.smallestSize, run.size.value_or(text.fontSize) * shrink);
        }
        drawn.block = {rect.min + corner, rect.min + corner + layout.size};
        observer_->label(drawn);
    }
    const std::uint32_t color = PackColor(text.color);
    const int first = VertexCount();
    for (const PlacedText& piece : layout.pieces) {
        const TextRun& run = runs[piece.run];
        // The scale already holds the shrink factor here, so it must not be applied again.
        const float size = run.size.value_or(text.fontSize) * scale;
        ImFont* face = fonts_.Face(text.font, run.bold, size);
        if (!face || size < 1.0f) continue;
        const char* begin = run.text.data() + piece.begin;
        list_.AddText(face, size, Im(rect.min + piece.position), color, begin, run.text.data() + piece.end);
    }
    // An angle of exactly zero means no highlight. Only the glyphs added since the mark are
    // touched.
    if (text.lightAngle != 0.0f) HighlightVertices(first, rect, text.lightAngle);
}

int WidgetDrawer::VertexCount() const { return list_.VtxBuffer.Size; }

void WidgetDrawer::FadeVertices(int first, float alpha, float shade) {
    // Runs to the end of the buffer, so call it before drawing anything that should keep its
    // colour.
    for (int i = first; i < list_.VtxBuffer.Size; ++i) {
        list_.VtxBuffer[i].col = ScalePacked(list_.VtxBuffer[i].col, alpha, shade);
    }
}

void WidgetDrawer::MoveVertices(int first, glm::vec2 by) {
    for (int i = first; i < list_.VtxBuffer.Size; ++i) {
        list_.VtxBuffer[i].pos.x += by.x;
        list_.VtxBuffer[i].pos.y += by.y;
    }
}

// Positive angles turn counter-clockwise on the screen, as the engine's z rotation does.
void WidgetDrawer::RotateVertices(int first, glm::vec2 pivot, float degrees) {
    // With the pivot at (100, 100), a point at (110, 100) turned by 90 degrees has dx 10 and dy 0
    // and lands at (100, 90), which is above the pivot because draw space counts y downwards.
    const float radians = glm::radians(degrees);
    const float c = std::cos(radians), s = std::sin(radians);
    for (int i = first; i < list_.VtxBuffer.Size; ++i) {
        ImVec2& p = list_.VtxBuffer[i].pos;
        const float dx = p.x - pivot.x, dy = pivot.y - p.y;  // y up around the pivot
        p.x = pivot.x + dx * c - dy * s;
        p.y = pivot.y - (dx * s + dy * c);
    }
}

// A light from `lightAngle` (radians, 0 from the right, counter-clockwise) brightens the glyphs'
// near side.
void WidgetDrawer::HighlightVertices(int first, const PixelRect& rect, float lightAngle) {
    // The sine is negated because y points down: a quarter turn gives (0, -1), light from above.
    const glm::vec2 toward(std::cos(lightAngle), -std::sin(lightAngle));
    const glm::vec2 center = rect.center();
    // Half the rect's diagonal, so a corner facing the light is lit in full; the minimum of 1
    // avoids dividing by zero for an empty rect.
    const float reach = std::max(1.0f, glm::length(rect.size()) * 0.5f);
    for (int i = first; i < list_.VtxBuffer.Size; ++i) {
        ImDrawVert& v = list_.VtxBuffer[i];
        const float lit = std::clamp(glm::dot(glm::vec2(v.pos.x, v.pos.y) - center, toward) / reach, 0.0f, 1.0f);
        const ImVec4 base = ImGui::ColorConvertU32ToFloat4(v.col);
        // At most half way to white. On a 300 by 400 rect the reach is 250, so a vertex 125 pixels
        // towards the light is half lit, mixes by 0.25 and lifts a channel of 0.2 to 0.4. Vertices
        // on the far side clamp to zero, and alpha stays as it was.
        const float mix = 0.5f * lit;
        v.col = PackColor({base.x + (1.0f - base.x) * mix, base.y + (1.0f - base.y) * mix,
                           base.z + (1.0f - base.z) * mix, base.w});
    }
}

}  // namespace tf
