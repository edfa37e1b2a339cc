/*
 * Starts matches of each type and checks what the manager sets up: options, board, camera, panels,
 * opening and timer. A test writes its options into GlobalDatas, calls one of the manager's start
 * methods, then steps the scene frame by frame and reads the results back. The options must be in
 * place before the start call, because the board is built from them. Random draws are predicted by
 * copying the world's generator and making the same draws in the same order. The layout tests
 * share helpers that project cards and panels to screen pixels, while the tests of ids and
 * shuffling call the manager's methods directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>
#include <string>

#include "data/global_datas.h"
#include "data/preference_keys.h"
#include "hud/current_game_infos_panel.h"
#include "hud/end_game_panel_ui.h"
#include "hud/card_name_effect_ui.h"
#include "hud/level_id_item_ui.h"
#include "hud/match_progress_ui.h"
#include "hud/player_name_panel.h"
#include "match/ai_brain.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "menus/preview_card_pack.h"
#include "platform/animator.h"
#include "platform/audio_source.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/screen.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "progression/story_manager.h"
#include "support/match_scene.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using test::MatchScene;

bool IsWordCard(const CardObject& card) { return card.wordRoot->activeSelf(); }

std::string StateOf(const CardObject& card) { return card.animator->CurrentStateName(); }

// The states are read from the animators at the moment of the call, so the opening tests can call
// this on neighbouring frames and see one more card turn.
int CountInState(const MatchScene& scene, const char* state) {
    const auto cards = scene.Board();
    return static_cast<int>(std::count_if(cards.begin(), cards.end(),
                                          [state](const CardObject* card) { return StateOf(*card) == state; }));
}

// A scene past its first frame, with the menus' options set for a custom game of one player.
class GameManagerSetup : public ::testing::Test {
protected:
    // The first frame runs before the options are written, so nothing done at start-up can
    // overwrite them. GoogleTest builds a new fixture for each test, so options changed in one
    // test don't reach the next.
    void SetUp() override {
        scene.Step();
        datas().playerNumber = 1;
        datas().cardCollection = scene.numbersPack();
    }

    GlobalDatas& datas() { return *scene.globalDatas; }
    GameManager& gm() { return *scene.gameManager; }

    // The game type is set just before the start because StartCustomisableGame takes the player
    // count from it: a custom game is always for one player, whatever playerNumber held before.
    void StartCustom(DifficultyName difficulty, DisplayCard display, float displayTime,
                     PairMode pairMode = ImageToImage_Default) {
        datas().difficulty = difficulty;
        datas().displayCardMode = display;
        datas().displayTimeAtBegin = displayTime;
        datas().pairMode = pairMode;
        gm().SetCustomGameType();
        gm().StartCustomisableGame();
    }

    MatchScene scene;
};

// The state is already Busy with no match running, and it stays so until an opening ends and hands
// over to play.
TEST_F(GameManagerSetup, StartUpHidesTheMatchPanelsAndRecordsTheLaunch) {
    EXPECT_EQ(gm().e_GAME_STATE, Busy);
    EXPECT_EQ(gm().globalDatas, scene.globalDatas);
    EXPECT_EQ(gm().storyManager, scene.storyManager);
    EXPECT_EQ(gm().previewCardPack, static_cast<Component*>(scene.previewCardPack));
    EXPECT_EQ(gm().currentGameInfosPanel, scene.currentGameInfosPanel);
    EXPECT_FALSE(scene.levelIDItem->gameObject().activeSelf());
    EXPECT_FALSE(scene.endGamePanel->gameObject().activeSelf());
    EXPECT_FALSE(gm().atBeginPanel->activeSelf());
    EXPECT_EQ(scene.prefs->GetInt(prefs::kAlreadyLaunched), 1);
    EXPECT_FALSE(gm().gameStarted);
    EXPECT_TRUE(gm().cardObjectsInBoard.empty());
}

// The player count and the extreme mode are first set to values the level must replace.
// showCardName is the opposite case: it is switched off to prove that the level leaves it as the
// player set it.
TEST_F(GameManagerSetup, StoryLevelImposesOnePlayerNoExtremeModeAndItsOwnOptions) {
    datas().playerNumber = 2;
    datas().noErrorMode = true;
    datas().showCardName = false;
    scene.prefs->SetInt(prefs::kLocaleKey, French);
    gm().StartStoryGame(2);
    const LevelData& level = scene.levels[2];
    EXPECT_EQ(gm().e_GAME_TYPE, StoryGame);
    EXPECT_EQ(gm().levelIDCurrentlyPlayed, 2);
    EXPECT_EQ(gm().moveLimitCurrentlyPlayed, level.moveLimit);
    EXPECT_EQ(datas().playerNumber, 1);
    EXPECT_FALSE(datas().noErrorMode);
    EXPECT_FALSE(datas().showCardName);
    EXPECT_EQ(datas().cardCollection, level.cardCollection);
    EXPECT_EQ(datas().difficulty, level.difficulty);
    EXPECT_EQ(datas().displayCardMode, level.displayCardMode);
    EXPECT_EQ(datas().displayTimeAtBegin, level.displayTimeAtBegin);
    EXPECT_EQ(datas().pairMode, level.pairMode);
    EXPECT_EQ(datas().wordLangage, French);
    EXPECT_TRUE(scene.levelIDItem->gameObject().activeSelf());
    // Levels are counted from zero inside and from one on the screen, so index 2 reads "Level 3".
    EXPECT_EQ(scene.levelIDItem->textLevelID->text, "Level 3");
    EXPECT_EQ(gm().playersStats.size(), 1u);
    EXPECT_EQ(scene.Board().size(), 12u);
}

// These are the two edges of the valid range: 3 is one past the last level and -1 is before the
// first. Both calls must leave the type at None and build no board.
TEST_F(GameManagerSetup, StoryLevelOutsideTheListStartsNothing) {
    gm().StartStoryGame(3);
    gm().StartStoryGame(-1);
    EXPECT_EQ(gm().e_GAME_TYPE, None);
    EXPECT_TRUE(gm().cardObjectsInBoard.empty());
}

// The first start only provides a pack to avoid. The draw is random, so one round could pass by
// luck, and twenty make that unlikely.
TEST_F(GameManagerSetup, ShortGameNeverRepeatsThePackJustPlayed) {
    gm().StartShortGame();
    for (int round = 0; round < 20; ++round) {
        // The pointer must be read before the start, which overwrites cardCollection with the new
        // pack.
        const CardCollection* previous = datas().cardCollection;
        gm().StartShortGame();
        EXPECT_NE(datas().cardCollection, previous) << "round " << round;
    }
}

// The map is keyed by pack, so its size is the number of different packs drawn. With three packs
// and even draws, the chance that a given one never comes up in 30 rounds is (2/3)^30, about 5 in
// a million.
TEST_F(GameManagerSetup, ShortGameAfterQuittingMayDrawAnyPack) {
    std::map<const CardCollection*, int> drawn;
    for (int round = 0; round < 30; ++round) {
        gm().StartShortGame();
        ++drawn[datas().cardCollection];
        scene.TapQuit();
        ASSERT_EQ(gm().e_GAME_TYPE, None);
    }
    EXPECT_EQ(drawn.size(), datas().playableCardCollection.size());
}

// Leaving out the pack just played would leave nothing to draw from a list of one, so here the
// rule against repeats has to give way.
TEST_F(GameManagerSetup, ShortGameWithASinglePackUsesItAgain) {
    datas().playableCardCollection = {scene.numbersPack()};
    gm().StartShortGame();
    gm().StartShortGame();
    EXPECT_EQ(datas().cardCollection, scene.numbersPack());
    EXPECT_EQ(scene.Board().size(), 12u);
}

// The player count, difficulty, display mode and extreme mode all start at values a short game
// must replace, so an option left untouched would show. The rounds repeat because the pair mode is
// drawn, and the display time depends on it: 4 seconds with words to read, otherwise 2.
TEST_F(GameManagerSetup, ShortGameDrawsItsOptionsAndShowsWordsLonger) {
    datas().playerNumber = 2;
    datas().difficulty = Hard;
    datas().displayCardMode = Visible;
    datas().noErrorMode = true;
    scene.prefs->SetInt(prefs::kLocaleKey, Spanish);
    for (int round = 0; round < 10; ++round) {
        gm().StartShortGame();
        EXPECT_EQ(gm().e_GAME_TYPE, ShortGame);
        EXPECT_EQ(datas().difficulty, Normal_Default);
        EXPECT_EQ(datas().playerNumber, 1);
        EXPECT_EQ(datas().displayCardMode, Hide_Default);
        EXPECT_FALSE(datas().noErrorMode);
        EXPECT_EQ(datas().wordLangage, Spanish);
        EXPECT_EQ(datas().displayTimeAtBegin, datas().pairMode == ImageToText ? 4.0f : 2.0f);
    }
}

// A short game sets its own display time of 2 or 4 seconds. The player's 3 is neither, so finding
// 3 after quitting means it was saved and put back.
TEST_F(GameManagerSetup, QuittingAShortGameRestoresThePlayersDisplayTime) {
    datas().displayTimeAtBegin = 3.0f;
    gm().StartShortGame();
    scene.TapQuit();
    EXPECT_EQ(datas().displayTimeAtBegin, 3.0f);
}

// Each start saves the display time that stands at that moment. The first saves 3 and sets 2 or 4;
// the second saves that 2 or 4 over the 3, and quitting then brings back the later value.
TEST_F(GameManagerSetup, ASecondShortGameRemembersTheFirstOnesDisplayTime) {
    datas().displayTimeAtBegin = 3.0f;
    gm().StartShortGame();
    const float firstShortTime = datas().displayTimeAtBegin;
    gm().StartShortGame();
    scene.TapQuit();
    EXPECT_EQ(datas().displayTimeAtBegin, firstShortTime);
}

// Versus and custom games begin here with the wrong count, so the manager has to correct it: 1
// becomes 2 and 2 becomes 1. With type None either count stands, which is why both are tried.
TEST_F(GameManagerSetup, CustomisableGameSetsThePlayerCountByType) {
    struct Case {
        E_GAME_TYPE type;
        int before;
        int expected;
    };
    for (const Case& c : {Case{VersusGame, 1, 2}, Case{CustomGame, 2, 1}, Case{None, 2, 2}, Case{None, 1, 1}}) {
        datas().playerNumber = c.before;
        gm().e_GAME_TYPE = c.type;
        gm().StartCustomisableGame();
        EXPECT_EQ(datas().playerNumber, c.expected) << "type " << c.type;
        EXPECT_EQ(gm().playersStats.size(), static_cast<std::size_t>(c.expected));
    }
}

TEST_F(GameManagerSetup, PlayersAreNamedByNumber) {
    gm().SetVersusGameType();
    gm().StartCustomisableGame();
    ASSERT_EQ(gm().playersStats.size(), 2u);
    EXPECT_EQ(gm().playersStats[0].playerName, "Player 1");
    EXPECT_EQ(gm().playersStats[1].playerName, "Player 2");
}

// The chosen word language counts only when words are on the cards. With pictures on both, the
// start takes the locale's language instead.
TEST_F(GameManagerSetup, CustomPictureToWordKeepsTheChosenWordLanguage) {
    scene.prefs->SetInt(prefs::kLocaleKey, English);
    datas().wordLangage = Spanish;
    StartCustom(Easy, Hide_Default, 1.0f, ImageToText);
    EXPECT_EQ(datas().wordLangage, Spanish);
    // Spanish is set again so that the change to English can come only from the second start.
    datas().wordLangage = Spanish;
    StartCustom(Easy, Hide_Default, 1.0f, ImageToImage_Default);
    EXPECT_EQ(datas().wordLangage, English);
}

// The join wait resumes on the next frame; its draws are the world's next ones, in this order:
// pack, difficulty, pair mode, word language.
TEST_F(GameManagerSetup, VersusAgainstTheComputerKeepsTheDrawnPackAndPairMode) {
    // The locale and the extreme mode are set to recognisable values: the match must take the
    // first as its word language and leave the second switched on.
    scene.prefs->SetInt(prefs::kLocaleKey, Spanish);
    datas().noErrorMode = true;
    gm().joinOnlinePanel->SetActive(true);  // as the menu's button shows it before the wait
    gm().StartOnlineVersusGame();
    // This is a copy of the generator, so drawing from it doesn't advance the world's own. It must
    // be taken before the step in which the computer joins, as that is when the world makes these
    // draws.
    Random replay = scene.world.random();
    const int packIndex = replay.Range(0, 3);
    // The difficulty drawn here isn't used, since the match is always Hard, but the draw must
    // still be made. Without it the pair mode below would be read from the wrong place in the
    // sequence.
    replay.Range(0, 5);
    const PairMode pairMode = static_cast<PairMode>(replay.Range(0, 2));
    EXPECT_EQ(datas().playerNumber, 2);
    // The start call already sets the player count to 2, while the type, the board and the hiding
    // of the join panel wait for the next frame.
    EXPECT_NE(gm().e_GAME_TYPE, VersusGame) << "not yet: the computer joins on the next frame";
    EXPECT_TRUE(gm().cardObjectsInBoard.empty());
    EXPECT_TRUE(gm().joinOnlinePanel->activeSelf());
    scene.Step();
    EXPECT_EQ(gm().e_GAME_TYPE, VersusGame);
    EXPECT_TRUE(gm().isVersusIA);
    EXPECT_EQ(datas().difficulty, Hard);
    EXPECT_EQ(datas().wordLangage, Spanish);
    EXPECT_EQ(datas().cardCollection, datas().playableCardCollection[packIndex]);
    EXPECT_EQ(datas().pairMode, pairMode);
    EXPECT_EQ(datas().displayCardMode, Hide_Default);
    EXPECT_EQ(datas().displayTimeAtBegin, 3.0f);
    EXPECT_TRUE(datas().noErrorMode);
    EXPECT_TRUE(gm().versusPanel->activeSelf());
    EXPECT_FALSE(gm().joinOnlinePanel->activeSelf());
    EXPECT_EQ(scene.Board().size(), 20u);
    EXPECT_EQ(gm().playersStats.size(), 2u);
}

// The second cancel finds no wait running and must do nothing. The computer would have joined on
// the first of the ten frames, so a wait that survived would have built its board by then.
TEST_F(GameManagerSetup, CancellingTheJoinWaitStartsNothing) {
    gm().StartOnlineVersusGame();
    gm().CancelWaitForAI();
    gm().CancelWaitForAI();
    scene.Step(10);
    EXPECT_EQ(gm().e_GAME_TYPE, None);
    EXPECT_FALSE(gm().isVersusIA);
    EXPECT_TRUE(gm().cardObjectsInBoard.empty());
}

// If both waits lived on, they would resume on the same frame and each deal a board.
TEST_F(GameManagerSetup, AStartedJoinWaitReplacesTheOneRunning) {
    gm().StartOnlineVersusGame();
    gm().StartOnlineVersusGame();
    scene.Step();
    EXPECT_EQ(scene.Board().size(), 20u) << "one board, not two";
    // The search covers the whole world and not just the manager's own list, so cards left over
    // from a second board would be found even if the manager no longer held them.
    EXPECT_EQ(scene.world.FindObjectsOfType<CardObject>(true).size(), 20u);
}

// Hard deals 20 cards from a pack of ten, which uses each card of the pack for exactly one pair.
TEST_F(GameManagerSetup, BoardHoldsTwoCardsOfEveryDrawnCard) {
    StartCustom(Hard, Hide_Default, 1.0f);
    std::map<std::string, int> copies;
    for (const CardObject* card : scene.Board()) {
        ++copies[card->identification];
        EXPECT_EQ(card->gameObject().parent(), gm().CardBoardParent.Get());
        EXPECT_FALSE(IsWordCard(*card));
    }
    EXPECT_EQ(copies.size(), 10u) << "a pack of ten cards gives ten different pairs";
    for (const auto& [id, count] : copies) EXPECT_EQ(count, 2) << id;
    // cardCount counts pairs and not cards, so it is 10 for a board of 20.
    EXPECT_EQ(gm().gameBoard.cardCount, 10);
    EXPECT_EQ(gm().gameBoard.cardCollection, scene.numbersPack());
}

TEST_F(GameManagerSetup, PictureToWordMakesOneWordCardPerPair) {
    StartCustom(Medium, Hide_Default, 1.0f, ImageToText);
    std::map<std::string, int> words;
    // Adding 0 for a picture card still creates its entry. A pair of two pictures therefore stays
    // in the map with a count of 0 and fails below, and a pair of two words fails with 2.
    for (const CardObject* card : scene.Board()) words[card->identification] += IsWordCard(*card) ? 1 : 0;
    EXPECT_EQ(words.size(), 8u);
    for (const auto& [id, count] : words) EXPECT_EQ(count, 1) << id;
}

struct LayoutCase {
    DifficultyName difficulty;
    int cards;
    int cardByLine;
    float fieldOfView;
    glm::vec3 parent;
};

// Deriving from both classes keeps the SetUp of GameManagerSetup and lets TEST_P read its case
// through GetParam.
class GameManagerLayout : public GameManagerSetup, public ::testing::WithParamInterface<LayoutCase> {};

// Cards fill the grid row by row: card k stands in column k % cardByLine and row k / cardByLine.
// On Hard, card 19 is in column 3 and row 4, at x 0.15 and z 0.212. The parent moves back by half
// of that span, to -0.075 and -0.106, which puts the centre of the grid on the world's origin.
TEST_P(GameManagerLayout, PlacesTheGridCentredWithTheFieldOfViewOfTheDifficulty) {
    const LayoutCase& c = GetParam();
    StartCustom(c.difficulty, Hide_Default, 1.0f);
    const auto cards = scene.Board();
    ASSERT_EQ(static_cast<int>(cards.size()), c.cards);
    EXPECT_EQ(gm().cardByLine, c.cardByLine);
    EXPECT_EQ(scene.camera->fieldOfView, c.fieldOfView);
    const glm::vec3 parent = gm().CardBoardParent->transform().position();
    EXPECT_NEAR(parent.x, c.parent.x, 1e-6f);
    EXPECT_EQ(parent.y, 0.0f);
    EXPECT_NEAR(parent.z, c.parent.z, 1e-6f);
    for (int k = 0; k < c.cards; ++k) {
        const glm::vec3 local = cards[k]->transform().localPosition;
        EXPECT_NEAR(local.x, 0.05f * static_cast<float>(k % c.cardByLine), 1e-6f) << k;
        EXPECT_NEAR(local.y, 0.03f, 1e-6f) << k;
        EXPECT_NEAR(local.z, 0.053f * static_cast<float>(k / c.cardByLine), 1e-6f) << k;
    }
}

// Rows 0.053 apart, so the taller-than-wide cards keep 12 px between rows on every board.
INSTANTIATE_TEST_SUITE_P(
    Difficulties, GameManagerLayout,
    ::testing::Values(LayoutCase{VeryEasy, 4, 2, 30.0f, {-0.025f, 0.0f, -0.0265f}},
                      LayoutCase{Easy, 8, 2, 45.0f, {-0.025f, 0.0f, -0.0795f}},
                      LayoutCase{Normal_Default, 12, 3, 45.0f, {-0.05f, 0.0f, -0.0795f}},
                      LayoutCase{Medium, 16, 4, 55.0f, {-0.075f, 0.0f, -0.0795f}},
                      LayoutCase{Hard, 20, 4, 55.0f, {-0.075f, 0.0f, -0.106f}}));

// The card's collider as the camera shows it, in screen pixels.
Rect ScreenBoxOf(const Camera& camera, const CardObject& card) {
    // A card without a collider gets a size of zero, so its box shrinks to a point and fails the
    // size check in ExpectRoomyBoard.
    const BoxCollider* box = card.gameObject().GetComponent<BoxCollider>();
    // Only the card's own scale is applied. A rotation, or a scale on the parent, would not show
    // in this box.
    const glm::vec3 half = 0.5f * (box ? box->size : glm::vec3(0.0f)) * card.transform().localScale;
    const glm::vec3 centre = card.transform().position();
    // Both start far outside any screen position, so the first corner replaces them.
    glm::vec2 lo(1e9f), hi(-1e9f);
    // The four corners are projected one by one because perspective can make the near edge wider
    // than the far one. The smallest and largest values then give a box that holds them all.
    for (const float dx : {-half.x, half.x}) {
        for (const float dz : {-half.z, half.z}) {
            const glm::vec2 point(camera.WorldToScreenPoint(centre + glm::vec3(dx, 0.0f, dz)));
            lo = glm::min(lo, point);
            hi = glm::max(hi, point);
        }
    }
    return Rect::FromMinMax(lo, hi);
}

// Both sides of the shared area must be positive, so rectangles that merely touch along an edge
// don't count as overlapping.
bool Overlap(const Rect& a, const Rect& b) { return a.Intersect(b).width > 0.0f && a.Intersect(b).height > 0.0f; }

// The parts of the match screen around the board, as the screen shows them.
std::vector<std::pair<std::string, Rect>> HudRects(World& world) {
    // The layout is brought up to date first. After a change of screen the rectangles could
    // otherwise still be those of the old shape.
    Canvas::ForceUpdateCanvases(world);
    std::vector<std::pair<std::string, Rect>> rects;
    for (const char* path : {"Canvas/GamePanel/TopBar", "Canvas/GamePanel/Progress", "Canvas/GamePanel/Mascot"}) {
        const GameObject* object = world.Find(path);
        // ADD_FAILURE records the fault and carries on, so each absent part is named. The caller
        // then stops because it has fewer than three rectangles.
        if (!object) ADD_FAILURE() << path << " is missing";
        if (object) rects.emplace_back(path, ScreenRectOf(*object));
    }
    return rects;
}

// Every card shows whole, clear of the bar, the progress and the mascot, at least 48 canvas
// units across and 12 apart from its neighbours in both directions.
void ExpectRoomyBoard(MatchScene& scene, const std::vector<CardObject*>& cards, int cardByLine, const std::string& where) {
    const glm::vec2 screen = scene.world.service<Screen>().size();
    // The limits are given in canvas units and the boxes in pixels, so each limit is multiplied by
    // this scale. At a scale of 2, the 48 units become 96 pixels.
    const float scale = scene.canvas->scale();
    const auto hud = HudRects(scene.world);
    // A failed assertion leaves this helper only, and the calling test goes on after it.
    ASSERT_EQ(hud.size(), 3u);
    std::vector<Rect> boxes;
    for (const CardObject* card : cards) boxes.push_back(ScreenBoxOf(*scene.camera, *card));
    for (std::size_t k = 0; k < boxes.size(); ++k) {
        const Rect& box = boxes[k];
        EXPECT_GE(box.x, 0.0f) << where << k;
        EXPECT_GE(box.y, 0.0f) << where << k;
        EXPECT_LE(box.xMax(), screen.x) << where << k;
        EXPECT_LE(box.yMax(), screen.y) << where << k;
        EXPECT_GE(std::min(box.width, box.height), 48.0f * scale) << where << k;
        for (const auto& [name, rect] : hud) EXPECT_FALSE(Overlap(box, rect)) << where << "card " << k << " under " << name;
        // The last card of a row has no neighbour to its right: with four in a row, card 3 is
        // skipped because 3 + 1 divides by 4. The second condition keeps the index inside the list
        // when the last row isn't full.
        if ((k + 1) % static_cast<std::size_t>(cardByLine) != 0 && k + 1 < boxes.size()) {
            EXPECT_GE(boxes[k + 1].x - box.xMax(), 12.0f * scale) << where << "gap right of " << k;
        }
        // The card one row further on is cardByLine places later and higher on the screen, so the
        // gap runs from this card's top edge to that card's bottom edge. The last row has nothing
        // above it and is skipped.
        if (k + cardByLine < boxes.size()) {
            EXPECT_GE(boxes[k + cardByLine].y - box.yMax(), 12.0f * scale) << where << "gap above " << k;
        }
    }
}

struct ScreenShapeCase {
    int width;
    int height;
    DifficultyName difficulty;
    int cardByLine;  // cards per row across the screen
};

class GameManagerScreenShape : public GameManagerSetup, public ::testing::WithParamInterface<ScreenShapeCase> {};

// Wide screens lay the board on its side, left of the bar, the progress and the mascot.
TEST_P(GameManagerScreenShape, TheBoardFollowsTheScreensShapeWithRoomyCards) {
    const ScreenShapeCase& c = GetParam();
    // The screen is replaced before the match starts, so the first layout is already made for this
    // shape. The step after it lets whatever follows the screen from frame to frame settle before
    // anything is measured.
    scene.world.service<Screen>() = Screen{c.width, c.height};
    StartCustom(c.difficulty, Hide_Default, 1.0f);
    scene.Step();
    EXPECT_EQ(gm().cardByLine, c.cardByLine);
    ExpectRoomyBoard(scene, scene.Board(), c.cardByLine, "");
    if (c.width > c.height) {
        const Rect progress = ScreenRectOf(*scene.world.Find("Canvas/GamePanel/Progress"));
        for (const CardObject* card : scene.Board()) {
            EXPECT_LT(ScreenBoxOf(*scene.camera, *card).xMax(), progress.x) << "the board is left of the column";
        }
    }
}

// Each difficulty is tried both upright and wide. Laying a board on its side swaps its rows and
// columns: the 20 Hard cards go from 4 across and 5 deep to 5 across and 4 deep, and the 8 Easy
// ones from 2 by 4 to 4 by 2. The 4 and 16 card boards are square, so their count across stays the
// same.
INSTANTIATE_TEST_SUITE_P(Shapes, GameManagerScreenShape,
                         ::testing::Values(ScreenShapeCase{540, 960, VeryEasy, 2},
                                           ScreenShapeCase{540, 960, Easy, 2},
                                           ScreenShapeCase{540, 960, Normal_Default, 3},
                                           ScreenShapeCase{540, 960, Medium, 4},
                                           ScreenShapeCase{540, 960, Hard, 4},
                                           ScreenShapeCase{720, 1280, Hard, 4},
                                           ScreenShapeCase{1080, 2340, Hard, 4},
                                           ScreenShapeCase{1536, 2048, Hard, 4},
                                           ScreenShapeCase{1280, 720, Normal_Default, 4},
                                           ScreenShapeCase{1280, 720, Easy, 4},
                                           ScreenShapeCase{1280, 720, Medium, 4},
                                           ScreenShapeCase{1280, 720, Hard, 5},
                                           ScreenShapeCase{1920, 1080, Hard, 5},
                                           ScreenShapeCase{1920, 1080, VeryEasy, 2},
                                           ScreenShapeCase{1024, 768, Hard, 5},
                                           ScreenShapeCase{2560, 1080, Hard, 5},
                                           ScreenShapeCase{844, 390, Hard, 5}));

// The board, the camera and the screen around them all follow a turn of the phone.
TEST_F(GameManagerSetup, TurningTheScreenMidMatchLaysTheSameBoardOutAgain) {
    scene.world.service<Screen>() = Screen{540, 960};
    StartCustom(Hard, Hide_Default, 1.0f);
    scene.Step();
    // The list is copied before the turn. Comparing it afterwards shows that the same cards were
    // moved, not dealt again, which would lose the progress of the match.
    const auto cards = scene.Board();
    ASSERT_EQ(gm().cardByLine, 4);
    const Rect uprightProgress = ScreenRectOf(*scene.world.Find("Canvas/GamePanel/Progress"));
    scene.world.service<Screen>() = Screen{1280, 720};
    scene.Step();
    EXPECT_EQ(gm().cardByLine, 5);
    EXPECT_EQ(scene.Board(), cards) << "the cards keep their places in the board's order";
    for (std::size_t k = 0; k < cards.size(); ++k) {
        const glm::vec3 local = cards[k]->transform().localPosition;
        // The spacing is read from the manager, so this checks the arrangement alone: with five in
        // a row, card 7 moves from column 3 to column 2 and stays in row 1.
        EXPECT_NEAR(local.x, gm().cardOffsetX * static_cast<float>(k % 5), 1e-6f) << k;
        EXPECT_NEAR(local.z, gm().cardOffsetZ * static_cast<float>(k / 5), 1e-6f) << k;
    }
    ExpectRoomyBoard(scene, cards, 5, "turned: ");
    const Rect progress = ScreenRectOf(*scene.world.Find("Canvas/GamePanel/Progress"));
    // 640 is half of the 1280 pixel width.
    EXPECT_GT(progress.x, 640.0f) << "the progress moves to the column on the right";
    for (const CardObject* card : cards) EXPECT_LT(ScreenBoxOf(*scene.camera, *card).xMax(), progress.x);
    // Turning back must undo everything the wide layout changed, so the field of view, the
    // progress and the cards are all checked again against their upright values.
    scene.world.service<Screen>() = Screen{540, 960};
    scene.Step();
    EXPECT_EQ(gm().cardByLine, 4);
    EXPECT_EQ(scene.camera->fieldOfView, 55.0f);
    EXPECT_EQ(ScreenRectOf(*scene.world.Find("Canvas/GamePanel/Progress")), uprightProgress);
    ExpectRoomyBoard(scene, cards, 4, "upright again: ");
    // The upright board is centred on the world's origin, which must appear at half of 540 pixels.
    // A sideways shift left over from the wide layout would move it away from 270.
    const glm::vec2 middle(scene.camera->WorldToScreenPoint(glm::vec3(0.0f)));
    EXPECT_NEAR(middle.x, 270.0f, 0.5f) << "centred across the screen again";
}

// On a wide screen the pair's name and the turn banner stand over the middle of the board, and
// the opening's note beside it, off the cards to remember.
TEST_F(GameManagerSetup, OnAWideScreenThePopupsStandOverTheMiddleOfTheBoard) {
    scene.world.service<Screen>() = Screen{1280, 720};
    // Two players are needed for a turn banner to appear at all.
    gm().SetCustomGameFor(2);
    datas().difficulty = Normal_Default;
    // With no display time the opening would be over within the start call, and its note would be
    // hidden before it could be measured.
    datas().displayTimeAtBegin = 1.0f;
    gm().StartCustomisableGame();
    scene.Step();
    // The board's box starts as the first card's and grows to take in each of the others. It is
    // measured once, as the cards keep their places for the rest of the test.
    Rect board = ScreenBoxOf(*scene.camera, *scene.Board().front());
    for (const CardObject* card : scene.Board()) {
        const Rect box = ScreenBoxOf(*scene.camera, *card);
        board = Rect::FromMinMax(glm::min(board.min(), box.min()), glm::max(board.max(), box.max()));
    }
    Canvas::ForceUpdateCanvases(scene.world);
    const Rect note = ScreenRectOf(*gm().atBeginPanel);
    EXPECT_GE(note.x, board.xMax()) << "the opening's note is beside the board";
    ASSERT_TRUE(scene.FinishOpening());
    const auto expectOverTheMiddle = [&](const GameObject& popup, const char* what) {
        // Each popup has only just been shown, so it is laid out again before its place is read.
        Canvas::ForceUpdateCanvases(scene.world);
        const glm::vec2 centre = ScreenRectOf(popup).center();
        EXPECT_NEAR(centre.x, board.center().x, 2.0f) << what;
        EXPECT_NEAR(centre.y, board.center().y, 2.0f) << what;
    };
    ASSERT_TRUE(gm().turnBanner->banner->activeSelf());
    expectOverTheMiddle(*gm().turnBanner->banner, "the turn banner");
    // The banner is checked before this pair is played, and the pair is what brings up the name
    // measured next.
    scene.PlayPair();
    ASSERT_TRUE(gm().currentcardNameEffect);
    expectOverTheMiddle(gm().currentcardNameEffect->gameObject(), "the pair's name");
}

TEST_F(GameManagerSetup, MatchScreenReplacesTheMenuAndShowsTheInfosOfTheType) {
    StartCustom(VeryEasy, Hide_Default, 1.0f);
    EXPECT_FALSE(gm().MenuPanel->activeSelf());
    EXPECT_TRUE(gm().GamePanel->activeSelf());
    EXPECT_TRUE(gm().QuitButton->activeSelf());
    // The level is started straight over the running custom game, without quitting first, so the
    // infos must switch from one type to the other by themselves.
    gm().StartStoryGame(0);
    EXPECT_TRUE(scene.currentGameInfosPanel->items[4]->activeSelf());
    EXPECT_FALSE(scene.currentGameInfosPanel->items[1]->activeSelf());
}

// Every wait resumes on the first frame that reaches it, so at 60 frames a second the opening of
// n cards with display time T takes 30 + 3n + 60 T + 2n frames.
TEST_F(GameManagerSetup, OpeningRevealsThenHidesEveryCardBeforePlay) {
    // With four cards and one second of display, the reveals fall on frames 33, 36, 39 and 42, the
    // note fades on frame 102, and the cards turn back on frames 104, 106, 108 and 110.
    StartCustom(VeryEasy, Hide_Default, 1.0f);
    const int n = 4;
    EXPECT_TRUE(gm().atBeginPanel->activeSelf());
    int frame = 0;
    // Targets are frames counted from the start of the match, not steps to add, so they must be
    // given in rising order.
    auto stepTo = [&](int target) {
        scene.Step(target - frame);
        frame = target;
    };
    const int pause = MatchScene::FramesFor(0.5f);
    const int reveal = MatchScene::FramesFor(0.05f);
    const int hide = MatchScene::FramesFor(0.03f);
    const int shown = MatchScene::FramesFor(1.0f);
    for (int k = 1; k <= n; ++k) {
        // Each change is checked on the frame before it and on its own frame, so a wait one frame
        // too long or too short fails.
        stepTo(pause + reveal * k - 1);
        EXPECT_EQ(CountInState(scene, CardObject::kFlipReveal), k - 1) << "not yet: card " << k;
        stepTo(pause + reveal * k);
        EXPECT_EQ(CountInState(scene, CardObject::kFlipReveal), k) << "now: card " << k;
    }
    const int revealed = pause + reveal * n;
    stepTo(revealed + shown - 1);
    EXPECT_EQ(gm().atBeginPanelAnim->CurrentStateName(), "Shown");
    stepTo(revealed + shown);
    // The note begins to fade as soon as the display time ends, two frames before the first card
    // turns back.
    EXPECT_EQ(gm().atBeginPanelAnim->CurrentStateName(), "AlphaOff");
    for (int k = 1; k <= n; ++k) {
        stepTo(revealed + shown + hide * k - 1);
        EXPECT_EQ(CountInState(scene, CardObject::kFlipHide), k - 1) << "not yet: card " << k;
        // On frame 109 three cards are hidden and the state is still Busy, so no card can be
        // played while the last one is face up.
        EXPECT_EQ(gm().e_GAME_STATE, Busy);
        stepTo(revealed + shown + hide * k);
        EXPECT_EQ(CountInState(scene, CardObject::kFlipHide), k) << "now: card " << k;
    }
    // No step lies between the last hidden card and these checks: play begins on that same frame.
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_FALSE(gm().atBeginPanel->activeSelf());
    EXPECT_EQ(scene.audioSourceSE->clip, &scene.begin1);
    // The pitch may vary by five percent either way, so a range is checked and not one value.
    EXPECT_GE(scene.audioSourceSE->pitch, 0.95f);
    EXPECT_LE(scene.audioSourceSE->pitch, 1.05f);
}

// A display time of zero doesn't skip the reveal in this mode, as it does when cards are hidden.
// Eight cards take 30 + 3 * 8 = 54 frames, and play begins with the last of them. The note is left
// at "Shown" because there is nothing to hide and so no fade.
TEST_F(GameManagerSetup, VisibleModeLeavesEveryCardFaceUpWithoutFading) {
    StartCustom(Easy, Visible, 0.0f);
    const int n = 8;
    const int start = MatchScene::FramesFor(0.5f) + MatchScene::FramesFor(0.05f) * n;
    scene.Step(start - 1);
    EXPECT_FALSE(gm().gameStarted) << "not yet";
    EXPECT_EQ(CountInState(scene, CardObject::kFlipReveal), n - 1);
    scene.Step();
    EXPECT_TRUE(gm().gameStarted) << "now";
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
    EXPECT_EQ(CountInState(scene, CardObject::kFlipReveal), n);
    EXPECT_EQ(gm().atBeginPanelAnim->CurrentStateName(), "Shown");
}

// No frame is stepped between the start and the checks, so the opening must reach its end without
// a single wait. No card is ever turned up, and the timer still stands at zero.
TEST_F(GameManagerSetup, NoDisplayTimeStartsInTheSameCall) {
    StartCustom(Normal_Default, Hide_Default, 0.0f);
    EXPECT_TRUE(gm().gameStarted);
    EXPECT_EQ(gm().e_GAME_STATE, WaitForPlaying);
    EXPECT_FALSE(gm().atBeginPanel->activeSelf());
    EXPECT_EQ(CountInState(scene, CardObject::kFlipReveal), 0);
    EXPECT_EQ(gm().gameTimer, 0.0f);
}

TEST_F(GameManagerSetup, TheComputerMemorisesOnlyWhileTheCardsAreShown) {
    gm().StartOnlineVersusGame();
    // This frame lets the computer join and deals the board, so the opening is counted from here.
    scene.Step();
    // For 20 cards this is 30 + 3 * 20 = 90 frames, after which the last card is up. Memorising
    // then lasts for the 3 seconds of display, 180 frames, and stops on the 180th, before the
    // cards turn back.
    const int memoriseFrom = MatchScene::FramesFor(0.5f) + MatchScene::FramesFor(0.05f) * 20;
    scene.Step(memoriseFrom - 1);
    EXPECT_FALSE(scene.aiBrain->memorizeRoutine.IsRunning()) << "not yet";
    scene.Step();
    EXPECT_TRUE(scene.aiBrain->memorizeRoutine.IsRunning()) << "now";
    scene.Step(MatchScene::FramesFor(3.0f) - 1);
    EXPECT_TRUE(scene.aiBrain->memorizeRoutine.IsRunning()) << "still";
    scene.Step();
    EXPECT_FALSE(scene.aiBrain->memorizeRoutine.IsRunning()) << "over";
}

// With no display time the match begins inside the start call, so the first player's name and
// colour can be read without stepping.
TEST_F(GameManagerSetup, VersusGameStartShowsTheFirstPlayersTurn) {
    gm().SetVersusGameType();
    gm().SetIsVersusLocal(true);
    datas().displayTimeAtBegin = 0.0f;
    gm().StartCustomisableGame();
    EXPECT_TRUE(scene.currentGameInfosPanel->items[1]->activeSelf());
    EXPECT_EQ(scene.playerNamePanel->playerText->text, "Player 1");
    EXPECT_EQ(scene.playerNamePanel->playerText->color, scene.playerNamePanel->colors[0]);
}

TEST_F(GameManagerSetup, AMatchForOneAfterTwoPlayersNamesNoPlayer) {
    gm().SetVersusGameType();
    gm().SetIsVersusLocal(true);
    datas().displayTimeAtBegin = 0.0f;
    gm().StartCustomisableGame();
    // The name has to be there first. Otherwise the empty text below could simply mean that it was
    // never set.
    ASSERT_EQ(scene.playerNamePanel->playerText->text, "Player 1");
    gm().QuitGame();
    scene.Step();
    gm().SetCustomGameFor(1);
    gm().StartCustomisableGame();
    EXPECT_EQ(scene.playerNamePanel->playerText->text, "");
    EXPECT_FALSE(scene.playerNamePanel->backing->isActiveAndEnabled()) << "nor its pill";
}

TEST_F(GameManagerSetup, MatchTimerRunsFromGameStartOnly) {
    StartCustom(VeryEasy, Hide_Default, 1.0f);
    // After 30 frames the opening is still running, as its first card turns on frame 33, and the
    // timer must not have moved.
    scene.Step(30);
    EXPECT_EQ(gm().gameTimer, 0.0f);
    ASSERT_TRUE(scene.FinishOpening());
    // 120 frames at 60 a second make 2 seconds. A timer that had also counted the opening would
    // show more.
    scene.Step(120);
    EXPECT_NEAR(gm().gameTimer, 2.0f, 1e-4f);
    EXPECT_EQ(gm().GetStringGameTimer(), "2.00");
}

TEST_F(GameManagerSetup, TimerTextHasTwoDecimals) {
    // The third decimal is rounded and not cut off: 65.237 gives 65.24. The text stays in seconds
    // past a full minute.
    gm().gameTimer = 65.237f;
    EXPECT_EQ(gm().GetStringGameTimer(), "65.24");
    gm().gameTimer = 0.0f;
    EXPECT_EQ(gm().GetStringGameTimer(), "0.00");
}

// --- Card ids and the shuffle --------------------------------------------------------------

struct IdPack {
    explicit IdPack(std::vector<std::string> assetNames) {
        for (const std::string& name : assetNames) {
            CardData card;
            card.identification = name;
            card.assetName = name;
            cards.push_back(card);
        }
        // The pack takes the addresses of the cards held in this object. A copy of an IdPack would
        // therefore still point at the first one's cards.
        for (const CardData& card : cards) pack.cardDatas.push_back(&card);
    }
    std::deque<CardData> cards;
    CardCollection pack;
};

TEST_F(GameManagerSetup, CardIdsComeFromTheDigitsOfTheAssetNames) {
    struct Case {
        std::vector<std::string> names;
        int cardCount;
        std::vector<int> expectedSorted;
    };
    // In the third case the first name gives 1 and 2, the second gives 0 and the last gives
    // nothing, which makes three ids from three names. In the fourth, 12 and 7 modulo a pack of
    // two become 0 and 1.
    const std::vector<Case> cases = {
        {{"Card_0", "Card_1", "Card_2"}, 3, {0, 1, 2}},
        {{"A_00", "A_01", "A_02"}, 6, {0, 0, 1, 1, 2, 2}},  // the pack repeats to cover the pairs
        {{"Two_1_and_2", "Card_0", "Card_x"}, 3, {0, 1, 2}},  // two runs give two ids, none gives none
        {{"Card_12", "Card_7"}, 2, {0, 1}},  // numbers are read modulo the pack size
    };
    for (const Case& c : cases) {
        IdPack ids(c.names);
        datas().cardCollection = &ids.pack;
        // The list starts with a value that no case expects, so the test also proves that old
        // contents are cleared and not added to.
        std::vector<int> drawn = {42};
        gm().BuildAndShuffleCardID(c.cardCount, drawn);
        // The ids come back in shuffled order, so they are sorted before they are compared.
        std::sort(drawn.begin(), drawn.end());
        EXPECT_EQ(drawn, c.expectedSorted) << c.names.front();
    }
}

// The cards are a random choice from the pack, not its first ones, and lie in shuffled places,
// not in the order they were dealt (each card beside its partner, places 2k and 2k + 1).
TEST_F(GameManagerSetup, EachBoardIsARandomChoiceOfThePackLaidOutShuffled) {
    constexpr int kMatches = 6;
    std::set<std::string> seen;
    int besidePartner = 0;
    for (int match = 0; match < kMatches; ++match) {
        // With no display time each match starts at once, and its board replaces the last one
        // without a quit or a step.
        StartCustom(Easy, Hide_Default, 0.0f);
        const auto board = scene.Board();
        ASSERT_EQ(board.size(), 8u);
        std::set<std::string> ids;
        for (const CardObject* card : board) ids.insert(card->identification);
        EXPECT_EQ(ids.size(), 4u);
        seen.insert(ids.begin(), ids.end());
        // The index moves two places at a time, so each dealt pair of places is looked at once,
        // and a match between them adds one.
        for (std::size_t k = 0; k + 1 < board.size(); k += 2) besidePartner += board[k]->identification == board[k + 1]->identification;
    }
    // One board holds four different ids, so a fifth id across the six boards shows that the
    // choice changes.
    EXPECT_GT(seen.size(), 4u) << "every board holds the same cards of the pack";
    // Dealt order puts all 24 pairs there; a shuffle about one in seven.
    EXPECT_LT(besidePartner, kMatches * 4 / 2) << "the cards lie in the order they were dealt";
}

// Without the scene's settings every start is refused and reported; a debug build stops.
TEST(GameManagerWithoutSettings, RefusesEveryStartAndSaysSo) {
#ifndef NDEBUG
    GTEST_SKIP() << "a debug build stops at the fault";
#endif
    test::QuietLog quiet;
    World world;
    // The manager stands alone in an empty world, so its first frame finds no settings and reports
    // the first of the six errors.
    GameManager& gm = world.CreateObject("GameManager").AddComponent<GameManager>();
    world.Step(1.0f / 60.0f);
    const std::function<void()> starts[] = {
        [&] { gm.StartShortGame(); },        [&] { gm.StartCustomisableGame(); },
        [&] { gm.StartOnlineVersusGame(); }, [&] { gm.ReloadGame(); },
        [&] { gm.NextPlayerTurn(); },
    };
    for (const auto& start : starts) start();
    // A join wait resumes one frame after its start, so this step would expose one that had begun
    // in spite of the refusal. It must not log anything more either.
    world.Step(1.0f / 60.0f);
    EXPECT_TRUE(gm.cardObjectsInBoard.empty());
    EXPECT_FALSE(gm.gameStarted);
    EXPECT_EQ(Log::Errors().size(), 6u) << "its first frame and each start";
}

// An empty pack needs its own way out. Ids are taken modulo the pack size, which would be a
// division by zero here, and repeating the pack would never cover the four pairs asked for.
TEST_F(GameManagerSetup, CardIdsOfAnEmptyPackAreNone) {
    IdPack ids({});
    datas().cardCollection = &ids.pack;
    std::vector<int> drawn;
    gm().BuildAndShuffleCardID(4, drawn);
    EXPECT_TRUE(drawn.empty());
}

TEST_F(GameManagerSetup, ShuffleExchangesForwardWithTheWorldsDraws) {
    std::vector<int> list(8);
    std::iota(list.begin(), list.end(), 0);
    std::vector<int> expected = list;
    Random replay = scene.world.random();
    // Place i is exchanged with a place drawn from i to 7, as the upper bound of Range is left
    // out. Eight items need seven draws, because the last one has nowhere else to go. Drawing in
    // another order or from another range would give a different list.
    for (int i = 0; i < 7; ++i) std::swap(expected[i], expected[replay.Range(i, 8)]);
    gm().Shuffle(list);
    EXPECT_EQ(list, expected);
}

// Lists of no items and of one have nothing to exchange, so they must not use up a draw either:
// that would shift each random choice made after them.
TEST_F(GameManagerSetup, ShuffleLeavesShortListsAndTheGeneratorAlone) {
    const Random before = scene.world.random();
    std::vector<int> empty;
    std::vector<int> one = {7};
    gm().Shuffle(empty);
    gm().Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{7});
    // Taking a number advances a generator, so the saved one, which is const, is copied first.
    // Equal next numbers mean that the world's generator hasn't moved.
    Random a = before;
    EXPECT_EQ(scene.world.random().NextUInt(), a.NextUInt());
}

}  // namespace
}  // namespace tf
