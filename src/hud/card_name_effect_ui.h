#pragma once

#include <string>

#include "platform/component.h"

namespace tf {

class Text;
struct Font;

// The popup with the name of the pair just found, in a special font for a lucky pair.
class CardNameEffectUI : public Component {
public:
    Text* text = nullptr;               // editor
    const Font* normalFont = nullptr;   // editor
    const Font* LuckFont = nullptr;     // editor

    void Inflate(const std::string& txt, bool isLuck);
};

}  // namespace tf
