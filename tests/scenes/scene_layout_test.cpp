// The shipped scene's layout on phone and desktop screens: every tappable widget of every screen
// is on the screen, big enough for a finger and apart from its neighbours.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/content.h"
#include "data/global_datas.h"
#include "match/game_manager.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/screen_size.h"
#include "platform/ui/selectable.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "automation/auto_player.h"
#include "scenes/game_scene.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
// This and kGap are scaled to pixels before they are compared, while kSlack is already in pixels
// and is not.
constexpr float kTouch = 48.0f;  // canvas units
constexpr float kGap = 12.0f;
constexpr float kSlack = 0.5f;   // pixels of rounding

const Content& Shipped() { return test::ShippedContent(); }

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

// How far apart two rects are (0 when they touch or overlap).
float Distance(const Rect& a, const Rect& b) {
    // Along each axis the gap is 0 when the rects overlap there, since both differences are then
    // negative. A spanning 0 to 10 and b starting at 15 give 5.
    const float dx = std::max({0.0f, a.x - (b.x + b.width), b.x - (a.x + a.width)});
    const float dy = std::max({0.0f, a.y - (b.y + b.height), b.y - (a.y + a.height)});
    // The larger axis gap, not the diagonal: with 5 across and 12 down the result is 12.
    // Neighbours thus need to be clear of each other along one axis only.
    return std::max(dx, dy);
}

// Strict comparisons: rects that merely share an edge do not overlap, so a list entry just
// touching the edge of its view counts as scrolled out.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Meant for rects that overlap, which the callers make sure of first; for others the minimum would
// lie beyond the maximum.
Rect Intersection(const Rect& a, const Rect& b) {
    return Rect::FromMinMax({std::max(a.x, b.x), std::max(a.y, b.y)},
                            {std::min(a.x + a.width, b.x + b.width), std::min(a.y + a.height, b.y + b.height)});
}

// Each edge may stick out by kSlack, so rounding in the layout does not fail a widget that fills
// its area exactly.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// The rect a scroll view's mask lets through, or the whole screen.
Rect VisibleArea(const GameObject& object, const Rect& screen) {
    // The walk starts at the parent and stops at the first mask, so a mask on the object itself is
    // not considered, and of nested masks only the nearest counts.
    for (const GameObject* up = object.parent(); up; up = up->parent()) {
        if (up->GetComponent<RectMask>()) return ScreenRectOf(*up);
    }
    return screen;
}

class SceneLayout : public ::testing::TestWithParam<ScreenCase> {
protected:
    // The screen size is set before the scene loads, so the first layout is already made for this
    // case's shape; the in-memory store starts each case without kept choices.
    SceneLayout() {
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = Shipped().localization;
        world.service<ScreenSize>() = ScreenSize{GetParam().width, GetParam().height};
        RegisterGameScene(world, GameSceneSetupFrom(Shipped()), scene);
        world.LoadScene(GameScene::kName);
        Step();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    void Tap(const std::string& path) {
        GameObject* object = world.Find(path);
        // Ends only this helper when the path is wrong; the test goes on, and its later checks
        // then look at whatever screen is still showing.
        ASSERT_NE(object, nullptr) << path;
        world.input().QueueTap(*object);
        Step(30);  // the unfolding options settle
    }

    // Checks what shows now, or only what lies under `within` (a dialog over a screen, whose veil
    // takes the taps of what is under it); `where` names the screen in failures.
    void CheckShown(const std::string& where, const GameObject* within = nullptr) {
        // Makes pending layout changes take effect, so the rects measured below belong to the
        // screen as it is now.
        Canvas::ForceUpdateCanvases(world);
        const float scale = scene.canvas->scale();
        const Rect screen{0.0f, 0.0f, static_cast<float>(GetParam().width), static_cast<float>(GetParam().height)};
        std::vector<std::pair<const GameObject*, Rect>> tappable;
        for (const Selectable* widget : world.FindObjectsOfType<Selectable>()) {
            if (!widget->IsInteractable()) continue;
            if (within && !widget->gameObject().IsDescendantOf(*within)) continue;
            const Rect whole = ScreenRectOf(widget->gameObject());
            const Rect area = VisibleArea(widget->gameObject(), screen);
            // Folded options and entries scrolled out of their list cannot be tapped; a widget
            // outside any list must stand whole on the screen.
            const bool inList = !(area == screen);
            // A widget outside any list is dropped only for having no size. If it has a size but
            // lies off the screen, it stays in and fails the next check.
            if (whole.width <= 0.0f || whole.height <= 0.0f || (inList && !Overlap(whole, area))) continue;
            // Only the visible part of a list entry is compared with its neighbours, since the
            // part behind the mask takes no tap.
            const Rect rect = inList ? Intersection(whole, area) : whole;
            const std::string name = where + ": " + widget->gameObject().name;
            EXPECT_TRUE(Inside(rect, screen)) << name << " leaves the screen";
            // An entry half scrolled out is rightly smaller than a finger, so only widgets wholly
            // in view are measured. At a scale of 0.75 the shorter side must be at least 48 * 0.75
            // - 0.5 = 35.5 pixels.
            if (Inside(whole, area)) {
                EXPECT_GE(std::min(rect.width, rect.height), kTouch * scale - kSlack) << name << " is too small to tap";
            }
            tappable.emplace_back(&widget->gameObject(), rect);
        }
        for (std::size_t i = 0; i < tappable.size(); ++i) {
            // Starting at i + 1 compares each pair once and no widget with itself.
            for (std::size_t j = i + 1; j < tappable.size(); ++j) {
                const auto& [a, ra] = tappable[i];
                const auto& [b, rb] = tappable[j];
                // A widget lying inside another has distance 0 to it by design, so parent and
                // descendant are not held to the gap.
                if (a->IsDescendantOf(*b) || b->IsDescendantOf(*a)) continue;
                // At a scale of 0.75 the gap must be at least 12 * 0.75 - 0.5 = 8.5 pixels. The
                // message carries both rects and parents, because list entries can share a name.
                EXPECT_GE(Distance(ra, rb), kGap * scale - kSlack) << where << ": " << a->name << " and " << b->name << " " << ra.x << "," << ra.y << " " << ra.width << "x" << ra.height << " / " << rb.x << "," << rb.y << " " << rb.width << "x" << rb.height << " " << a->parent()->name << " " << b->parent()->name;
            }
        }
        for (const Text* text : world.FindObjectsOfType<Text>()) {
            const Rect area = VisibleArea(text->gameObject(), screen);
            const Rect whole = ScreenRectOf(text->gameObject());
            if (text->text.empty() || !Overlap(whole, area)) continue;
            const Rect rect = Intersection(whole, area);
            EXPECT_TRUE(Inside(rect, screen)) << where << ": label " << text->gameObject().name << " leaves the screen";
        }
    }

    World world{21};
    GameScene scene;
};

constexpr const char* kMenu = "Canvas/MenuPanel/";

TEST_P(SceneLayout, EveryMenuScreenFitsAndEveryButtonTakesAFinger) {
    CheckShown("main menu");
    // Each pair holds a button of the main menu and the panel it opens; the panel's own BackButton
    // must lead to the main menu again, since the next pair starts from there.
    const std::pair<const char*, const char*> screens[] = {
        {"MainMenu/Buttons/QuickGameButton", "ModeOptions"}, {"MainMenu/Buttons/CustomGameButton", "ModeOptions"},
        {"MainMenu/Buttons/StoryButton", "StoryPanel"},      {"MainMenu/Buttons/VersusButton", "VersusMenu"},
        {"MainMenu/Buttons/CodexButton", "CodexPanel"},      {"MainMenu/OptionsButton", "OptionsPanel"}};
    for (const auto& [button, screen] : screens) {
        Tap(std::string(kMenu) + button);
        CheckShown(button);
        Tap(std::string(kMenu) + screen + "/BackButton");
    }
    // Checked apart from the table because the two-player options lie two taps deep; being last,
    // it needs no way back.
    Tap(std::string(kMenu) + "MainMenu/Buttons/VersusButton");
    Tap(std::string(kMenu) + "VersusMenu/VersusLocalButton");
    CheckShown("two players' options");
}

// The grown-ups' options, a reset's question and the answer it leaves on the screen.
TEST_P(SceneLayout, TheParentsCornerAndItsQuestionsFit) {
    Tap(std::string(kMenu) + "MainMenu/OptionsButton");
    Tap(std::string(kMenu) + "OptionsPanel/Panel/ParentsButton");
    CheckShown("parents' corner");
    // The second reset starts from the same parents' panel, so the first one's answer must leave
    // that panel open.
    for (const char* reset : {"ResetStoryButton", "ResetScoresButton"}) {
        Tap(std::string(kMenu) + "ParentsPanel/Panel/" + reset);
        // Limited to the dialog, as the buttons under its veil are still found by the search and
        // would be measured against the dialog's own.
        CheckShown(std::string(reset) + " question", world.Find("Canvas/ConfirmDialog"));
        Tap("Canvas/ConfirmDialog/Card/SecondaryButton");
        // Checks the whole screen again, now that the question has been answered.
        CheckShown(std::string(reset) + " answer");
    }
}

TEST_P(SceneLayout, TheCodexScreensFit) {
    Tap(std::string(kMenu) + "MainMenu/Buttons/CodexButton");
    Tap(std::string(kMenu) + "CodexPanel/Viewport/Content/PackEntry");
    CheckShown("codex cards");
    // Follows on from the pack opened above; the card list has to be showing before an entry in it
    // can be tapped.
    Tap(std::string(kMenu) + "CodexCardsListPanel/Viewport/Content/CardEntry");
    CheckShown("codex card");
}

TEST_P(SceneLayout, TheMatchAndTheResultsFit) {
    Tap(std::string(kMenu) + "MainMenu/Buttons/CustomGameButton");
    // Set directly, after the options are opened and before Play, so that the match about to start
    // uses it.
    scene.globalDatas->difficulty = VeryEasy;
    Tap(std::string(kMenu) + "ModeOptions/PlayButton");
    CheckShown("match");
    AutoPlayer player(world, scene, 2);
    // At most 18000 frames, five minutes of game time, so a match that never ends stops the loop
    // instead of hanging the test.
    for (int frame = 0; frame < 60 * 300 && !scene.ResultsShown(); ++frame) {
        // Called before the step, so that what the player decides is acted on within that same
        // frame.
        player.BeforeFrame(kFrame);
        Step();
    }
    // Tells a finished match from a loop that ran out of frames; without it the match screen could
    // be checked as the results.
    ASSERT_TRUE(scene.ResultsShown());
    // Four seconds of frames let the card settle before its buttons are measured.
    Step(60 * 4);
    CheckShown("results");
}

// Covers upright and wide shapes at several sizes; 360x800 and 800x360 are the same small screen
// held both ways, where the space is tightest. A new shape needs only a row here.
INSTANTIATE_TEST_SUITE_P(Screens, SceneLayout,
                         ::testing::Values(ScreenCase{"phone", 540, 960}, ScreenCase{"tallPhone", 1080, 2340},
                                           ScreenCase{"desktop", 1280, 720}, ScreenCase{"tablet", 1536, 2048},
                                           ScreenCase{"smallPhone", 360, 800}, ScreenCase{"smallPhoneOnItsSide", 800, 360}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
