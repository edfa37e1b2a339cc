#pragma once

#include <vector>

#include "platform/component.h"
#include "platform/object.h"

namespace tf {

class CardObjectUI;
class GlobalDatas;

// A row of flat cards showing distinct random cards of the chosen pack.
class PreviewItemUI : public Component {
public:
    std::vector<Weak<CardObjectUI>> cardObjectUIs;  // editor, in order
    Weak<GlobalDatas> globalDatas;

    void Awake() override;
    void OnEnable() override;

    void UpdatePreview();
};

}  // namespace tf
