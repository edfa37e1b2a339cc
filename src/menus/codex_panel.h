#pragma once

#include "platform/component.h"
#include "platform/prefab.h"

namespace tf {

class CodexCollectionItemUI;
class GlobalDatas;
class RectTransform;

// The codex's pack list: one entry per playable pack, rebuilt at each showing.
class CodexPanel : public Component {
public:
    GlobalDatas* globalDatas = nullptr;                        // looked up at each showing
    Prefab<CodexCollectionItemUI> codexCollectionItemUIPrefab;  // editor
    RectTransform* parent = nullptr;                           // editor; 105 high per pack
    int columnCount = 1;                                       // editor; entries side by side in a row
    float rowHeight = 105.0f;                                  // editor; of the container, per row

    // Removes the entries placed in the scene at design time.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the container's height to its rows of entries: after the columns or row height change.
    void FitContainer();

private:
    // One entry per playable pack under `parent`; how many were made.
    int BuildPackEntries();
    void Clear();

    int entryCount_ = 0;
};

}  // namespace tf
