#pragma once

#include <vector>

#include "platform/component.h"

namespace tf {

class CardObjectPreview;
class GlobalDatas;

// A group of 3D cards in the menu showing random cards of the chosen pack.
class PreviewCardPack : public Component {
public:
    std::vector<CardObjectPreview*> cardObjectPreviews;
    GlobalDatas* globalDatas = nullptr;

    void Awake() override;
    void OnEnable() override;

    void UpdatePreview();
};

}  // namespace tf
