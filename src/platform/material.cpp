/*
 * Keeps colours and keywords by name in containers with a transparent comparison, so a lookup
 * takes a string_view without building a string.
 */
#include "platform/material.h"

namespace tf {

Material::Material(std::string name) : name(std::move(name)) {
    // Both are stored, so HasColor is true for them on a new material; left unset, emission would
    // read as Clear.
    SetColor(kColor, Color::White());
    SetColor(kEmissionColor, Color::Black());
}

Color Material::GetColor(std::string_view property) const {
    auto found = colors_.find(property);
    return found == colors_.end() ? Color::Clear() : found->second;
}

void Material::SetColor(std::string_view property, Color value) {
    auto found = colors_.find(property);
    if (found == colors_.end()) {
        colors_.emplace(std::string(property), value);
    } else {
        found->second = value;
    }
}

bool Material::HasColor(std::string_view property) const { return colors_.contains(property); }

void Material::EnableKeyword(std::string_view keyword) {
    if (!IsKeywordEnabled(keyword)) keywords_.emplace(keyword);
}

void Material::DisableKeyword(std::string_view keyword) {
    auto found = keywords_.find(keyword);
    // Erased by iterator, since erasing by a string_view key needs C++23.
    if (found != keywords_.end()) keywords_.erase(found);
}

bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }

}  // namespace tf
