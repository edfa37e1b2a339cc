#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event.h"

namespace tf {

class Button;
class GlobalDatas;
class PreviewCardPack;
class PreviewItemUI;
class Text;

// The pack chooser: the chosen pack's name between two arrows that cycle through the playable
// packs, refreshing the pack previews at every step.
class CollectionItemUI : public Component {
public:
    Weak<Text> collectionName;            // editor
    int currentCollectionIDSelected = 0;  // index in the settings' playable packs
    Weak<Button> leftArrow;               // editor
    Weak<Button> rightArrow;              // editor
    Weak<GlobalDatas> globalDatas;
    Weak<PreviewCardPack> previewCardPack;
    Weak<PreviewItemUI> previewItemUI;  // the flat preview, when the menu has one

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateCollection();
    void LeftMove();
    void RightMove();

private:
    int PackCount() const;
    void SelectCollection(int ID);

    ListenerId leftListener_;
    ListenerId rightListener_;
};

}  // namespace tf
