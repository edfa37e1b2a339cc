#pragma once

#include "platform/component.h"
#include "platform/localization.h"
#include "platform/prefab.h"

namespace tf {

class CodexCardDataItemUI;
class GlobalDatas;
class RectTransform;
class ScoreManager;
class Text;
struct CardCollection;

// The codex's card list of one pack: the pack's name and high score, and one entry per card,
// rebuilt at each showing.
class CodexCardsListPanel : public Component {
public:
    Text* textMesh = nullptr;                                    // editor; the title
    LocalizedString localString;                                 // editor; the title's first line
    const CardCollection* collectionSelected = nullptr;          // set by the pack entry; kept when hidden
    Prefab<CodexCardDataItemUI> codexCollectionItemUIPrefab;     // editor; a card entry
    RectTransform* parent = nullptr;                             // editor; its height follows the cards
    GlobalDatas* globalDatas = nullptr;
    ScoreManager* scoreManager = nullptr;
    Text* highScore = nullptr;                                   // editor
    int columnCount = 0;      // editor; cards side by side in a row, 0 for the rows of ContainerHeight
    float rowHeight = 95.0f;  // editor; of the container, per row when `columnCount` is set

    // Removes the entries placed in the scene at design time, then finds its collaborators.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Sets the container's height for the cards shown: after the columns or row height change.
    void FitContainer();

    // 95 per row, with 4 rows for every 10 cards, rounded down.
    static float ContainerHeight(int cardCount);

private:
    void ShowTitle(const CardCollection* pack);
    void ShowHighScore(const CardCollection& pack);
    // The pack's last position among the playable packs, 0 when it is not there.
    int PackIndex(const CardCollection& pack) const;
    void BuildCardEntries(const CardCollection& pack);
    void Clear();

    int entryCount_ = 0;
};

}  // namespace tf
