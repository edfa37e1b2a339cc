#pragma once

#include "platform/component.h"
#include "platform/localization.h"
#include "platform/prefab.h"

namespace tf {

class GameObject;
class Image;
class LocaleCardNameItemUI;
class RectTransform;
class Text;
struct CardData;

// The codex's details of one card: its name in the interface language, its picture, and its
// name in every other language, rebuilt at each showing.
class CodexCardInfosPanel : public Component {
public:
    Text* menuTitleText = nullptr;                      // editor
    LocalizedString menuTitleLocale;                    // editor
    RectTransform* rectSliderParent = nullptr;          // editor; receives the name entries
    Image* cardImage = nullptr;                         // editor
    GameObject* speakerMark = nullptr;                  // editor; shown while words are spoken
    Prefab<LocaleCardNameItemUI> localeCardNamePrefab;  // editor
    const CardData* cardSelected = nullptr;             // set by the card entry that opens the panel

    // Removes the entries placed in the scene at design time.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // The picture's tap handler: says the card's name in the interface language.
    void SayCardName();

private:
    void ShowTitle(const CardData& card, int interfaceLocale);
    void BuildNameEntries(const CardData& card);
    void Clear();
};

}  // namespace tf
