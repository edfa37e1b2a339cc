#pragma once

#include <vector>

#include "platform/component.h"

namespace tf {

class CardObjectUI;
class GlobalDatas;

// A row of flat cards showing distinct random cards of the chosen pack.
class PreviewItemUI : public Component {
public:
    std::vector<CardObjectUI*> cardObjectUIs;  // editor, in order
    GlobalDatas* globalDatas = nullptr;

    void Awake() override;
    void OnEnable() override;

    void UpdatePreview();
};

}  // namespace tf
