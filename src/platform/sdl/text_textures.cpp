/*
 * Turns strings into GL textures and into broken lines, using glyph shapes and metrics from
 * stb_truetype. A request looks in a cache first; on a miss the font is loaded, or found among
 * those already loaded, and the text is decoded from UTF-8, placed by pen positions and rasterised
 * or measured. Baking and measuring share the same pen calculation, so a texture's extent agrees
 * with the width used for line breaking. Failed fonts are remembered too and lead to empty
 * textures and zero widths.
 */
#include "platform/sdl/text_textures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "platform/log.h"
#include "platform/sdl/gl_api.h"
#include "platform/sdl/texture_cache.h"

namespace tf {
namespace {

constexpr int kPadding = 2;  // pixels around the text so filtering never bleeds off an edge

}  // namespace

// The font info points into `data` rather than copying it, so the bytes must stay unchanged and
// live as long as `info` is used.
struct FontFace::Impl {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
};

FontFace::FontFace() : impl_(std::make_unique<Impl>()) {}
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::Load(const std::filesystem::path& file, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read " + file.string();
        return nullptr;
    }
    // The constructor is private, which std::make_unique cannot reach, hence the plain new.
    std::unique_ptr<FontFace> face(new FontFace());
    face->impl_->data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    const unsigned char* bytes = face->impl_->data.data();
    const bool large = face->impl_->data.size() >= 12;  // the smallest font header
    // Index 0 picks the first font of a collection, or the only one in a plain file. Files too
    // short for a header get -1 and so share the error path of unrecognised ones.
    const int offset = large ? stbtt_GetFontOffsetForIndex(bytes, 0) : -1;
    if (offset < 0 || !stbtt_InitFont(&face->impl_->info, bytes, offset)) {
        if (error) *error = file.string() + " is not a TrueType or OpenType font";
        return nullptr;
    }
    return face;
}

// Works in two passes over the codepoints: the first measures how far glyphs reach past the line,
// the second rasterises them into a bitmap of the size found. Empty text still gives a bitmap,
// holding only padding around the line.
TextBitmap FontFace::Bake(const std::string& text, int lineHeight) const {
    const stbtt_fontinfo& info = impl_->info;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // The descent is negative, so the difference is the full height. With ascent 1500, descent
    // -500 and a 64 pixel line the scale is 64 / 2000 = 0.032, which puts the baseline 48 pixels
    // below the line's top.
    const float scale = static_cast<float>(lineHeight) / static_cast<float>(ascent - descent);
    const std::vector<char32_t> codepoints = DecodeUtf8(text);
    // Pen positions first, so the bitmap is allocated once at its final width.
    const std::vector<float> pens = Pens(codepoints, scale);
    const float pen = pens.back();
    // Accents and descenders may reach past the line; the bitmap grows evenly so the line stays
    // centred in it.
    int overshoot = 0;
    const float lineTop = ascent * scale;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBox(&info, static_cast<int>(codepoints[i]), scale, scale, &x0, &y0, &x1, &y1);
        // Glyphs without an outline, such as a space, have an empty box but still move the pen.
        if (x1 <= x0 || y1 <= y0) continue;
        // Box rows count downwards from the baseline, so y0 is negative above it. With the
        // baseline at 48 of 64, y0 = -52 overshoots the top by 4 and y1 = 20 the bottom by 4; the
        // margin becomes 6 and the bitmap 76 high.
        overshoot = std::max(overshoot, static_cast<int>(std::ceil(-y0 - lineTop)));
        overshoot = std::max(overshoot, static_cast<int>(std::ceil(y1 - (lineHeight - lineTop))));
    }
    const int margin = kPadding + overshoot;
    TextBitmap bitmap;
    bitmap.width = static_cast<int>(std::ceil(pen)) + 2 * kPadding;
    bitmap.height = lineHeight + 2 * margin;
    bitmap.coverage.assign(static_cast<std::size_t>(bitmap.width) * bitmap.height, 0);
    // Padding and overshoot are left out, so the extent describes the line itself and not the
    // whole bitmap.
    bitmap.unitExtent = {pen / lineHeight, 1.0f};
    const float baseline = margin + lineTop;

    std::vector<unsigned char> glyph;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        const int codepoint = static_cast<int>(codepoints[i]);
        const float x = kPadding + pens[i];
        // The fraction of the pen position goes to the rasteriser and the whole part to `left`, so
        // letter spacing isn't rounded to pixels. At x = 12.4 the glyph is drawn shifted by 0.4
        // and placed from column 12.
        const float shift = x - std::floor(x);
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(&info, codepoint, scale, scale, shift, 0.0f, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) continue;
        glyph.assign(static_cast<std::size_t>(w) * h, 0);
        stbtt_MakeCodepointBitmapSubpixel(&info, glyph.data(), w, h, w, scale, scale, shift, 0.0f, codepoint);
        const int left = static_cast<int>(std::floor(x)) + x0;
        const int top = static_cast<int>(std::lround(baseline)) + y0;
        for (int row = 0; row < h; ++row) {
            const int y = top + row;
            if (y < 0 || y >= bitmap.height) continue;
            for (int col = 0; col < w; ++col) {
                const int px = left + col;
                if (px < 0 || px >= bitmap.width) continue;
                unsigned char& out = bitmap.coverage[static_cast<std::size_t>(y) * bitmap.width + px];
                // Glyph boxes can overlap, for instance after kerning. Keeping the larger value
                // stops an empty corner of one glyph from erasing its neighbour.
                out = std::max(out, glyph[static_cast<std::size_t>(row) * w + col]);
            }
        }
    }
    return bitmap;
}

// Scaling by one over the font's height gives the same measure as Bake's pen / lineHeight, without
// rasterising.
float FontFace::UnitWidth(const std::string& text) const {
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &ascent, &descent, &gap);
    return Pens(DecodeUtf8(text), 1.0f / static_cast<float>(ascent - descent)).back();
}

// The result has one entry more than the codepoints, so back() is valid even for empty text.
// Advances 1000 and 1200 with a kerning of -100 at scale 0.032 give 0, 28.8 and 67.2.
std::vector<float> FontFace::Pens(const std::vector<char32_t>& codepoints, float scale) const {
    std::vector<float> pens;
    float pen = 0.0f;
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
        pens.push_back(pen);
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoints[i]), &advance, &bearing);
        pen += advance * scale;
        if (i + 1 < codepoints.size()) {
            pen += scale * stbtt_GetCodepointKernAdvance(&impl_->info, static_cast<int>(codepoints[i]),
                                                         static_cast<int>(codepoints[i + 1]));
        }
    }
    pens.push_back(pen);
    return pens;
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
    std::vector<char32_t> out;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    for (std::size_t i = 0; i < size;) {
        const unsigned char lead = bytes[i];
        const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        // A stray or cut-off byte yields one replacement and a step of one byte, so decoding picks
        // up again at the next. The bytes E2 82 at the end of a text give two replacements.
        if (length == 0 || i + length > size) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte. For C3 A9 it is 0x1F, leaving 3;
        // shifting by 6 and adding 0x29 gives U+00E9.
        char32_t codepoint = length == 1 ? lead : lead & (0xFF >> (length + 1));
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) valid = false;
            codepoint = (codepoint << 6) | (bytes[i + k] & 0x3F);
        }
        out.push_back(valid ? codepoint : U'\uFFFD');
        i += valid ? length : 1;
    }
    return out;
}

TextTextures::TextTextures(std::filesystem::path defaultFont) : defaultFont_(std::move(defaultFont)) {}

TextTextures::~TextTextures() {
    for (auto& [key, texture] : textures_) {
        if (texture.id) glDeleteTextures(1, &texture.id);
    }
}

const FontFace* TextTextures::Face(const std::filesystem::path& font) {
    // The default is resolved before the lookup, so an empty path and the default font's own path
    // share one face.
    const std::filesystem::path& file = font.empty() ? defaultFont_ : font;
    auto found = faces_.find(file.string());
    if (found != faces_.end()) return found->second.get();
    std::string error;
    std::unique_ptr<FontFace> face = FontFace::Load(file, &error);
    if (!face) Log::Error("font: " + error);
    // A failed load is stored as null, so the file isn't read again and the error is logged once.
    return faces_.emplace(file.string(), std::move(face)).first->second.get();
}

const TextTextures::Texture& TextTextures::Get(const std::filesystem::path& font, const std::string& text) {
    auto key = std::make_pair(font.string(), text);
    if (auto found = textures_.find(key); found != textures_.end()) return found->second;
    Texture texture;
    if (const FontFace* face = Face(font); face && !text.empty()) {
        const TextBitmap bitmap = face->Bake(text, kLineHeight);
        // Colour is white even where coverage is 0, so filtering at the edges blends only alpha
        // and brings in no dark fringe.
        std::vector<unsigned char> rgba(bitmap.coverage.size() * 4, 255);
        for (std::size_t i = 0; i < bitmap.coverage.size(); ++i) rgba[i * 4 + 3] = bitmap.coverage[i];
        texture.id = UploadRgbaTexture(rgba.data(), bitmap.width, bitmap.height, true);
        texture.width = bitmap.width;
        texture.height = bitmap.height;
        texture.unitExtent = bitmap.unitExtent;
    }
    return textures_.emplace(std::move(key), texture).first->second;
}

const TextMeshLines& TextTextures::Lines(const std::filesystem::path& font, const TextMesh& mesh) {
    // The key must hold each mesh setting that affects Layout; one left out would bring back lines
    // made for another value.
    LinesKey key{font.string(), mesh.text,          mesh.boxSize.x, mesh.boxSize.y,
                 mesh.fontSize, mesh.minFontSize, mesh.maxLines};
    if (auto found = lines_.find(key); found != lines_.end()) return found->second;
    const FontFace* face = Face(font);
    TextMeshLines lines = mesh.Layout([face](const std::string& line) { return face ? face->UnitWidth(line) : 0.0f; });
    return lines_.emplace(std::move(key), std::move(lines)).first->second;
}

}  // namespace tf
