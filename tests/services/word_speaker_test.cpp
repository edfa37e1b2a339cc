/*
 * Drives the shipped game scene and compares the clip playing on the word speaker's source with
 * the file expected for a card and a language. In the parameterized test, a Place makes the game
 * speak and returns the card to expect, and the test turns that card and the language into a path.
 * The other tests cover one word cutting another, the speech option kept in a store across a
 * restart, and a match whose speech folder is empty. Every scene comes from SceneIn, which must
 * fill the preference store before the scene takes it over.
 */
#include "services/word_speaker.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/card_data.h"
#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/codex_card_infos_panel.h"
#include "menus/locale_card_name_item_ui.h"
#include "platform/audio_mixer.h"
#include "platform/audio_source.h"
#include "platform/log.h"
#include "platform/preference_store.h"
#include "platform/ui/toggle.h"
#include "services/temp_folder.h"
#include "support/quiet_log.h"
#include "support/shipped_content.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

namespace fs = std::filesystem;
using test::ShippedScene;

// A locale number is an index here and is also cast to Langage, stored under kLocaleKey and
// compared with localeIndex, so the order must agree with all of them. The codes double as folder
// names for the clips.
constexpr const char* kLanguageCodes[] = {"en", "fr", "es"};
constexpr const char* kMenu = "Canvas/MenuPanel/";

// A scene on `store` whose interface language is `interfaceLocale`.
std::unique_ptr<ShippedScene> SceneIn(int interfaceLocale, std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory(),
                                      const fs::path* speechFolder = nullptr) {
    // Written while this function still owns the store: it is moved into the scene below, and the
    // scene has to find its language already set.
    store->SetInt(prefs::kLocaleKey, interfaceLocale);
    store->SetInt(prefs::kAlreadyLaunched, 1);
    return std::make_unique<ShippedScene>(std::move(store), [speechFolder](GameSceneSetup& setup) {
        // The lambda holds the caller's pointer, not a copy of the path, so the folder must
        // outlive the scene's setup. Null leaves the setup's own speech folder in place.
        if (speechFolder) setup.speechFolder = *speechFolder;
    });
}

fs::path ClipOf(const CardData& card, int locale) {
    // For locale 1 and an entry named "cat" this gives fr/cat.ogg under the shipped speech folder.
    return test::ShippedContent().speechFolder / kLanguageCodes[locale] / (card.localIdentification.entry + ".ogg");
}

// The clip the speaker is saying now; empty when it is silent.
fs::path Spoken(ShippedScene& s) {
    const AudioClip* clip = s.wordSpeaker->source->playingClip();
    return clip ? clip->file : fs::path();
}

// A one-player match of two pairs, its cards face down and ready for a tap.
void StartMatch(ShippedScene& s, PairMode mode, int wordLocale) {
    GlobalDatas& datas = *s.globalDatas;
    s.gameManager->SetCustomGameType();
    datas.pairMode = mode;
    datas.wordLangage = static_cast<Langage>(wordLocale);
    datas.difficulty = VeryEasy;
    datas.displayTimeAtBegin = 0.0f;
    s.gameManager->StartCustomisableGame();
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_TRUE(s.WaitForTurn());
}

CardObject* FindCard(ShippedScene& s, const std::function<bool(const CardObject&)>& wanted) {
    for (const Weak<CardObject>& card : s.gameManager->cardObjectsInBoard) {
        if (card && wanted(*card)) return card.Get();
    }
    // ASSERT macros need a function returning void, so the failure is recorded this way and null
    // is returned.
    ADD_FAILURE() << "no such card on the board";
    return nullptr;
}

// Starts from the main menu, since the first tap is on one of its buttons. The check at the end
// matters to callers that read cardSelected as the expected card.
void OpenFirstCardOfThePictureBook(ShippedScene& s) {
    s.Tap(std::string(kMenu) + "MainMenu/Buttons/CodexButton");
    s.Tap(std::string(kMenu) + "CodexPanel/Viewport/Content/PackEntry");
    s.Tap(std::string(kMenu) + "CodexCardsListPanel/Viewport/Content/CardEntry");
    s.Step();
    ASSERT_NE(s.codexCardInfosPanel->cardSelected, nullptr);
}

// A way to make the game speak, kept as data so that it can be crossed with the languages. The
// name becomes part of a test name, so it must be unique and made of letters, digits or
// underscores.
struct Place {
    const char* name;
    // -2: the language after the expected one, wrapping round; 0 or more: that language whatever
    // word is expected.
    int interfaceLocale;  // -1: the language the word is expected in
    // Makes the game speak; returns the card whose name it should say in the expected language.
    std::function<const CardData*(ShippedScene&, int locale)> speak;
};

struct PlaceCase {
    Place place;
    int locale;
};

const Place kPairFound{"PairFound", -1, [](ShippedScene& s, int) -> const CardData* {
    // Picture pairs: the popup is the only place that speaks, in the interface language.
    StartMatch(s, ImageToImage_Default, 0);
    // The card's data is kept rather than the card object, which may leave the board once its pair
    // is found.
    const CardData* card = s.gameManager->cardObjectsInBoard.front()->cardData;
    s.PlayPair();
    return card;
}};

// The interface stays in English while the word's language varies, so the French and Spanish cases
// tell the two settings apart.
const Place kWordCardTurnsUp{"WordCardTurnsUp", 0, [](ShippedScene& s, int locale) -> const CardData* {
    StartMatch(s, ImageToText, locale);
    CardObject* picture = FindCard(s, [](const CardObject& c) { return !c.isWordCard; });
    s.TapCard(*picture);
    s.Step();
    EXPECT_EQ(Spoken(s), fs::path()) << "a picture card says nothing as it turns";
    // The word must belong to another picture: a matching one would complete a pair and bring in
    // the popup, which speaks too.
    CardObject* word = FindCard(s, [&](const CardObject& c) { return c.isWordCard && c.identification != picture->identification; });
    s.TapCard(*word);
    s.Step();
    return word->cardData;
}};

const Place kPictureBookPicture{"PictureBookPicture", -1, [](ShippedScene& s, int) -> const CardData* {
    OpenFirstCardOfThePictureBook(s);
    s.Tap(std::string(kMenu) + "CodexCardInfosPanel/Card");
    return s.codexCardInfosPanel->cardSelected;
}};

// The interface language has no row of its own, so the rows are read in another one.
const Place kPictureBookRow{"PictureBookRow", -2, [](ShippedScene& s, int locale) -> const CardData* {
    OpenFirstCardOfThePictureBook(s);
    // If no row has this locale nothing is tapped, and the test then fails because the speaker is
    // silent.
    for (LocaleCardNameItemUI* row : s.world.FindObjectsOfType<LocaleCardNameItemUI>()) {
        if (row->localeIndex == locale) s.TapObject(row->gameObject());
    }
    return s.codexCardInfosPanel->cardSelected;
}};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// PlaceCase. Failures then read like "PictureBookRow in fr" instead of a dump of bytes.
void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.place.name << " in " << kLanguageCodes[c.locale]; }

class SpokenWords : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(SpokenWords, EachPlaceSaysTheCardInItsLanguage) {
    const auto& [place, locale] = GetParam();
    // With -2 and Spanish expected, (2 + 1) % 3 = 0 gives an English interface; with English
    // expected it is French. The two languages therefore differ in each of these cases.
    const int interfaceLocale = place.interfaceLocale == -1 ? locale
                                : place.interfaceLocale == -2 ? (locale + 1) % 3
                                                              : place.interfaceLocale;
    auto s = SceneIn(interfaceLocale);
    const CardData* card = place.speak(*s, locale);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Spoken(*s), ClipOf(*card, locale));
    EXPECT_EQ(s->wordSpeaker->source->outputAudioMixerGroup, s->world.service<AudioMixer>().FindGroup("SE"));
}

// Four places in three languages make twelve cases.
std::vector<PlaceCase> AllPlaces() {
    std::vector<PlaceCase> cases;
    for (const Place& place : {kPairFound, kWordCardTurnsUp, kPictureBookPicture, kPictureBookRow}) {
        for (int locale = 0; locale < 3; ++locale) cases.push_back({place, locale});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Cases, SpokenWords, ::testing::ValuesIn(AllPlaces()),
                         [](const ::testing::TestParamInfo<PlaceCase>& info) {
                             // Gives suffixes such as WordCardTurnsUp_fr, which can be used in a
                             // test filter.
                             return std::string(info.param.place.name) + "_" + kLanguageCodes[info.param.locale];
                         });

// A word found as a pair is said once, by the popup: it cuts the word the card said as it turned.
TEST(SpokenWordsMatch, ANewWordCutsTheOneStillSpeaking) {
    auto s = SceneIn(0);
    StartMatch(*s, ImageToText, 1);
    CardObject* word = FindCard(*s, [](const CardObject& c) { return c.isWordCard; });
    CardObject* other = FindCard(*s, [&](const CardObject& c) { return c.isWordCard && c.identification != word->identification; });
    s->TapCard(*word);
    s->Step();
    // Counted once the first word has started, so the check below sees just what the second card
    // adds.
    const std::uint64_t plays = s->wordSpeaker->source->playCount();
    s->TapCard(*other);
    s->Step();
    EXPECT_EQ(Spoken(*s), ClipOf(*other->cardData, 1));
    EXPECT_EQ(s->wordSpeaker->source->playCount(), plays + 1);
    // A one-shot would sound over the current clip instead of replacing it, so there must be none.
    EXPECT_TRUE(s->wordSpeaker->source->oneShots().empty());
}

TEST(SpeakTheWords, OffSilencesEveryPlaceAndStaysOffAfterARestart) {
    // Declared before both scenes, so it is destroyed after them and the folder is removed once
    // their stores are gone.
    const test::TempFolder folder("twinflip-speech");
    const fs::path store = folder.path() / "prefs.db";
    {
        // The inner block destroys the first scene and its store before the same path is opened
        // again, so the second scene depends on what was saved.
        auto s = SceneIn(0, PreferenceStore::Open(store));
        const std::string toggle = std::string(kMenu) + "OptionsPanel/Panel/SpeakWords/Toggle";
        EXPECT_TRUE(s->At(toggle).GetComponent<Toggle>()->isOn()) << "on by default";
        OpenFirstCardOfThePictureBook(*s);
        EXPECT_TRUE(s->Shown(std::string(kMenu) + "CodexCardInfosPanel/Card/Speaker"));
        s->Tap(std::string(kMenu) + "CodexCardInfosPanel/Card");
        // A word has to be sounding here, or the silence expected after the switch would prove
        // nothing.
        ASSERT_NE(Spoken(*s), fs::path());
        s->world.Find(std::string(kMenu) + "CodexCardInfosPanel")->SetActive(false);
        s->world.Find(std::string(kMenu) + "OptionsPanel")->SetActive(true);
        s->Tap(toggle);
        EXPECT_EQ(Spoken(*s), fs::path()) << "switching it off silences the word being said";
    }
    auto s = SceneIn(0, PreferenceStore::Open(store));
    EXPECT_FALSE(s->At(std::string(kMenu) + "OptionsPanel/Panel/SpeakWords/Toggle").GetComponent<Toggle>()->isOn());
    OpenFirstCardOfThePictureBook(*s);
    EXPECT_FALSE(s->Shown(std::string(kMenu) + "CodexCardInfosPanel/Card/Speaker")) << "no mark says a tap is heard";
    EXPECT_FALSE(s->Shown(std::string(kMenu) + "CodexCardInfosPanel/Names/NameEntry/Speaker"));
    s->Tap(std::string(kMenu) + "CodexCardInfosPanel/Card");
    EXPECT_EQ(Spoken(*s), fs::path());
    // The panels are switched by hand to get from the picture book back to the main menu before a
    // match starts.
    s->world.Find(std::string(kMenu) + "CodexCardInfosPanel")->SetActive(false);
    s->world.Find(std::string(kMenu) + "MainMenu")->SetActive(true);
    StartMatch(*s, ImageToText, 2);
    CardObject* word = FindCard(*s, [](const CardObject& c) { return c.isWordCard; });
    s->TapCard(*word);
    s->Step();
    EXPECT_EQ(Spoken(*s), fs::path());
    ASSERT_TRUE(s->ClearBoard());
    // The count covers the second scene's whole life, including the pairs found by ClearBoard, so
    // it also catches a clip that began and ended between two of the silence checks.
    EXPECT_EQ(s->wordSpeaker->source->playCount(), 0u);
}

// Without its clips the match plays to its results in silence, and each missing clip is named
// in the log once, however often its word comes up.
TEST(SpokenWordsMissing, TheGameStaysSilentButPlaysOn) {
    const test::QuietLog quiet;
    const test::TempFolder empty("twinflip-no-speech");
    auto s = SceneIn(0, PreferenceStore::InMemory(), &empty.path());
    StartMatch(*s, ImageToText, 1);
    ASSERT_TRUE(s->ClearBoard());
    s->StepUntil([&] { return s->ResultsShown(); });
    EXPECT_TRUE(s->ResultsShown());
    EXPECT_FALSE(s->wordSpeaker->source->isPlaying());
    int warnings = 0;
    // Each comparison adds 0 or 1, so this counts the entries containing the phrase. Two pairs on
    // the board mean two different words, hence the 2 below.
    for (const Log::Entry& entry : Log::Entries()) warnings += entry.text.find("spoken name") != std::string::npos;
    EXPECT_EQ(warnings, 2) << "one line for each of the two cards";
}

}  // namespace
}  // namespace tf
