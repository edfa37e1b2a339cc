// The shipped results card, upright and wide, alone, with two players and after a story level,
// and turned while it shows: it stays on the screen and is as big as what it holds, with no wide empty band.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/global_datas.h"
#include "data/player_stats.h"
#include "hud/end_game_panel_ui.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "match/game_manager.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "platform/input.h"
#include "platform/ui/button.h"
#include "progression/story_button_item_ui.h"
#include "support/shipped_content.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// Multiplied by the canvas scale before use, because the rects are measured in screen pixels: at a
// scale of 0.5 the limit is 20 pixels.
constexpr float kWidestGap = 40.0f;  // canvas units of nothing between two parts of the card

struct CardCase {
    const char* name;
    int width;
    int height;
    int players;
    bool story = false;
};

// The largest stretch of [from, to] that none of the spans covers.
float WidestGap(std::vector<std::pair<float, float>> spans, float from, float to) {
    // The sweep below needs the spans in order of their start. For (0,10), (2,4) and (15,20)
    // within 0 to 30, the gaps are 0, none, 5 and finally 10 at the end, so the result is 10.
    std::sort(spans.begin(), spans.end());
    float widest = 0.0f;
    float reached = from;
    for (const auto& [lo, hi] : spans) {
        // A span that starts beyond `to` is cut back to it, so space outside the range is not
        // counted. Overlapping spans give a negative number here, which the outer max ignores.
        widest = std::max(widest, std::min(lo, to) - reached);
        // Keeps the furthest end seen: after (0,10), the nested (2,4) must not pull the mark back
        // to 4 and invent a gap.
        reached = std::max(reached, hi);
    }
    // Adds the stretch after the last span; with no spans at all this is the whole range.
    return std::max(widest, to - reached);
}

class ResultsCard : public ::testing::TestWithParam<CardCase> {
protected:
    // The store, the texts and the screen size are all in place before the scene loads, so it
    // starts with the case's own shape. The in-memory store keeps the cases apart from each other
    // and from any file.
    ResultsCard() {
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = test::ShippedContent().localization;
        world.service<ScreenSize>() = ScreenSize{GetParam().width, GetParam().height};
        RegisterGameScene(world, GameSceneSetupFrom(test::ShippedContent()), scene);
        world.LoadScene(GameScene::kName);
        world.Step(kFrame);
    }

    // Puts the card up directly, with fixed numbers and no match played, so each shape is measured
    // with the same content.
    void ShowResults() {
        scene.globalDatas->playerNumber = GetParam().players;
        if (GetParam().story) {
            scene.gameManager->e_GAME_TYPE = StoryGame;
            scene.gameManager->levelIDCurrentlyPlayed = 0;
        }
        PlayerStats first;
        first.score = 1234;
        first.turnWin = 7;
        first.oneShotCount = 3;
        first.time = 75.0f;
        // A copy, so the second player shares the first one's one-shot count and time and differs
        // only in score and turns won.
        PlayerStats second = first;
        second.score = 456;
        second.turnWin = 3;
        scene.endGamePanel->gameObject().SetActive(true);
        // Two sets of stats are passed even when one player is alone; the player number set above
        // is what tells the cases apart.
        scene.endGamePanel->Inflate({first, second}, Board{nullptr, 10});
        // Five seconds of frames, so that the card is measured after its counting has ended and
        // not in the middle of it.
        for (int i = 0; i < 60 * 5; ++i) world.Step(kFrame);
    }

    // The card on the screen, and every label, picture and button on it, along both axes.
    void CheckCard(const std::string& where) {
        // Brings the layout up to date first; the rects read below could otherwise still be those
        // from before a turn.
        Canvas::ForceUpdateCanvases(world);
        const float scale = scene.canvas->scale();
        // Taken from the world and not from the test's parameter, since the parameter keeps the
        // first shape after the screen is turned.
        const ScreenSize& screen = world.service<ScreenSize>();
        const GameObject* card = world.Find("Canvas/EndGamePanel/Card");
        // In a helper this returns from CheckCard alone; the test itself goes on.
        ASSERT_NE(card, nullptr);
        const Rect box = ScreenRectOf(*card);
        EXPECT_GE(box.x, 0.0f) << where;
        EXPECT_GE(box.y, 0.0f) << where;
        EXPECT_LE(box.xMax(), static_cast<float>(screen.width)) << where;
        EXPECT_LE(box.yMax(), static_cast<float>(screen.height)) << where;
        std::vector<std::pair<float, float>> across;
        std::vector<std::pair<float, float>> down;
        for (const Text* text : world.FindObjectsOfType<Text>()) {
            // An empty label shows nothing, so counting its rect would hide a gap the player can
            // see.
            if (text->text.empty() || !text->gameObject().IsDescendantOf(*card)) continue;
            const Rect r = ScreenRectOf(text->gameObject());
            // Each part is projected on both axes. A band counts as empty only if nothing crosses
            // it anywhere along the card, so a short label beside a tall picture is no gap.
            across.emplace_back(r.x, r.xMax());
            down.emplace_back(r.y, r.yMax());
        }
        for (const Image* image : world.FindObjectsOfType<Image>()) {
            if (!image->isActiveAndEnabled() || !image->gameObject().IsDescendantOf(*card)) continue;
            const Rect r = ScreenRectOf(image->gameObject());
            across.emplace_back(r.x, r.xMax());
            down.emplace_back(r.y, r.yMax());
        }
        EXPECT_LE(WidestGap(down, box.y, box.yMax()), kWidestGap * scale) << where << ": an empty band across the card";
        EXPECT_LE(WidestGap(across, box.x, box.xMax()), kWidestGap * scale) << where << ": an empty band down the card";
    }

    World world{21};
    GameScene scene;
};

TEST_P(ResultsCard, FitsTheScreenAndWhatItHolds) {
    ShowResults();
    CheckCard("as shown");
    // Swaps the sides while the results still show, 540x960 becoming 960x540; the frame after it
    // lets the scene respond before the card is measured again.
    world.service<ScreenSize>() = ScreenSize{GetParam().height, GetParam().width};
    world.Step(kFrame);
    CheckCard("turned");
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultsCard,
                         ::testing::Values(CardCase{"phoneAlone", 540, 960, 1}, CardCase{"phoneTwo", 540, 960, 2},
                                           CardCase{"desktopAlone", 1280, 720, 1}, CardCase{"desktopTwo", 1280, 720, 2},
                                           CardCase{"wideTwo", 1920, 1080, 2},
                                           CardCase{"phoneStory", 540, 960, 1, true},
                                           CardCase{"desktopStory", 1280, 720, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Escape on the results leaves as their Menu button does, back to the screen the match came from.
struct Finished {
    // Also used as the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    std::function<void(test::ShippedScene&)> start;  // from the main menu
    const char* menu;
};

void PrintTo(const Finished& c, std::ostream* os) { *os << c.name; }

const Finished kFinished[] = {
    {"QuickGame",
     [](test::ShippedScene& s) {
         s.Tap(test::In(test::kMainMenu, "Buttons/QuickGameButton"));
         s.Tap(test::In(test::kModeOptions, "PlayButton"));
     },
     test::kModeOptions},
    {"StoryLevel",
     [](test::ShippedScene& s) {
         s.Tap(test::In(test::kMainMenu, "Buttons/StoryButton"));
         s.TapObject(s.world.FindObjectsOfType<StoryButtonItemUI>().front()->gameObject());
     },
     "Canvas/MenuPanel/StoryPanel"},
    {"TwoPlayers",
     [](test::ShippedScene& s) {
         s.Tap(test::In(test::kMainMenu, "Buttons/VersusButton"));
         s.Tap("Canvas/MenuPanel/VersusMenu/VersusLocalButton");
         s.Tap(test::In(test::kModeOptions, "PlayButton"));
     },
     test::kModeOptions},
};

class EscapeOnTheResults : public ::testing::TestWithParam<Finished> {};

TEST_P(EscapeOnTheResults, LeavesAsTheMenuButtonDoes) {
    test::ShippedScene s;
    GetParam().start(s);
    ASSERT_TRUE(s.ClearBoard());
    // Clearing the board does not show the results at once, so the scene is stepped until they
    // appear.
    ASSERT_TRUE(s.StepUntil([&] { return s.ResultsShown(); }));
    s.Step(test::ShippedScene::FramesFor(5.0f));  // the count is over
    // Makes sure the button that Escape stands in for is really there, so that the key is pressed
    // at a moment when leaving is possible.
    ASSERT_TRUE(s.menuButton->gameObject().activeInHierarchy());
    s.world.input().QueueKeyDown(Key::Escape);
    s.Step(2);
    EXPECT_FALSE(s.ResultsShown());
    EXPECT_FALSE(s.gameManager->gameStarted);
    EXPECT_TRUE(s.Shown(GetParam().menu)) << "back where the match was started";
}

INSTANTIATE_TEST_SUITE_P(Matches, EscapeOnTheResults, ::testing::ValuesIn(kFinished),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
