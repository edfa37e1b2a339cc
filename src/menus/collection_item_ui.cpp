#include "menus/collection_item_ui.h"

#include "data/global_datas.h"
#include "menus/preview_card_pack.h"
#include "menus/preview_item_ui.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {

// The previews hide themselves when created, so they are looked up among hidden objects.
void CollectionItemUI::Awake() {
    globalDatas = world().FindObjectOfType<GlobalDatas>(true);
    previewCardPack = world().FindObjectOfType<PreviewCardPack>(true);
    previewItemUI = world().FindObjectOfType<PreviewItemUI>(true);
}

// The chosen pack lives in the settings: a story level or a short game may have changed it.
void CollectionItemUI::OnEnable() {
    UpdateCollection();
    const Weak<CollectionItemUI> self(this);
    if (Button* left = leftArrow.Get()) {
        leftListener_ = left->onClick.AddListener([self] { if (self) self->LeftMove(); });
    }
    if (Button* right = rightArrow.Get()) {
        rightListener_ = right->onClick.AddListener([self] { if (self) self->RightMove(); });
    }
}

void CollectionItemUI::OnDisable() {
    if (Button* left = leftArrow.Get()) left->onClick.RemoveListener(leftListener_);
    if (Button* right = rightArrow.Get()) right->onClick.RemoveListener(rightListener_);
    leftListener_ = {};
    rightListener_ = {};
}

void CollectionItemUI::UpdateCollection() {
    const GlobalDatas* datas = globalDatas.Get();
    if (!datas) return;
    currentCollectionIDSelected = datas->GetCurrentCardCollection();
    if (Text* label = collectionName.Get()) label->text = datas->GetCurrentCardCollectionName();
}

void CollectionItemUI::LeftMove() {
    const int n = PackCount();
    SelectCollection(currentCollectionIDSelected <= 0 ? n - 1 : currentCollectionIDSelected - 1);
}

void CollectionItemUI::RightMove() {
    const int n = PackCount();
    SelectCollection(currentCollectionIDSelected < n - 1 ? currentCollectionIDSelected + 1 : 0);
}

int CollectionItemUI::PackCount() const {
    const GlobalDatas* datas = globalDatas.Get();
    return datas ? static_cast<int>(datas->playableCardCollection.size()) : 0;
}

// Without a playable pack there is nothing to step to, so the arrows do nothing.
void CollectionItemUI::SelectCollection(int ID) {
    if (PackCount() == 0) return;
    currentCollectionIDSelected = ID;
    globalDatas->SetCurrentCardCollection(ID);
    UpdateCollection();
    if (PreviewCardPack* preview = previewCardPack.Get()) preview->UpdatePreview();
    if (PreviewItemUI* preview = previewItemUI.Get()) preview->UpdatePreview();
}

}  // namespace tf
