/*
 * Opens a card's details in the codex and checks what the player reads there: a title with the
 * card's name in one language, and a line with name and flag for each of the other languages. Two
 * sources of the language meet here, the localization service's selected locale and the index kept
 * in the preferences. The service gives the word for "Card" in the title, while the stored index
 * picks the name under it and the line that is left out. The panel fills itself when it is shown,
 * so cardSelected has to be set before that, and removed lines are gone only after the frame ends.
 */
#include "menus/codex_card_infos_panel.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/preference_keys.h"
#include "menus/codex_card_data_item_ui.h"
#include "menus/codex_cards_list_panel.h"
#include "menus/codex_panel.h"
#include "menus/codex_scene.h"
#include "menus/locale_card_name_item_ui.h"
#include "platform/game_object.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::CodexScene;

// The position in this list is the locale index used all through the tests, both for the stored
// choice and for scene.flags: 0 is en, 1 is fr, 2 is es.
const std::vector<std::string> kCodes = {"en", "fr", "es"};

// One name entry as the player reads it: the name and the flag beside it.
struct NameLine {
    std::string name;
    // Compared by address, so a line matches only if it shows the very sprite of that language.
    const Sprite* flag;
    friend bool operator==(const NameLine&, const NameLine&) = default;
};

// Keeps the order of the entries on screen, so comparing the result with a list also checks the
// order of the languages.
std::vector<NameLine> NameLines(const CodexScene& scene) {
    std::vector<NameLine> lines;
    for (GameObject* entry : CodexScene::Entries(*scene.infosPanel->rectSliderParent)) {
        const auto* item = entry->GetComponent<LocaleCardNameItemUI>();
        lines.push_back({item->cardNameText->text, item->localeImage->sprite});
    }
    return lines;
}

// Sets the service and the stored choice together, as in a finished change of language. Tests that
// need the two to differ write only the preference.
void SetInterfaceLocale(CodexScene& scene, int index) {
    scene.world.localization().SelectLocale(index);
    scene.prefs->SetInt(prefs::kLocaleKey, index);
}

// Pack list, tap the pack, tap the card: the player's way to a card's details.
void OpenCard(CodexScene& scene, int pack, int card) {
    scene.codexPanel->gameObject().SetActive(true);
    // The pack list gets a frame to appear before its entries are looked up and tapped. Indexes
    // count from 0, and at() throws if there is no such entry.
    scene.Step();
    scene.TapOnScreen(*CodexScene::Entries(*scene.codexPanel->parent).at(static_cast<std::size_t>(pack)));
    scene.TapOnScreen(*CodexScene::Entries(*scene.cardsListPanel->parent).at(static_cast<std::size_t>(card)));
}

struct LocaleCase {
    int interfaceLocale;
    std::string title;
    std::vector<int> otherLocales;
};

class CodexCardInfosLocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(CodexCardInfosLocaleTest, TitleInTheInterfaceLanguageAndOneLinePerOtherLanguageWithItsFlag) {
    const LocaleCase& c = GetParam();
    // Two packs, of 2 and 3 cards, so OpenCard(1, 2) reaches the last card of the second pack.
    // Mixing up the two indexes would not give the same card.
    CodexScene scene({2, 3});
    SetInterfaceLocale(scene, c.interfaceLocale);
    OpenCard(scene, 1, 2);

    EXPECT_EQ(scene.infosPanel->menuTitleText->text,
              c.title + "\n<size=24>" + CodexScene::CardName(1, 2, kCodes[c.interfaceLocale]));
    EXPECT_EQ(scene.infosPanel->cardImage->sprite, scene.packs[1].cardDatas[2]->sprite);
    std::vector<NameLine> expected;
    // With French as the interface language, otherLocales is {0, 2}: the English line comes first,
    // then the Spanish one, each with the flag of the same index.
    for (int i : c.otherLocales) expected.push_back({CodexScene::CardName(1, 2, kCodes[i]), &scene.flags[i]});
    EXPECT_EQ(NameLines(scene), expected);
}

// Each case is named after its language code, which works because test names may hold only letters
// and digits here.
INSTANTIATE_TEST_SUITE_P(Locales, CodexCardInfosLocaleTest,
                         ::testing::Values(LocaleCase{0, "Card", {1, 2}}, LocaleCase{1, "Carte", {0, 2}},
                                           LocaleCase{2, "Carta", {0, 1}}),
                         [](const auto& info) { return kCodes[info.param.interfaceLocale]; });

TEST(CodexCardInfosPanelTest, TheInterfaceLanguagesLineGoesAtTheEndOfTheFrame) {
    CodexScene scene({3});
    SetInterfaceLocale(scene, 1);
    scene.infosPanel->cardSelected = scene.packs[0].cardDatas[0];
    scene.infosPanel->gameObject().SetActive(true);
    // A line is made for each of the three languages first. The French one is then removed, but it
    // still counts as a child until the frame ends, so the children must not be counted in the
    // frame of opening.
    EXPECT_EQ(scene.infosPanel->rectSliderParent->gameObject().childCount(), 3u) << "not yet";
    scene.Step();
    EXPECT_EQ(NameLines(scene), (std::vector<NameLine>{{CodexScene::CardName(0, 0, "en"), &scene.flags[0]},
                                                       {CodexScene::CardName(0, 0, "es"), &scene.flags[2]}}));
}

TEST(CodexCardInfosPanelTest, TheSharedCardRecordIsNeverGivenAnOverride) {
    CodexScene scene({2});
    SetInterfaceLocale(scene, 2);
    OpenCard(scene, 0, 1);
    // The card record is shared with other readers. An override left on it by the panel, when it
    // fetched a name in another language, would make them all read that language too.
    EXPECT_FALSE(scene.packs[0].cardDatas[1]->localIdentification.localeOverride.has_value());
    // Another reader of the card, in the selected language, still gets the selected language.
    EXPECT_EQ(scene.world.localization().GetLocalizedString(scene.packs[0].cardDatas[1]->localIdentification),
              CodexScene::CardName(0, 1, "es"));
}

TEST(CodexCardInfosPanelTest, LeavingAndOpeningAnotherCardShowsOnlyTheNewCardsLines) {
    CodexScene scene({4});
    OpenCard(scene, 0, 1);
    scene.infosPanel->gameObject().SetActive(false);
    // Hiding the panel forgets the card at once, but the old lines need the step below to
    // disappear. Without that clearing, the second card's lines would be added to those of the
    // first.
    EXPECT_EQ(scene.infosPanel->cardSelected, nullptr);
    scene.Step();
    EXPECT_EQ(scene.infosPanel->rectSliderParent->gameObject().childCount(), 0u);

    OpenCard(scene, 0, 3);
    EXPECT_EQ(NameLines(scene), (std::vector<NameLine>{{CodexScene::CardName(0, 3, "fr"), &scene.flags[1]},
                                                       {CodexScene::CardName(0, 3, "es"), &scene.flags[2]}}));
}

TEST(CodexCardInfosPanelTest, TheTitleFollowsTheInterfaceLanguageTheNextTimeItIsSet) {
    CodexScene scene({2});
    OpenCard(scene, 0, 0);
    SetInterfaceLocale(scene, 1);
    scene.Step();
    EXPECT_EQ(scene.infosPanel->menuTitleText->text, "Card\n<size=24>" + CodexScene::CardName(0, 0, "en"))
        << "not yet: set only when shown";

    // Hiding the panel sets cardSelected to null, so the card is kept here and put back before the
    // panel is shown again; the title is written only at that moment.
    const CardData* card = scene.infosPanel->cardSelected;
    scene.infosPanel->gameObject().SetActive(false);
    scene.infosPanel->cardSelected = card;
    scene.infosPanel->gameObject().SetActive(true);
    scene.Step();
    EXPECT_EQ(scene.infosPanel->menuTitleText->text, "Carte\n<size=24>" + CodexScene::CardName(0, 0, "fr"));
    // PlainText leaves out the size tag but keeps the line break.
    EXPECT_EQ(scene.infosPanel->menuTitleText->PlainText(), "Carte\n" + CodexScene::CardName(0, 0, "fr"));
}

// While a change of language waits for the service, the stored choice already names the new one:
// the name left out of the lines is always the one the title holds.
TEST(CodexCardInfosPanelTest, TheStoredChoiceNamesTheTitlesLanguageAndTheLineLeftOut) {
    CodexScene scene({2});
    // Only the preference changes, so the service still gives the English word "Card" while the
    // name under it is already French. The lines leave out French too, so no name is shown twice
    // and none is missing.
    scene.prefs->SetInt(prefs::kLocaleKey, 1);
    OpenCard(scene, 0, 1);
    EXPECT_EQ(scene.infosPanel->menuTitleText->text, "Card\n<size=24>" + CodexScene::CardName(0, 1, "fr"));
    EXPECT_EQ(NameLines(scene), (std::vector<NameLine>{{CodexScene::CardName(0, 1, "en"), &scene.flags[0]},
                                                       {CodexScene::CardName(0, 1, "es"), &scene.flags[2]}}));
}

// Only the preference store could hold such an index; the codex reads it as English.
TEST(CodexCardInfosPanelTest, AStoredLanguageOutsideTheListReadsAsEnglish) {
    CodexScene scene({2});
    // The index 7 is past the three languages. It is read as 0, so the English name goes into the
    // title and the lines are French and Spanish.
    scene.prefs->SetInt(prefs::kLocaleKey, 7);
    OpenCard(scene, 0, 1);
    EXPECT_EQ(scene.infosPanel->menuTitleText->text, "Card\n<size=24>" + CodexScene::CardName(0, 1, "en"));
    EXPECT_EQ(NameLines(scene), (std::vector<NameLine>{{CodexScene::CardName(0, 1, "fr"), &scene.flags[1]},
                                                       {CodexScene::CardName(0, 1, "es"), &scene.flags[2]}}));
    EXPECT_EQ(scene.prefs->GetInt(prefs::kLocaleKey), 7) << "the codex only reads the choice";
}

TEST(CodexCardInfosPanelTest, ShownWithoutACardItListsNothing) {
    CodexScene scene({2});
    scene.infosPanel->gameObject().SetActive(true);
    scene.Step();
    EXPECT_EQ(scene.infosPanel->rectSliderParent->gameObject().childCount(), 0u);
    // With no card there is no second line: neither the line break nor the size tag is added to
    // the title.
    EXPECT_EQ(scene.infosPanel->menuTitleText->text, "Card");
    EXPECT_EQ(scene.infosPanel->cardImage->sprite, nullptr);
}

TEST(CodexCardInfosPanelTest, AMissingFlagPictureLeavesTheFlagEmpty) {
    // Declared before the scene, so it outlives it and also covers the scene's teardown.
    test::QuietLog quiet;
    CodexScene scene({1});
    // The table has a null sprite at index 1, French. The French name must still get its line,
    // with an empty image, and the Spanish flag must not move up into the gap.
    scene.world.localization().AddSpriteTable({"flags", {{"flag", {&scene.flags[0], nullptr, &scene.flags[2]}}}});
    OpenCard(scene, 0, 0);
    EXPECT_EQ(NameLines(scene), (std::vector<NameLine>{{CodexScene::CardName(0, 0, "fr"), nullptr},
                                                       {CodexScene::CardName(0, 0, "es"), &scene.flags[2]}}));
}

}  // namespace
}  // namespace tf
