/*
 * Builds real ImGui frames from a widget scene and inspects the vertices, without a window or a
 * renderer. A test lays out widgets in canvas units with y up, has the headless frame draw the
 * world, then finds its shapes by their exact packed colour and compares extents, order or
 * clipping. Results have y down from the top-left corner, so most expected heights are written as
 * 960 minus a canvas height. The font tests at the end use the font set directly, with their own
 * ImGui context.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include <imgui.h>

#include "platform/animator.h"
#include "platform/assets.h"
#include "platform/sdl/widget_draw.h"
#include "platform/sdl/widget_fonts.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "platform/world.h"
#include "platform/ui/widget_scene.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

// An ImGui context with the content's fonts and no renderer: frames are built, never shown.
class HeadlessFrame {
public:
    explicit HeadlessFrame(glm::vec2 screen) : screen_(screen), fonts_(std::filesystem::path(TWINFLIP_CONTENT) / "fonts") {
        context_ = ImGui::CreateContext();
        ImGui::SetCurrentContext(context_);
        // Without this ImGui would write its settings file into the working directory of the test
        // run.
        ImGui::GetIO().IniFilename = nullptr;
        // ImGui needs a built font atlas before its first NewFrame, so the fonts are prepared here
        // and not in Draw.
        fonts_.Prepare(*ImGui::GetIO().Fonts, 1.0f);
    }
    ~HeadlessFrame() { ImGui::DestroyContext(context_); }
    // The destructor destroys the context, so a copy would destroy the same one twice.
    HeadlessFrame(const HeadlessFrame&) = delete;
    HeadlessFrame& operator=(const HeadlessFrame&) = delete;

    const ImDrawData& Draw(World& world) {
        // Two of these frames can exist at once, as in the scaling test, and ImGui works on
        // whichever context is current.
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(screen_.x, screen_.y);
        // ImGui requires a positive time step; a fixed one also keeps repeated frames alike.
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        const TextureLookup lookup = [](const Sprite& sprite) {
            // Every sprite gets the same made-up handle with its own size. Nothing is rendered, so
            // the handle is carried along but never used as a texture.
            return WidgetTexture{reinterpret_cast<void*>(std::uintptr_t{7}), sprite.width, sprite.height};
        };
        DrawWidgets(world, *ImGui::GetBackgroundDrawList(), fonts_, lookup, screen_);
        ImGui::Render();
        return *ImGui::GetDrawData();
    }

    // The widgets' list, also when it is empty (ImGui leaves empty lists out of the draw data).
    const ImDrawList& List(World& world) {
        // The returned list belongs to ImGui and is refilled by the next frame. Measure it, or
        // copy what is needed, before drawing again.
        Draw(world);
        return *ImGui::GetBackgroundDrawList();
    }
    const WidgetFonts& fonts() const { return fonts_; }

private:
    glm::vec2 screen_;
    WidgetFonts fonts_;
    ImGuiContext* context_ = nullptr;
};

// Starts inside out, so the first matching vertex sets both corners. With a count of 0 the corners
// mean nothing.
struct Bounds {
    glm::vec2 min{1e9f};
    glm::vec2 max{-1e9f};
    int count = 0;
};

// The extent of the vertices of one colour.
Bounds VerticesOf(const ImDrawList& list, ImU32 color) {
    Bounds b;
    for (const ImDrawVert& v : list.VtxBuffer) {
        // The match is exact, alpha included. ImGui's anti-aliasing fringe has the same colour
        // with zero alpha, so it does not widen the bounds.
        if (v.col != color) continue;
        b.min = glm::min(b.min, glm::vec2(v.pos.x, v.pos.y));
        b.max = glm::max(b.max, glm::vec2(v.pos.x, v.pos.y));
        ++b.count;
    }
    return b;
}

// Vertices are appended in drawing order, so a lower index means drawn earlier and hence beneath.
// Gives -1 when the colour does not occur.
int FirstVertexOf(const ImDrawList& list, ImU32 color) {
    for (int i = 0; i < list.VtxBuffer.Size; ++i) {
        if (list.VtxBuffer[i].col == color) return i;
    }
    return -1;
}

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

class WidgetDrawTest : public testing::Test {
protected:
    // Adds a plain coloured image. The position is the lower-left corner in canvas units, relative
    // to the parent when one is given.
    Image& Box(const char* name, glm::vec2 lowerLeft, glm::vec2 size, Color color, GameObject* parent = nullptr) {
        Image& image = scene.Rect(name, parent, lowerLeft, size).gameObject().AddComponent<Image>();
        image.color = color;
        return image;
    }

    World world;
    test::WidgetScene scene{world};  // 540×960, canvas scale 1
    HeadlessFrame frame{{540.0f, 960.0f}};
};

TEST_F(WidgetDrawTest, ARectLandsFlippedToTheTopLeftOrigin) {
    Box("Panel", {20.0f, 10.0f}, {100.0f, 40.0f}, kRed);
    const Bounds b = VerticesOf(frame.List(world), PackColor(kRed));
    ASSERT_GT(b.count, 0);
    // The top is 960 - 10 - 40 = 910 and the bottom 960 - 10 = 950, while x is unchanged.
    EXPECT_EQ(b.min, glm::vec2(20.0f, 910.0f));
    EXPECT_EQ(b.max, glm::vec2(120.0f, 950.0f));
}

TEST_F(WidgetDrawTest, HiddenObjectsDisabledGraphicsAndHiddenCanvasesDrawNothing) {
    Image& image = Box("Panel", {0.0f, 0.0f}, {100.0f, 100.0f}, kRed);
    EXPECT_GT(VerticesOf(frame.List(world), PackColor(kRed)).count, 0);
    image.SetEnabled(false);
    EXPECT_EQ(VerticesOf(frame.List(world), PackColor(kRed)).count, 0);
    // Each switch is turned back on before the next is tried, so every empty result has a single
    // cause.
    image.SetEnabled(true);
    image.gameObject().SetActive(false);
    EXPECT_EQ(VerticesOf(frame.List(world), PackColor(kRed)).count, 0);
    image.gameObject().SetActive(true);
    scene.canvasObject().SetActive(false);
    EXPECT_EQ(frame.List(world).VtxBuffer.Size, 0);
}

TEST_F(WidgetDrawTest, LaterSiblingsAndHigherCanvasesDrawOver) {
    Image& red = Box("Red", {0.0f, 0.0f}, {100.0f, 100.0f}, kRed);
    Box("Blue", {50.0f, 50.0f}, {100.0f, 100.0f}, kBlue);
    auto order = [&] {
        // Draws a new frame on each call, so the same check sees the sibling order as it is at
        // that moment.
        const ImDrawList& list = frame.List(world);
        return FirstVertexOf(list, PackColor(kRed)) < FirstVertexOf(list, PackColor(kBlue));
    };
    EXPECT_TRUE(order());
    red.gameObject().SetAsLastSibling();
    EXPECT_FALSE(order());

    // A second canvas with a lower sorting order goes beneath, though it comes later in the scene.
    GameObject& back = world.CreateObject("Back");
    back.AddComponent<RectTransform>();
    back.AddComponent<Canvas>().sortingOrder = -1;
    const Color green{0.0f, 1.0f, 0.0f, 1.0f};
    Box("Green", {0.0f, 0.0f}, {540.0f, 960.0f}, green, &back);
    const ImDrawList& list = frame.List(world);
    // Blue is now the earliest shape of the front canvas, so green coming before it puts the whole
    // back canvas underneath.
    EXPECT_LT(FirstVertexOf(list, PackColor(green)), FirstVertexOf(list, PackColor(kBlue)));
}

TEST_F(WidgetDrawTest, StyledRectsScaleWithTheCanvas) {
    world.service<ScreenSize>() = ScreenSize{1080, 1920};  // canvas scale 2
    // The fixture's own frame stays at 540×960, so the doubled screen needs a second one of
    // matching size.
    HeadlessFrame big({1080.0f, 1920.0f});
    Image& panel = Box("Panel", {10.0f, 10.0f}, {200.0f, 100.0f}, kRed);
    panel.bottomEdge = 8.0f;
    panel.bottomEdgeColor = kBlue;
    panel.outlineWidth = 3.0f;
    panel.outlineColor = {0.0f, 1.0f, 0.0f, 1.0f};
    const ImDrawList& list = big.List(world);
    const Bounds face = VerticesOf(list, PackColor(kRed));
    const Bounds edge = VerticesOf(list, PackColor(kBlue));
    const Bounds outline = VerticesOf(list, PackColor(panel.outlineColor));
    // The face stops 16 px (8 reference px) above the edge band's bottom.
    EXPECT_FLOAT_EQ(edge.max.y, 1920.0f - 20.0f);
    EXPECT_FLOAT_EQ(face.max.y, 1920.0f - 20.0f - 16.0f);
    // The outline lies inside the face (ImGui strokes half a pixel off the path).
    EXPECT_GE(outline.min.x, face.min.x - 1.0f);
    EXPECT_LE(outline.max.y, face.max.y + 1.0f);
    EXPECT_GT(outline.count, 0);
}

TEST_F(WidgetDrawTest, HeldPointerDarkensAndSinksTheButtonUnderIt) {
    Image& image = Box("Play", {100.0f, 100.0f}, {200.0f, 80.0f}, kRed);
    Button& button = image.gameObject().AddComponent<Button>();
    // Measured before the press, and copied out of the list, as the baseline for both the shape
    // and its place.
    const Bounds idle = VerticesOf(frame.List(world), PackColor(kRed));

    // The pointer uses the same y-up coordinates as the boxes: (150, 120) lies within 100 to 300
    // across and 100 to 180 up.
    world.input().PointerDown({150.0f, 120.0f});
    const ImDrawList& held = frame.List(world);
    EXPECT_EQ(VerticesOf(held, PackColor(kRed)).count, 0);  // no longer the plain colour
    const Bounds darker = VerticesOf(held, ScalePacked(PackColor(kRed), 1.0f, 0.82f));
    ASSERT_EQ(darker.count, idle.count);
    // y grows downwards in the drawing, so adding 2 sinks the button. The equal vertex count above
    // shows that its shape is kept.
    EXPECT_EQ(darker.min, idle.min + glm::vec2(0.0f, 2.0f));

    // Held elsewhere, or over a button that cannot be pressed: drawn as it is.
    world.input().PointerUp({150.0f, 120.0f});
    world.input().PointerDown({500.0f, 900.0f});
    EXPECT_EQ(VerticesOf(frame.List(world), PackColor(kRed)).count, idle.count);
    world.input().PointerUp({500.0f, 900.0f});
    button.interactable = false;
    world.input().PointerDown({150.0f, 120.0f});
    // The pointer is over the button again, so the missing darker colour is due to interactable
    // alone.
    EXPECT_EQ(VerticesOf(frame.List(world), ScalePacked(PackColor(kRed), 1.0f, 0.82f)).count, 0);
}

TEST_F(WidgetDrawTest, MasksClipTheirChildren) {
    GameObject& viewport = scene.Rect("Viewport", nullptr, {0.0f, 100.0f}, {300.0f, 200.0f}).gameObject();
    viewport.AddComponent<RectMask>();
    // Relative to the viewport, the row spans 50 to 450 in canvas height, past both ends of the
    // visible 100 to 300.
    Box("Row", {0.0f, -50.0f}, {300.0f, 400.0f}, kRed, &viewport);
    const ImDrawList& list = frame.List(world);
    const int first = FirstVertexOf(list, PackColor(kRed));
    ASSERT_GE(first, 0);
    bool clipped = false;
    for (const ImDrawCmd& cmd : list.CmdBuffer) {
        // Skips empty commands and those whose vertices begin after the row. Each remaining
        // command overwrites the result, so the last one decides; the row is the only shape here.
        if (cmd.ElemCount == 0 || static_cast<int>(cmd.VtxOffset) > first) continue;
        // Canvas heights 300 and 100 become a clip from 960 - 300 = 660 down to 960 - 100 = 860.
        clipped = cmd.ClipRect.x == 0.0f && cmd.ClipRect.y == 960.0f - 300.0f && cmd.ClipRect.w == 960.0f - 100.0f;
    }
    EXPECT_TRUE(clipped);
}

TEST_F(WidgetDrawTest, PicturesKeepTheirAspectAndTiltsTurnTheDrawing) {
    const Sprite square{"star", "star.png", 64, 64};
    Image& star = Box("Star", {0.0f, 0.0f}, {200.0f, 100.0f}, kRed);
    star.sprite = &square;
    star.preserveAspect = true;
    Bounds b = VerticesOf(frame.List(world), PackColor(kRed));
    // The square fits the 200×100 rect at 100×100 and is centred, leaving 50 on either side: x
    // from 50 to 150, y from 860 to 960.
    EXPECT_EQ(b.min, glm::vec2(50.0f, 860.0f));
    EXPECT_EQ(b.max, glm::vec2(150.0f, 960.0f));

    // A quarter turn about the rect's pivot (its lower-left corner) swings the picture left of it.
    star.preserveAspect = false;
    star.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    b = VerticesOf(frame.List(world), PackColor(kRed));
    // Turned anticlockwise, the 200×100 rect covers -100 to 0 across and 0 to 200 up, which is 760
    // to 960 from the top.
    EXPECT_NEAR(b.min.x, -100.0f, 0.01f);
    EXPECT_NEAR(b.max.x, 0.0f, 0.01f);
    EXPECT_NEAR(b.min.y, 760.0f, 0.01f);
    EXPECT_NEAR(b.max.y, 960.0f, 0.01f);
}

TEST_F(WidgetDrawTest, AnAlphaTrackFadesWhatIsDrawn) {
    Image& image = Box("Veil", {0.0f, 0.0f}, {100.0f, 100.0f}, kRed);
    AnimationClip fade(1.0f, false);
    // The curve runs from 0.5 to 0.5, so the expected alpha does not depend on how far the step
    // advances the clip. The empty path means the animator's own object.
    fade.AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.5f));
    image.gameObject().AddComponent<Animator>().AddState("Half", std::move(fade));
    // The animator writes its value during a step, so without this one the image would still be
    // opaque.
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(image.color.a, 0.5f);
    EXPECT_GT(VerticesOf(frame.List(world), PackColor(Shaded(kRed, 0.5f))).count, 0);
}

TEST_F(WidgetDrawTest, ACanvasGroupFadesItsWholeSubtreeOnce) {
    Image& panel = Box("Panel", {0.0f, 0.0f}, {200.0f, 200.0f}, kRed);
    Box("Inside", {10.0f, 10.0f}, {50.0f, 50.0f}, kBlue, &panel.gameObject());
    // With a group on the object, the alpha track drives the group and leaves the image's colour
    // alone.
    panel.gameObject().AddComponent<CanvasGroup>();
    AnimationClip fade(1.0f, false);
    fade.AddTrack("", AnimatedProperty::Alpha, AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 0.5f));
    panel.gameObject().AddComponent<Animator>().AddState("Half", std::move(fade));
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(panel.color.a, 1.0f);  // the group took the fade, not the panel's own colour
    const ImDrawList& list = frame.List(world);
    EXPECT_GT(VerticesOf(list, PackColor(Shaded(kRed, 0.5f))).count, 0);
    // Half for the child as well, not a quarter: the group's alpha is applied once, not again at
    // each level.
    EXPECT_GT(VerticesOf(list, PackColor(Shaded(kBlue, 0.5f))).count, 0);
    panel.gameObject().GetComponent<CanvasGroup>()->alpha = 0.0f;
    // A fully faded group emits no vertices at all, not just transparent ones.
    EXPECT_EQ(frame.List(world).VtxBuffer.Size, 0);
}

TEST_F(WidgetDrawTest, SignatureChangesOnlyWithWhatIsShown) {
    Text& label = scene.Rect("Title", nullptr, {0.0f, 800.0f}, {540.0f, 80.0f}).gameObject().AddComponent<Text>();
    label.text = "Twinflip";
    const std::uint64_t first = DrawDataSignature(frame.Draw(world));
    // A new frame with the same content must sign the same, so nothing that differs from frame to
    // frame may enter the signature.
    EXPECT_EQ(DrawDataSignature(frame.Draw(world)), first);
    // One letter changes and the length stays the same, so a signature that merely counted
    // vertices could miss it.
    label.text = "Twinflop";
    const std::uint64_t changed = DrawDataSignature(frame.Draw(world));
    EXPECT_NE(changed, first);
    label.color.a = 0.9f;
    EXPECT_NE(DrawDataSignature(frame.Draw(world)), changed);
}

TEST_F(WidgetDrawTest, OpenDropdownListDrawsOverEverythingAfter) {
    GameObject& object = scene.Rect("Language", nullptr, {100.0f, 500.0f}, {300.0f, 60.0f}).gameObject();
    object.AddComponent<Image>().color = kRed;
    Dropdown& dropdown = object.AddComponent<Dropdown>();
    dropdown.AddOptions({"English", "Français", "Español"});
    Box("Later", {0.0f, 0.0f}, {540.0f, 960.0f}, kBlue);
    // Kept as a number because the list itself is refilled when the open dropdown is drawn.
    const int closed = frame.List(world).VtxBuffer.Size;
    dropdown.Show();
    const ImDrawList& list = frame.List(world);
    EXPECT_GT(list.VtxBuffer.Size, closed);
    // The list's entries hang below the dropdown: the last vertices lie there, over the blue page.
    const ImDrawVert& last = list.VtxBuffer.back();
    // The dropdown's lower edge is 500 up, or 460 px from the top, so a larger y lies below it.
    EXPECT_GT(last.pos.y, 960.0f - 500.0f);
    EXPECT_LT(FirstVertexOf(list, PackColor(kBlue)), list.VtxBuffer.Size - 1);
}

TEST_F(WidgetDrawTest, SlidersDrawTheirOwnTrackAndGroupedTogglesLightTheirFaceWhenOn) {
    GameObject& sliderObject = scene.Rect("Volume", nullptr, {20.0f, 100.0f}, {300.0f, 40.0f}).gameObject();
    sliderObject.AddComponent<Image>().color = kRed;  // its hit area
    sliderObject.AddComponent<Slider>().SetValue(0.5f);
    const ImDrawList& list = frame.List(world);
    // The slider replaces the look of the image on its object, which remains there to receive the
    // pointer.
    EXPECT_EQ(VerticesOf(list, PackColor(kRed)).count, 0);
    // The orange fill from the left end, and the knob's orange ring about the middle (radius 20).
    const Bounds orange = VerticesOf(list, PackColor(widget_palette::kPrimary));
    ASSERT_GT(orange.count, 0);
    EXPECT_NEAR(orange.min.x, 20.0f, 1.0f);
    // The track runs from 20 to 320, so a value of 0.5 puts the knob's centre at 170 and its
    // ring's outer edge at 190.
    EXPECT_NEAR(orange.max.x, 20.0f + 150.0f + 20.0f, 1.0f);

    GameObject& row = scene.Rect("Row", nullptr, {20.0f, 300.0f}, {400.0f, 60.0f}).gameObject();
    ToggleGroup& group = row.AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        GameObject& object = scene.Rect(i ? "Two" : "One", &row, {200.0f * i, 0.0f}, {180.0f, 60.0f}).gameObject();
        object.AddComponent<Image>().color = kBlue;
        toggles[i] = &object.AddComponent<Toggle>();
        // Both toggles join the group before one is switched on, so the group already knows them
        // when the choice is made.
        toggles[i]->SetGroup(&group);
    }
    toggles[1]->SetIsOn(true);
    const Bounds lit = VerticesOf(frame.List(world), PackColor(widget_palette::kChosen));
    ASSERT_GT(lit.count, 0);
    // The row starts at 20 and the second toggle 200 further on, so its face begins at 220. The
    // first ends at 200, and a lit first face would pull the minimum down to 20.
    EXPECT_GE(lit.min.x, 20.0f + 200.0f - 0.01f);  // the second one's face, not the first's
}

TEST(WidgetFontsTest, EveryContentFaceHasTheGameLettersAndDrawsNoBreakSpacesAsSpaces) {
    // ImGui::GetIO needs a current context, so one is created before the atlas is used.
    ImGuiContext* context = ImGui::CreateContext();
    WidgetFonts fonts(std::filesystem::path(TWINFLIP_CONTENT) / "fonts");
    fonts.Prepare(*ImGui::GetIO().Fonts, 1.0f);
    for (const char* stem : {"Comfortaa-Regular", "Comfortaa-Bold", "LobsterTwo-BoldItalic"}) {
        ASSERT_TRUE(fonts.Has(stem)) << stem;
        const ImFont* face = fonts.Face(stem, false, 22.0f);
        ASSERT_NE(face, nullptr);
        for (ImWchar c : {0xE9, 0xE8, 0xE7, 0xF1, 0xC1, 0xA1, 0xBF, 0x153, 0x152, 0xAB, 0xBB, 0x20AC}) {
            // The lookup without fallback returns null for a missing letter; the ordinary one
            // would hide the gap behind a substitute glyph.
            EXPECT_NE(face->FindGlyphNoFallback(c), nullptr) << stem << " U+" << std::hex << c;
        }
        // U+00A0 and U+202F are the no-break space and its narrow form, as used before French
        // punctuation.
        for (ImWchar space : {0xA0, 0x202F}) {
            const ImFontGlyph* glyph = face->FindGlyph(space);
            ASSERT_NE(glyph, nullptr);
            EXPECT_NE(glyph, face->FallbackGlyph) << stem;
            EXPECT_FALSE(glyph->Visible) << stem;
            // An invisible glyph must still advance the pen, or the words on either side would run
            // together.
            EXPECT_GT(glyph->AdvanceX, 0.0f) << stem;
        }
    }
    ImGui::DestroyContext(context);
}

TEST(WidgetFontsTest, FacesResolveByNameBoldSiblingAndSize) {
    ImGuiContext* context = ImGui::CreateContext();
    WidgetFonts fonts(std::filesystem::path(TWINFLIP_CONTENT) / "fonts");
    fonts.Prepare(*ImGui::GetIO().Fonts, 2.0f);
    EXPECT_EQ(fonts.Resolve("", false), "Comfortaa-Regular");
    EXPECT_EQ(fonts.Resolve("", true), "Comfortaa-Bold");
    // This face is bold already and has no separate bold sibling, so asking for bold gives the
    // same face back.
    EXPECT_EQ(fonts.Resolve("LobsterTwo-BoldItalic", true), "LobsterTwo-BoldItalic");
    {
        test::QuietLog quiet;
        // An unknown name falls back to the regular face, so text with a mistyped font is still
        // drawn.
        EXPECT_EQ(fonts.Resolve("NoSuchFace", false), "Comfortaa-Regular");
    }
    // Tiers at scale 2 are 36, 60 and 104 px; a size takes the nearest one not much smaller.
    EXPECT_FLOAT_EQ(fonts.Face("", false, 28.0f)->FontSize, 36.0f);
    // 36 px is nearer to 44 than 60 is, but it would have to be enlarged by over a fifth, so the
    // next tier up is taken. A size of 300 is beyond the tiers and gets the largest.
    EXPECT_FLOAT_EQ(fonts.Face("", false, 44.0f)->FontSize, 60.0f);
    EXPECT_FLOAT_EQ(fonts.Face("", false, 300.0f)->FontSize, 104.0f);
    // The atlas was prepared for scale 2. A tenth more is tolerated, while 3.0 and 1.5, half more
    // and a quarter less, call for new glyphs.
    EXPECT_FALSE(fonts.NeedsRebuild(2.2f));
    EXPECT_TRUE(fonts.NeedsRebuild(3.0f));
    EXPECT_TRUE(fonts.NeedsRebuild(1.5f));
    ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace tf
