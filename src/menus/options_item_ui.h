#pragma once

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class Dropdown;
class GlobalDatas;
class Toggle;

// The general options panel: the interface language and whether a found pair's name is shown.
class OptionsItemUI : public Component {
public:
    Weak<Dropdown> dropdown;      // editor; entry i is available locale i
    Weak<Toggle> showCardOption;  // editor
    Weak<GlobalDatas> globalDatas;

    void Awake() override;
    // Runs before Start on the first showing, as the language comes before the card-name option.
    void OnEnable() override;
    void Start() override;

    void SetShowCardnameOption(bool value);

private:
    // The stored interface language, English when the store holds no available one.
    int StoredLocaleIndex();
    void ShowStoredCardNameChoice();
};

// The change handler the menu scene binds to the card-name toggle.
void BindShowCardOption(OptionsItemUI& optionsItem);

}  // namespace tf
