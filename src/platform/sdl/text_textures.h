#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include <glm/glm.hpp>

#include "platform/text_mesh.h"

namespace tf {

// One line of text rasterised as coverage (0..255), one byte per pixel, top row first.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> coverage;
    // The line's advance and height in line heights: its extent at font size 1.
    glm::vec2 unitExtent{0.0f};
};

// A TrueType or OpenType font file read into memory for stb_truetype.
class FontFace {
public:
    // Null with the reason in `error` when the file cannot be read or is not a font.
    static std::unique_ptr<FontFace> Load(const std::filesystem::path& file, std::string* error);
    ~FontFace();

    // UTF-8 `text` on one line, `lineHeight` pixels from the ascender to the descender.
    TextBitmap Bake(const std::string& text, int lineHeight) const;
    // The advance of `text` on one line, in line heights: its width at font size 1.
    float UnitWidth(const std::string& text) const;

private:
    FontFace();
    // The pen position before each codepoint, and after the last, at `scale` font units a pixel.
    std::vector<float> Pens(const std::vector<char32_t>& codepoints, float scale) const;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Code points of UTF-8 text; malformed bytes read as U+FFFD.
std::vector<char32_t> DecodeUtf8(const std::string& text);

// GL textures of baked texts, one per (font, text), white with the coverage as alpha.
// Needs a current GL context for every call, the destructor included.
class TextTextures {
public:
    static constexpr int kLineHeight = 64;  // pixels per line at which texts are baked

    struct Texture {
        unsigned int id = 0;  // 0 when the text has no visible pixels or no font
        int width = 0;
        int height = 0;
        glm::vec2 unitExtent{0.0f};
    };

    explicit TextTextures(std::filesystem::path defaultFont);
    ~TextTextures();
    TextTextures(const TextTextures&) = delete;
    TextTextures& operator=(const TextTextures&) = delete;

    // `font` empty for the default font.
    const Texture& Get(const std::filesystem::path& font, const std::string& text);
    // The lines of a 3D text as its box and sizes break them; remembered per text and settings.
    const TextMeshLines& Lines(const std::filesystem::path& font, const TextMesh& mesh);

private:
    const FontFace* Face(const std::filesystem::path& font);

    std::filesystem::path defaultFont_;
    std::map<std::string, std::unique_ptr<FontFace>> faces_;  // null for a font that failed
    std::map<std::pair<std::string, std::string>, Texture> textures_;
    using LinesKey = std::tuple<std::string, std::string, float, float, float, float, int>;
    std::map<LinesKey, TextMeshLines> lines_;
};

}  // namespace tf
