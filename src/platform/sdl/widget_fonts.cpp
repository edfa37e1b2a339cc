#include "platform/sdl/widget_fonts.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <imgui.h>
#include <stb_truetype.h>

#include "platform/log.h"

namespace tf {
namespace {

// Latin-1 (French and Spanish: é, ñ, «», ¿¡) and the three French letters beyond it (œ Œ Ÿ),
// general punctuation (no-break and thin spaces, dashes, curly quotes, ellipsis), the euro sign
// and the replacement mark. The rest of Latin Extended-A, which none of the languages uses, would
// be two fifths of the atlas and of its baking time.
const ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0152, 0x0153, 0x0178, 0x0178, 0x2000, 0x206F,
                                0x20AC, 0x20AC, 0xFFFD, 0xFFFD, 0};

// Spaces some faces lack: drawn as the face's ordinary space rather than as a missing glyph.
constexpr ImWchar kSpaceLike[] = {0x00A0, 0x2007, 0x2009, 0x200A, 0x202F};

// Font files larger than this are not fonts the game ships.
constexpr std::uintmax_t kMaxFontBytes = 16u << 20;

bool ReadFontFile(const std::filesystem::path& file, std::vector<unsigned char>& data) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size == 0 || size > kMaxFontBytes) return false;
    // In one block of the file's size: grown a character at a time it would keep up to twice that.
    std::ifstream in(file, std::ios::binary);
    data.resize(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(size)) ||
        in.peek() != std::char_traits<char>::eof()) {
        return false;
    }
    stbtt_fontinfo info;
    const int offset = stbtt_GetFontOffsetForIndex(data.data(), 0);
    return offset >= 0 && stbtt_InitFont(&info, data.data(), offset) != 0;
}

float TierPixels(float tier, float canvasScale) { return std::clamp(std::round(tier * canvasScale), 8.0f, 160.0f); }

float Scale(const ImFont* face, float size) { return face && face->FontSize > 0.0f ? size / face->FontSize : 0.0f; }

}  // namespace

WidgetFonts::WidgetFonts(const std::filesystem::path& fontsDir) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(fontsDir, error)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".ttf" || ext == ".otf")) files.push_back(entry.path());
    }
    if (error) Log::Error("fonts folder " + fontsDir.string() + " cannot be read: " + error.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        Typeface face{file.stem().string(), {}, {}};
        if (!ReadFontFile(file, face.data)) {
            Log::Error("font " + file.string() + " cannot be read as a TrueType or OpenType font");
            continue;
        }
        faces_.push_back(std::move(face));
    }
}

bool WidgetFonts::Covers(char32_t codepoint) {
    for (const ImWchar* range = kGlyphRanges; range[0] != 0; range += 2) {
        if (codepoint >= range[0] && codepoint <= range[1]) return true;
    }
    return false;
}

bool WidgetFonts::NeedsRebuild(float canvasScale) const {
    if (bakedScale_ <= 0.0f) return true;
    const float ratio = canvasScale / bakedScale_;
    return ratio < 0.8f || ratio > 1.25f;
}

bool WidgetFonts::Prepare(ImFontAtlas& atlas, float canvasScale) {
    if (!(canvasScale > 0.0f)) canvasScale = 1.0f;
    if (!NeedsRebuild(canvasScale)) return false;
    atlas.Clear();
    atlas.Flags |= ImFontAtlasFlags_NoMouseCursors | ImFontAtlasFlags_NoPowerOfTwoHeight;
    for (Typeface& face : faces_) Bake(atlas, face, canvasScale);
    // Without any face the atlas still needs one, so a frame can begin.
    fallback_ = faces_.empty() ? atlas.AddFontDefault() : nullptr;
    atlas.Build();
    for (Typeface& face : faces_) {
        for (ImFont* tier : face.tiers) {
            for (ImWchar space : kSpaceLike) {
                if (!tier->FindGlyphNoFallback(space)) tier->AddRemapChar(space, ' ');
            }
        }
    }
    // The atlas keeps a copy of every face's file for each size it baked; the glyphs are baked
    // now, and a rebuild adds the faces again from faces_.
    atlas.ClearInputData();
    bakedScale_ = canvasScale;
    return true;
}

void WidgetFonts::Bake(ImFontAtlas& atlas, Typeface& face, float canvasScale) {
    for (std::size_t t = 0; t < kTierSizes.size(); ++t) {
        const float pixels = TierPixels(kTierSizes[t], canvasScale);
        ImFontConfig config;
        config.FontDataOwnedByAtlas = false;
        // Small sizes gain from horizontal oversampling; large glyphs are sharp without it.
        config.OversampleH = pixels < 28.0f ? 2 : 1;
        config.OversampleV = 1;
        config.PixelSnapH = false;
        face.tiers[t] = atlas.AddFontFromMemoryTTF(face.data.data(), static_cast<int>(face.data.size()), pixels,
                                                   &config, kGlyphRanges);
    }
}

const WidgetFonts::Typeface* WidgetFonts::Find(std::string_view stem) const {
    for (const Typeface& face : faces_) {
        if (face.stem == stem) return &face;
    }
    return nullptr;
}

bool WidgetFonts::Has(std::string_view stem) const { return Find(stem) != nullptr; }

const std::string& WidgetFonts::Resolve(std::string_view name, bool bold) const {
    static const std::string kNone;
    const Typeface* face = Find(name.empty() ? std::string_view(kDefaultFace) : name);
    if (!face) {
        if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), name) == reportedUnknown_.end()) {
            reportedUnknown_.emplace_back(name);
            Log::Warning("font \"" + std::string(name) + "\" is not in the content; labels use " + kDefaultFace);
        }
        face = Find(kDefaultFace);
    }
    if (!face) return faces_.empty() ? kNone : faces_.front().stem;
    if (bold) {
        // A regular face's bold sibling shares its family name: Family-Regular → Family-Bold.
        const std::string& stem = face->stem;
        const std::size_t dash = stem.rfind('-');
        const std::string family = dash == std::string::npos ? stem : stem.substr(0, dash);
        if (const Typeface* boldFace = Find(family + "-Bold")) return boldFace->stem;
    }
    return face->stem;
}

ImFont* WidgetFonts::Face(std::string_view name, bool bold, float pixelSize) const {
    if (bakedScale_ <= 0.0f) return nullptr;
    const Typeface* face = Find(Resolve(name, bold));
    if (!face) return fallback_;
    // Drawing a baked size down a little stays crisp; drawing it up blurs, so prefer the larger.
    for (ImFont* tier : face->tiers) {
        if (tier && tier->FontSize >= pixelSize * 0.85f) return tier;
    }
    return face->tiers.back();
}

float WidgetFonts::Measurer::Advance(const TextStyle& style, char32_t codepoint) const {
    const ImFont* face = fonts_.Face(name_, style.bold, style.size);
    if (!face) return 0.0f;
    const float advance = codepoint <= 0xFFFF ? face->GetCharAdvance(static_cast<ImWchar>(codepoint))
                                              : face->FallbackAdvanceX;
    return advance * Scale(face, style.size);
}

float WidgetFonts::Measurer::Ascent(const TextStyle& style) const {
    const ImFont* face = fonts_.Face(name_, style.bold, style.size);
    return face ? face->Ascent * Scale(face, style.size) : style.size * 0.8f;
}

float WidgetFonts::Measurer::Descent(const TextStyle& style) const {
    const ImFont* face = fonts_.Face(name_, style.bold, style.size);
    return face ? -face->Descent * Scale(face, style.size) : style.size * 0.2f;
}

}  // namespace tf
