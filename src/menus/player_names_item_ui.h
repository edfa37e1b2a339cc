#pragma once

#include <array>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class GlobalDatas;
class TextField;

// The names two players at one device type: each field shows the kept name when the screen is
// shown, and what is typed is kept, cleaned, when the field lets the keyboard go.
class PlayerNamesItemUI : public Component {
public:
    std::array<Weak<TextField>, 2> fields;  // editor, player 1 then player 2
    Weak<GlobalDatas> globalDatas;

    void Awake() override;
    void OnEnable() override;

private:
    void Keep(int index);
};

}  // namespace tf
