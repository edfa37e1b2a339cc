/*
 * Builds the menu in code for tests, with no authored scene to load: packs of cards, settings,
 * match controller, previews and option widgets. The constructor installs the store and the string
 * table, registers Build as the "Menu" scene and loads it; Build then creates the objects and
 * leaves raw pointers to them in the members for tests to use. Tests drive the result through Step
 * and Tap and read the previews back as sprite addresses, which MenuPacks can trace to a pack.
 * Widgets get their starting state before their handlers are bound, so building the scene does not
 * count as a player's choice.
 */
#include "menus/menu_scene.h"

#include <fmt/format.h>

#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/card_object_preview.h"
#include "menus/card_object_ui.h"
#include "menus/collection_item_ui.h"
#include "menus/custom_game_panel_by_type.h"
#include "menus/custom_langage_choice_panel_ui.h"
#include "menus/options_item_ui.h"
#include "menus/pair_mode_item_ui.h"
#include "menus/preview_card_pack.h"
#include "menus/preview_item_ui.h"
#include "menus/short_toggle.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/mesh_renderer.h"
#include "platform/preference_store.h"
#include "platform/sprite_renderer.h"
#include "platform/ui/button.h"
#include "platform/ui/dropdown.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/toggle_group.h"
#include "services/locale_selector.h"

namespace tf::test {
namespace {

// Shared by both previews. No pack has fewer cards than this: the smallest, "secret", has exactly
// 3.
constexpr int kPreviewSlots = 3;

// Cards point at sprites and the collection points at cards, all inside the same pack. That works
// because a deque keeps references to its elements valid while it grows at the end; a vector could
// move them and leave the pointers dangling. For example, ("fruits", 4) makes cards "fruits_00" to
// "fruits_03".
void FillPack(MenuPacks::Pack& pack, const std::string& name, int count) {
    pack.collection.assetName = name;
    pack.collection.localIdentification = LocalizedString{"packs", name};
    for (int i = 0; i < count; ++i) {
        Sprite& sprite = pack.sprites.emplace_back();
        sprite.name = fmt::format("{}_{:02}", name, i);
        CardData& card = pack.cards.emplace_back();
        card.identification = sprite.name;
        card.assetName = sprite.name;
        card.sprite = &sprite;
        pack.collection.cardDatas.push_back(&card);
    }
}

// The dependent option folds to a vertical scale of 0 and unfolds to 1.
void AddFoldStates(Animator& animator) {
    // Holds the scale at 0 for the whole clip, so the option stays folded until another state is
    // played.
    AnimationClip folded(MenuScene::kFoldSeconds, false);
    folded.AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Constant(0.0f, MenuScene::kFoldSeconds, 0.0f));
    AnimationClip show(MenuScene::kFoldSeconds, false);
    // Halfway through, at 0.125 s, the scale is 0.5; "Hide" runs the same line downwards.
    show.AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 0.0f, MenuScene::kFoldSeconds, 1.0f));
    AnimationClip hide(MenuScene::kFoldSeconds, false);
    hide.AddTrack("", AnimatedProperty::ScaleY, AnimationCurve::Linear(0.0f, 1.0f, MenuScene::kFoldSeconds, 0.0f));
    animator.AddState("Folded", std::move(folded)).AddState("Show", std::move(show)).AddState("Hide", std::move(hide));
}

// The order of the options matters: the index serves as the locale index, 0 for English, 1 for
// French and 2 for Spanish, and the string tables list their translations in the same order.
Dropdown& AddLangageDropdown(World& w, const std::string& name, GameObject* parent) {
    auto& dropdown = w.CreateObject(name, parent).AddComponent<Dropdown>();
    dropdown.AddOptions({"English", "Français", "Español"});
    return dropdown;
}

}  // namespace

// The packs are filled in place because they hold addresses into themselves. A copy of a filled
// MenuPacks would still point at the cards and sprites of the first one.
MenuPacks::MenuPacks() {
    FillPack(packs[0], "animals", 5);
    FillPack(packs[1], "fruits", 4);
    FillPack(packs[2], "numbers", 6);
    FillPack(unlisted, "secret", 3);
    // The table name and the keys must match the LocalizedString that FillPack gives each
    // collection, or a pack's name finds no entry here.
    names.name = "packs";
    names.entries = {{"animals", {"Animals", "Animaux", "Animales"}},
                     {"fruits", {"Fruits", "Fruits", "Frutas"}},
                     {"numbers", {"Numbers", "Nombres", "Números"}},
                     {"secret", {"Secret", "Secret", "Secreto"}}};
}

// Compares addresses, not names, so a copy of a sprite belongs to no pack and a null sprite gives
// null.
const CardCollection* MenuPacks::PackOf(const Sprite* sprite) const {
    auto holds = [sprite](const Pack& pack) {
        for (const Sprite& own : pack.sprites) {
            if (&own == sprite) return true;
        }
        return false;
    };
    for (const Pack& pack : packs) {
        if (holds(pack)) return &pack.collection;
    }
    // The unlisted pack is searched too, so a test can tell a picture from a pack that should not
    // be on offer from one that belongs to no pack at all.
    return holds(unlisted) ? &unlisted.collection : nullptr;
}

// The store and the names go in before the scene loads, so components find them from the start.
// The scene builder captures this, so the object must stay at its address. showCardOptionOn_ is
// already set when the body runs, ready for BuildOptionsPanel.
MenuScene::MenuScene(std::unique_ptr<PreferenceStore> store, std::uint64_t seed, bool showCardOptionOn)
    : world(seed), showCardOptionOn_(showCardOptionOn) {
    world.SetPreferenceStore(store ? std::move(store) : PreferenceStore::InMemory());
    world.localization().AddTable(packs.names);
    world.RegisterScene("Menu", [this](World& w) { Build(w); });
    world.LoadScene("Menu");
    Step();
}

// Each frame is 1/60 s, so Step(15) covers the 0.25 s of one fold animation. Zero or a negative
// count runs nothing.
void MenuScene::Step(int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kFrame);
}

// Runs a single frame, so an effect that takes longer, such as a fold, needs further calls to
// Step.
void MenuScene::Tap(GameObject& object) {
    world.input().QueueTap(object);
    Step();
}

std::vector<const Sprite*> MenuScene::FlatPictures() const {
    std::vector<const Sprite*> pictures;
    for (const auto& slot : previewItemUI->cardObjectUIs) pictures.push_back(slot->mainImage->sprite);
    return pictures;
}

std::vector<const Sprite*> MenuScene::PackPictures() const {
    std::vector<const Sprite*> pictures;
    for (const CardObjectPreview* slot : previewCardPack->cardObjectPreviews) {
        pictures.push_back(slot->spriteRenderer->sprite);
    }
    return pictures;
}

void MenuScene::ClearPreviews() {
    for (const auto& slot : previewItemUI->cardObjectUIs) slot->Clear();
    for (CardObjectPreview* slot : previewCardPack->cardObjectPreviews) slot->Clear();
}

// The order matters: the locale selector must exist before BuildOptionsPanel, whose listener
// captures the pointer as it is at that moment, and the menu object before the builders that take
// it as parent.
void MenuScene::Build(World& w) {
    GameObject& settings = w.CreateObject("GlobalDatas");
    settings.tag = GlobalDatas::kTag;
    globalDatas = &settings.AddComponent<GlobalDatas>();
    // List positions follow the array: 0 is "animals", 1 "fruits", 2 "numbers". The unlisted pack
    // is left out on purpose, and the first one starts as the current collection.
    for (const MenuPacks::Pack& pack : packs.packs) globalDatas->playableCardCollection.push_back(&pack.collection);
    globalDatas->cardCollection = &packs.packs[0].collection;

    GameObject& controller = w.CreateObject("GameManager");
    gameManager = &controller.AddComponent<GameManager>();
    audioSourceSE = &w.CreateObject("SE", &controller).AddComponent<AudioSource>();
    gameManager->audioSourceSE = audioSourceSE;
    gameManager->btnClip = &btnClip;
    localeSelector = &w.CreateObject("LocaleSelector").AddComponent<LocaleSelector>();

    BuildPreviews(w);
    menu = &w.CreateObject("Menu");
    BuildPackChooser(w, *menu);
    BuildQuickToggles(w, *menu);
    BuildOptionsPanel(w, *menu);
    BuildCustomPanel(w, *menu);
}

void MenuScene::BuildPreviews(World& w) {
    GameObject& group = w.CreateObject("PreviewCardPack");
    for (int i = 0; i < kPreviewSlots; ++i) {
        GameObject& object = w.CreateObject(fmt::format("Slot{}", i), &group);
        auto& slot = object.AddComponent<CardObjectPreview>();
        slot.meshRenderer = &object.AddComponent<MeshRenderer>();
        slot.spriteRenderer = &w.CreateObject("Face", &object).AddComponent<SpriteRenderer>();
    }
    // Added once the slots are children of the group. Nothing here fills cardObjectPreviews,
    // unlike the flat preview below, whose list is filled by hand.
    previewCardPack = &group.AddComponent<PreviewCardPack>();

    GameObject& row = w.CreateObject("FlatPreview");
    previewItemUI = &row.AddComponent<PreviewItemUI>();
    for (int i = 0; i < kPreviewSlots; ++i) {
        GameObject& object = w.CreateObject(fmt::format("Card{}", i), &row);
        auto& slot = object.AddComponent<CardObjectUI>();
        slot.borderImage = &object.AddComponent<Image>();
        slot.mainImage = &w.CreateObject("Picture", &object).AddComponent<Image>();
        // Pushed in creation order, which is the order FlatPictures reports.
        previewItemUI->cardObjectUIs.push_back(&slot);
    }
}

void MenuScene::BuildPackChooser(World& w, GameObject& parent) {
    GameObject& chooser = w.CreateObject("PackChooser", &parent);
    leftArrow = &w.CreateObject("Left", &chooser).AddComponent<Button>();
    rightArrow = &w.CreateObject("Right", &chooser).AddComponent<Button>();
    collectionName = &w.CreateObject("Name", &chooser).AddComponent<Text>();
    collectionItem = &chooser.AddComponent<CollectionItemUI>();
    collectionItem->leftArrow = leftArrow;
    collectionItem->rightArrow = rightArrow;
    collectionItem->collectionName = collectionName;
}

// Each pair starts with its first toggle on and its option folded; the pair-mode option holds the
// word-language choice.
void MenuScene::BuildQuickToggles(World& w, GameObject& parent) {
    GameObject& block = w.CreateObject("QuickToggles", &parent);
    // The loop index is both the position in quickToggles and the toggleGroupID, so the two agree.
    for (int group = 0; group < 3; ++group) {
        GameObject& pair = w.CreateObject(fmt::format("Pair{}", group), &block);
        auto& toggleGroup = pair.AddComponent<ToggleGroup>();
        QuickToggleRow& row = quickToggles[group];
        row.toggle1 = &w.CreateObject("Toggle1", &pair).AddComponent<Toggle>();
        row.toggle2 = &w.CreateObject("Toggle2", &pair).AddComponent<Toggle>();
        // Switched on silently and before joining the group, so the group starts with one toggle
        // on and no handler runs.
        row.toggle1->SetIsOnWithoutNotify(true);
        row.toggle1->SetGroup(&toggleGroup);
        row.toggle2->SetGroup(&toggleGroup);
        GameObject& option = w.CreateObject("Option", &pair);
        option.transform().localScale.y = 0.0f;  // authored folded
        row.option = &option.AddComponent<Animator>();
        AddFoldStates(*row.option);
        row.shortToggle = &pair.AddComponent<ShortToggle>();
        row.shortToggle->toggleGroupID = group;
        row.shortToggle->toggle1 = row.toggle1;
        row.shortToggle->toggle2 = row.toggle2;
        row.shortToggle->textOptionAnimator = row.option;
        // Only the pair-mode option carries a dropdown; the rows of groups 0 and 2 have none
        // assigned.
        if (group == 1) {
            quickWordDropdown = &AddLangageDropdown(w, "WordLangage", &option);
            BindWordLangageDropdown(*quickWordDropdown, w);
            row.shortToggle->dropdown = quickWordDropdown;
        }
        // Bound last, when the toggles, the animator and, for group 1, the dropdown are all in
        // place.
        BindShortToggleHandlers(*row.shortToggle);
    }
}

void MenuScene::BuildOptionsPanel(World& w, GameObject& parent) {
    GameObject& panel = w.CreateObject("Options", &parent);
    localeDropdown = &AddLangageDropdown(w, "Language", &panel);
    // The weak reference makes a choice do nothing once the selector is gone. The option index is
    // passed on unchanged: "Español" asks for locale 2.
    localeDropdown->onValueChanged.AddListener([selector = Weak<LocaleSelector>(localeSelector)](int index) {
        if (selector) selector->ChangeLocale(index);
    });
    showCardOption = &w.CreateObject("ShowCardName", &panel).AddComponent<Toggle>();
    // Set without notifying and before binding, so the authored state is not taken for a switch by
    // the player.
    showCardOption->SetIsOnWithoutNotify(showCardOptionOn_);
    optionsItem = &panel.AddComponent<OptionsItemUI>();
    optionsItem->dropdown = localeDropdown;
    optionsItem->showCardOption = showCardOption;
    BindShowCardOption(*optionsItem);
}

// The rows per game type; "Difficulty" serves both the custom and the versus game, and the
// word-language row depends on the pair-mode row.
void MenuScene::BuildCustomPanel(World& w, GameObject& parent) {
    customPanel = &w.CreateObject("CustomPanel", &parent);
    // Switched off before any row is added, so a test decides when the panel is first shown.
    customPanel->SetActive(false);
    auto row = [&](const std::string& name) { return &w.CreateObject(name, customPanel); };
    GameObject* levelInfo = row("LevelInfo");
    GameObject* shortInfo = row("ShortInfo");
    GameObject* difficulty = row("Difficulty");
    GameObject* pairModeRow = row("PairMode");
    GameObject* versusInfo = row("VersusInfo");

    GameObject* wordRow = row("WordLangage");
    // Off in its own right, so activating the panel alone does not reveal it.
    wordRow->SetActive(false);
    auto& wordElement = wordRow->AddComponent<LayoutElement>();
    wordDropdown = &AddLangageDropdown(w, "Dropdown", wordRow);
    BindWordLangageDropdown(*wordDropdown, w);
    langageChoice = &wordRow->AddComponent<CustomLangageChoicePanelUI>();
    langageChoice->dropdown = wordDropdown;

    auto& slider = w.CreateObject("Slider", pairModeRow).AddComponent<Slider>();
    // The range is set before the item receives the slider.
    PairModeItemUI::ConfigureSlider(slider);
    auto& pairMode = pairModeRow->AddComponent<PairModeItemUI>();
    pairMode.slider = &slider;
    pairMode.descText = &w.CreateObject("Desc", pairModeRow).AddComponent<Text>();
    // This link lets the pair-mode row control the word-language row, which is in none of the
    // lists below.
    pairMode.option1 = &wordElement;

    panelByType = &customPanel->AddComponent<CustomGamePanelByType>();
    panelByType->story_Items = {levelInfo};
    panelByType->short_Items = {shortInfo};
    panelByType->custom_Items = {difficulty, pairModeRow};
    panelByType->versus_Items = {difficulty, versusInfo};
}

}  // namespace tf::test
