#pragma once

#include "platform/component.h"
#include "platform/object.h"
#include "platform/ui/event.h"

namespace tf {

class GlobalDatas;
class Toggle;

// The extreme mode row: a toggle that ends the match at the first wrong pair.
class ExtremModeItemUI : public Component {
public:
    Weak<Toggle> modeToggle;  // editor

    Weak<GlobalDatas> globalDatas;  // looked up when created

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetExtremMode(bool value);
    void UpdateToggle();

private:
    ListenerId modeListener_;
};

}  // namespace tf
