#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "data/card_data.h"
#include "platform/assets.h"
#include "platform/localization.h"
#include "platform/preference_store.h"
#include "platform/world.h"

namespace tf {

class Animator;
class AudioSource;
class Button;
class CardObjectPreview;
class CardObjectUI;
class CollectionItemUI;
class CustomGamePanelByType;
class CustomLangageChoicePanelUI;
class Dropdown;
class GameManager;
class GlobalDatas;
class LocaleSelector;
class OptionsItemUI;
class PreviewCardPack;
class PreviewItemUI;
class ShortToggle;
class Text;
class Toggle;

namespace test {

// Packs made in code, each card with its own picture, and their names in the "packs" table.
struct MenuPacks {
    struct Pack {
        std::deque<Sprite> sprites;
        std::deque<CardData> cards;
        CardCollection collection;
    };

    MenuPacks();
    // The pack a picture belongs to, or null.
    const CardCollection* PackOf(const Sprite* sprite) const;

    std::array<Pack, 3> packs;  // "animals" (5 cards), "fruits" (4), "numbers" (6)
    Pack unlisted;              // a pack that is not among the playable ones
    StringTable names;
};

// One pair of quick toggles with its dependent option, as the menu authors it.
struct QuickToggleRow {
    ShortToggle* shortToggle = nullptr;
    Toggle* toggle1 = nullptr;
    Toggle* toggle2 = nullptr;
    Animator* option = nullptr;  // states "Folded" (default), "Show" and "Hide"
};

// The menu scene, headless: settings, the match controller with its effect source, the language
// selector, both pack previews, the pack chooser, the three quick toggle pairs, the options panel
// and the shared custom-game panel with its rows per game type. Widgets are bound to their
// handlers as the authored scene binds them.
class MenuScene {
public:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr float kFoldSeconds = 0.25f;  // length of the "Show" and "Hide" animations

    // Built on `store` (an empty memory store when none is given), with the card-name toggle
    // authored on or off; the first frame has run.
    explicit MenuScene(std::unique_ptr<PreferenceStore> store = nullptr, std::uint64_t seed = 1,
                       bool showCardOptionOn = true);

    // Everything the scene points at is declared before the world, so it outlives it.
    MenuPacks packs;
    AudioClip btnClip{"button", "button.wav", 0.1f};
    World world;

    GlobalDatas* globalDatas = nullptr;
    GameManager* gameManager = nullptr;
    AudioSource* audioSourceSE = nullptr;
    LocaleSelector* localeSelector = nullptr;
    PreviewCardPack* previewCardPack = nullptr;
    PreviewItemUI* previewItemUI = nullptr;
    CollectionItemUI* collectionItem = nullptr;
    Button* leftArrow = nullptr;
    Button* rightArrow = nullptr;
    Text* collectionName = nullptr;
    std::array<QuickToggleRow, 3> quickToggles;  // by toggleGroupID
    Dropdown* quickWordDropdown = nullptr;       // inside the option of group 1
    OptionsItemUI* optionsItem = nullptr;
    Dropdown* localeDropdown = nullptr;
    Toggle* showCardOption = nullptr;
    CustomGamePanelByType* panelByType = nullptr;
    CustomLangageChoicePanelUI* langageChoice = nullptr;
    Dropdown* wordDropdown = nullptr;  // of langageChoice
    GameObject* customPanel = nullptr;
    GameObject* menu = nullptr;

    void Step(int frames = 1);
    // A tap on the widget's object, delivered in the next frame.
    void Tap(GameObject& object);
    // The picture of every slot of the flat and the 3D previews, in slot order.
    std::vector<const Sprite*> FlatPictures() const;
    std::vector<const Sprite*> PackPictures() const;
    // Blanks every slot of both previews, so a refresh shows as pictures coming back.
    void ClearPreviews();

private:
    bool showCardOptionOn_ = true;

    void Build(World& w);
    void BuildPreviews(World& w);
    void BuildPackChooser(World& w, GameObject& parent);
    void BuildQuickToggles(World& w, GameObject& parent);
    void BuildOptionsPanel(World& w, GameObject& parent);
    void BuildCustomPanel(World& w, GameObject& parent);
};

}  // namespace test
}  // namespace tf
