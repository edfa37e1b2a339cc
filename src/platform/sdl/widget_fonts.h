#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdl/widget_text_layout.h"

struct ImFont;
struct ImFontAtlas;

namespace tf {

// The content's typefaces baked into an ImGui font atlas. The atlas of this ImGui version holds
// fixed sizes, so every face is baked at a few sizes fitted to the canvas scale, and a label
// draws from the nearest baked size at or above the one it asks for.
class WidgetFonts {
public:
    static constexpr const char* kDefaultFace = "Comfortaa-Regular";
    // Baked sizes in canvas reference pixels: small print, body and buttons, headings and more.
    static constexpr std::array<float, 3> kTierSizes{18.0f, 30.0f, 52.0f};

    // Reads every .ttf and .otf of the folder; a file that is not a font is reported and skipped.
    explicit WidgetFonts(const std::filesystem::path& fontsDir);

    // Bakes the atlas for `canvasScale` unless it already suits it; true when it was rebuilt,
    // so its texture must be uploaded again.
    bool Prepare(ImFontAtlas& atlas, float canvasScale);
    bool NeedsRebuild(float canvasScale) const;

    // The baked face for a label's font name (a file stem; empty or unknown → the default face),
    // its bold variant when asked, at the tier that suits `pixelSize`. Null before Prepare or
    // when no font could be read.
    ImFont* Face(std::string_view name, bool bold, float pixelSize) const;
    // The stem actually used for a name: unknown names fall back to the default face.
    const std::string& Resolve(std::string_view name, bool bold) const;
    bool Has(std::string_view stem) const;
    // True when the atlas is baked with the codepoint (if its face has a glyph for it); others
    // are drawn as the replacement mark.
    static bool Covers(char32_t codepoint);

    // Metrics of one label's font, for the text layout.
    class Measurer final : public TextMeasurer {
    public:
        Measurer(const WidgetFonts& fonts, std::string_view name) : fonts_(fonts), name_(name) {}
        float Advance(const TextStyle& style, char32_t codepoint) const override;
        float Ascent(const TextStyle& style) const override;
        float Descent(const TextStyle& style) const override;

    private:
        const WidgetFonts& fonts_;
        std::string_view name_;
    };

private:
    struct Typeface {
        std::string stem;
        std::vector<unsigned char> data;  // the atlas reads it while baking; kept for rebuilds
        std::array<ImFont*, kTierSizes.size()> tiers{};
    };

    const Typeface* Find(std::string_view stem) const;
    void Bake(ImFontAtlas& atlas, Typeface& face, float canvasScale);

    std::vector<Typeface> faces_;
    float bakedScale_ = 0.0f;  // 0: nothing baked yet
    ImFont* fallback_ = nullptr;  // ImGui's own face, when the content has none
    mutable std::vector<std::string> reportedUnknown_;
};

}  // namespace tf
