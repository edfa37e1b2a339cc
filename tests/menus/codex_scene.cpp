/*
 * Builds in code what the codex tests drive: packs with cards, translations, settings, scores and
 * three hidden panels on one canvas. The constructor's order matters, since the settings are
 * filled from the packs that AddContent makes. A test then shows a panel, steps the world and taps
 * entries. The tap helpers queue the input and run one frame, so the effects are there on return.
 */
#include "menus/codex_scene.h"

#include <memory>
#include <utility>

#include <fmt/format.h>

#include "data/global_datas.h"
#include "menus/codex_card_data_item_ui.h"
#include "menus/codex_card_infos_panel.h"
#include "menus/codex_cards_list_panel.h"
#include "menus/codex_collection_item_ui.h"
#include "menus/codex_panel.h"
#include "menus/locale_card_name_item_ui.h"
#include "platform/game_object.h"
#include "platform/tap_routing.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/grid_layout_group.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/text.h"
#include "progression/score_manager.h"

namespace tf::test {

namespace {

// The position of a code is its locale index, so 2 selects es. The string tables and the flags
// list their values in this same order and have to change with it.
constexpr const char* kLocaleCodes[] = {"en", "fr", "es"};

RectTransform& Stretched(World& world, const std::string& name, GameObject& parent) {
    auto& rect = world.CreateObject(name, &parent).AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect.SetSizeDelta({0.0f, 0.0f});
    return rect;
}

// A container along the top of its panel, growing downwards as the panel sets its height.
RectTransform& TopContainer(World& world, GameObject& panel, glm::vec2 cellSize) {
    auto& rect = world.CreateObject("Content", &panel).AddComponent<RectTransform>();
    rect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect.SetPivot({0.5f, 1.0f});
    // The anchors make the width follow the panel. Both sit at the top edge, so the height comes
    // from this size alone and is 0 until it is set.
    rect.SetSizeDelta({0.0f, 0.0f});
    auto& grid = rect.gameObject().AddComponent<GridLayoutGroup>();
    grid.cellSize = cellSize;
    // Added to the cell size this gives the distance from row to row: 105 for the packs' cells of
    // 100, 95 for the cards' cells of 90.
    grid.spacing = {5.0f, 5.0f};
    return rect;
}

Text& Label(World& world, const std::string& name, GameObject& parent) {
    Text& text = Stretched(world, name, parent).gameObject().AddComponent<Text>();
    // The label covers its whole parent, so as a tap target it would catch taps meant for the
    // button or the entries beneath it.
    text.raycastTarget = false;
    return text;
}

// A panel starts hidden, so its components wake when the menu first shows it.
GameObject& HiddenPanel(World& world, GameObject& canvas, const std::string& name) {
    GameObject& panel = Stretched(world, name, canvas).gameObject();
    // Switched off before further components are added, which lets BuildPanels fill the panel's
    // fields before it first wakes.
    panel.SetActive(false);
    panel.AddComponent<Image>();
    return panel;
}

Prefab<CodexCollectionItemUI> PackEntryTemplate() {
    return {"PackEntry", [](GameObject& root) -> CodexCollectionItemUI& {
                root.AddComponent<RectTransform>();
                auto& item = root.AddComponent<CodexCollectionItemUI>();
                item.image = &root.AddComponent<Image>();
                item.textMesh = &Label(root.world(), "Name", root);
                // The listener holds the item weakly and checks it, so a press after the item is
                // gone does nothing.
                root.AddComponent<Button>().onClick.AddListener([self = Weak<CodexCollectionItemUI>(&item)] {
                    if (self) self->SetCollectionToCardListPanel();
                });
                return item;
            }};
}

Prefab<CodexCardDataItemUI> CardEntryTemplate() {
    return {"CardEntry", [](GameObject& root) -> CodexCardDataItemUI& {
                root.AddComponent<RectTransform>();
                auto& item = root.AddComponent<CodexCardDataItemUI>();
                item.image = &root.AddComponent<Image>();
                root.AddComponent<Button>().onClick.AddListener([self = Weak<CodexCardDataItemUI>(&item)] {
                    if (self) self->SelectCard();
                });
                return item;
            }};
}

Prefab<LocaleCardNameItemUI> NameEntryTemplate() {
    return {"NameEntry", [](GameObject& root) -> LocaleCardNameItemUI& {
                root.AddComponent<RectTransform>();
                auto& item = root.AddComponent<LocaleCardNameItemUI>();
                item.localeImage = &Stretched(root.world(), "Flag", root).gameObject().AddComponent<Image>();
                item.cardNameText = &Label(root.world(), "Name", root);
                // These names match the sprite table registered in AddContent; the two have to
                // change together.
                item.localeFlag = LocalizedSprite{"flags", "flag"};
                return item;
            }};
}

}  // namespace

CodexScene::CodexScene(const std::vector<int>& cardCounts) {
    auto store = std::make_unique<FakePreferenceStore>();
    // Taken before the move: ownership passes to the world but the object stays where it is, so
    // tests can write scores through this pointer as long as the world lives.
    prefs = store.get();
    world.SetPreferenceStore(std::move(store));
    world.service<ScreenSize>() = ScreenSize{540, 960};
    AddContent(cardCounts);
    BuildSettings();
    BuildPanels();
    InstallTapRouting(world);
}

std::string CodexScene::CardName(int pack, int card, const std::string& localeCode) {
    return fmt::format("p{}c{} {}", pack, card, localeCode);
}

// Fills the string table and also supplies the tests' expected text, so the two agree; pack 1 in
// French is "pack 1 fr".
std::string CodexScene::PackName(int pack, const std::string& localeCode) {
    return fmt::format("pack {} {}", pack, localeCode);
}

void CodexScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

std::vector<GameObject*> CodexScene::Entries(const RectTransform& container) {
    std::vector<GameObject*> entries;
    // These pointers are borrowed from the container and go stale once a frame carries out a
    // removal, so the list has to be fetched again after that.
    for (const auto& child : container.gameObject().children()) entries.push_back(child.get());
    return entries;
}

void CodexScene::TapOnScreen(const GameObject& object) {
    // Entries may have been made or resized since the last layout. Without this the centre could
    // come from an outdated rect and the tap could miss.
    Canvas::ForceUpdateCanvases(world);
    world.input().QueueTap(ScreenRectOf(object).center());
    Step();
}

void CodexScene::Tap(GameObject& object) {
    world.input().QueueTap(object);
    Step();
}

void CodexScene::AddContent(const std::vector<int>& cardCounts) {
    StringTable packNames{"packs", {}};
    StringTable cardNames{"cards", {}};
    for (int p = 0; p < static_cast<int>(cardCounts.size()); ++p) {
        CardCollection& pack = packs.emplace_back();
        pack.localIdentification = {"packs", fmt::format("p{}", p)};
        for (const char* code : kLocaleCodes) packNames.entries[pack.localIdentification.entry].push_back(PackName(p, code));
        for (int c = 0; c < cardCounts[p]; ++c) {
            // Cards keep the addresses of these sprites, and packs those of the cards. A deque
            // leaves its elements in place when it grows at the end; a vector could move them and
            // leave the pointers dangling.
            Sprite& sprite = sprites.emplace_back();
            sprite.name = fmt::format("p{}c{}", p, c);
            CardData& card = cards.emplace_back();
            card.identification = card.assetName = sprite.name;
            card.sprite = &sprite;
            card.localIdentification = {"cards", sprite.name};
            for (const char* code : kLocaleCodes) cardNames.entries[sprite.name].push_back(CardName(p, c, code));
            pack.cardDatas.push_back(&card);
        }
    }
    Localization& localization = world.localization();
    localization.AddTable(std::move(packNames));
    localization.AddTable(std::move(cardNames));
    localization.AddTable({"codex", {{"cards", {"Cards", "Cartes", "Cartas"}}, {"card", {"Card", "Carte", "Carta"}}}});
    for (int i = 0; i < 3; ++i) flags[i].name = fmt::format("flag_{}", kLocaleCodes[i]);
    localization.AddSpriteTable({"flags", {{"flag", {&flags[0], &flags[1], &flags[2]}}}});
}

void CodexScene::BuildSettings() {
    GameObject& settings = world.CreateObject("GlobalDatas");
    settings.tag = GlobalDatas::kTag;
    globalDatas = &settings.AddComponent<GlobalDatas>();
    // Pack p gets playable index p, the number its high score is stored under, until a test
    // rearranges the list. The loop takes a reference so that the address is the scene's pack and
    // not a copy's.
    for (const CardCollection& pack : packs) globalDatas->playableCardCollection.push_back(&pack);
    scoreManager = &world.CreateObject("ScoreManager").AddComponent<ScoreManager>();
    scoreManager->highScoreCollection.resize(packs.size());
}

void CodexScene::BuildPanels() {
    GameObject& canvasObject = world.CreateObject("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>();

    GameObject& packPanel = HiddenPanel(world, canvasObject, "CodexPanel");
    codexPanel = &packPanel.AddComponent<CodexPanel>();
    codexPanel->codexCollectionItemUIPrefab = PackEntryTemplate();
    codexPanel->parent = &TopContainer(world, packPanel, {100.0f, 100.0f});

    GameObject& listPanel = HiddenPanel(world, canvasObject, "CodexCardsListPanel");
    cardsListPanel = &listPanel.AddComponent<CodexCardsListPanel>();
    cardsListPanel->textMesh = &Label(world, "Title", listPanel);
    cardsListPanel->localString = {"codex", "cards"};
    cardsListPanel->codexCollectionItemUIPrefab = CardEntryTemplate();
    cardsListPanel->parent = &TopContainer(world, listPanel, {90.0f, 90.0f});
    cardsListPanel->highScore = &Label(world, "HighScore", listPanel);

    GameObject& infosPanelObject = HiddenPanel(world, canvasObject, "CodexCardInfosPanel");
    infosPanel = &infosPanelObject.AddComponent<CodexCardInfosPanel>();
    infosPanel->menuTitleText = &Label(world, "Title", infosPanelObject);
    infosPanel->menuTitleLocale = {"codex", "card"};
    infosPanel->rectSliderParent = &TopContainer(world, infosPanelObject, {400.0f, 60.0f});
    infosPanel->cardImage = &Stretched(world, "Picture", infosPanelObject).gameObject().AddComponent<Image>();
    // Stretched over the whole panel and added after the container, the picture has to let taps
    // through to what lies beneath.
    infosPanel->cardImage->raycastTarget = false;
    infosPanel->localeCardNamePrefab = NameEntryTemplate();
}

}  // namespace tf::test
