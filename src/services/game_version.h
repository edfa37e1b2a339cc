#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class Text;

// The version label of the menus: "v." and the version the build declares.
class GameVersion : public Component {
public:
    Weak<Text> text;  // the label on the same object

    void Awake() override;
    void OnEnable() override;

private:
    void UpdateText();
};

}  // namespace tf
