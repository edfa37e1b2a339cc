#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class Dropdown;
class GlobalDatas;

// The word-language row of the image-to-word mode: a dropdown showing the settings' word language.
class CustomLangageChoicePanelUI : public Component {
public:
    Weak<Dropdown> dropdown;  // editor; entry i is Langage i
    Weak<GlobalDatas> globalDatas;

    // The settings are looked up again at each showing, which comes before the first frame.
    void OnEnable() override;
    void Start() override;

private:
    void FindGlobalDatas();
};

// The change handler the menu scene binds to a word-language dropdown.
void BindWordLangageDropdown(Dropdown& dropdown, World& world);

}  // namespace tf
