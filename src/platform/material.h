#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/assets.h"
#include "platform/color.h"

namespace tf {

// How a surface is shaded: a main texture, colour properties by name and shader keywords.
// A value type: copying gives an independent material.
class Material {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kEmissionColor = "_EmissionColor";
    static constexpr std::string_view kEmissionKeyword = "_EMISSION";

    // Opaque white main colour and opaque black emission, the emission keyword off.
    explicit Material(std::string name = "Default");

    std::string name;
    const Sprite* mainTexture = nullptr;  // content asset; outlives every material using it

    Color color() const { return GetColor(kColor); }
    void SetColor(Color value) { SetColor(kColor, value); }

    // A property never set reads as transparent black.
    Color GetColor(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    bool HasColor(std::string_view property) const;
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    const std::set<std::string, std::less<>>& keywords() const { return keywords_; }

private:
    std::map<std::string, Color, std::less<>> colors_;
    std::set<std::string, std::less<>> keywords_;
};

}  // namespace tf
