// Keyboard play: Escape presses the newest back button; the arrows walk a highlight over the
// cards as the camera shows them, and Space or Return taps the highlighted card.
#include "services/keyboard_navigation.h"

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "platform/collider.h"
#include "platform/sprite_renderer.h"
#include "platform/tap_routing.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/slider.h"
#include "platform/ui/widget_focus.h"
#include "platform/ui/widget_scene.h"
#include "platform/world.h"
#include "support/match_scene.h"
#include "support/recorder.h"

namespace tf {
namespace {

// Feeds keys into a world's input queue, steps it one frame at a time and checks what
// KeyboardNavigation highlights, focuses or presses. A highlight or focus moves in the step that
// reads the key, while a tap is queued as pointer input and lands one step later, so tests of taps
// step once more. Small hand-built scenes cover cards, back buttons, menus and scrolling lists,
// and one test plays the keys in a full match. Buttons and cards note their taps in lists that
// keep growing through a test, so later expectations repeat the earlier entries.
constexpr float kFrame = 1.0f / 60.0f;
// Width, thickness and depth. Seen from above, x and z are the sides of the card, which is why the
// highlight is compared with those two.
constexpr glm::vec3 kCardSize{0.04f, 0.005f, 0.05f};

// Two rows of three cards under a camera looking straight down, rows further apart than columns:
// "c<row><column>", row 1 at the top of the screen.
class KeyboardNavigationTest : public ::testing::Test {
protected:
    // Turning the camera 90 degrees about x points it straight down and makes +z the top of the
    // screen. Row 1 has the larger z, so it is the upper row.
    KeyboardNavigationTest() {
        GameObject& cameraObject = world.CreateObject("Main Camera");
        cameraObject.tag = "MainCamera";
        cameraObject.transform().localPosition = {0.0f, 0.4f, 0.0f};
        cameraObject.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(1.0f, 0.0f, 0.0f));
        cameraObject.AddComponent<Camera>().fieldOfView = 55.0f;
        for (int row = 0; row < 2; ++row) {
            for (int column = 0; column < 3; ++column) AddCard(row, column);
        }
        highlight = &world.CreateObject("Highlight");
        highlight->AddComponent<SpriteRenderer>();
        highlight->SetActive(false);
        navigation = &world.CreateObject("Navigation").AddComponent<KeyboardNavigation>();
        navigation->highlight = highlight;
        // The list is asked for through a callback that reads the fixture's current one, so a test
        // can take cards away simply by editing cards.
        navigation->cards = [this] { return cards; };
        // One step lets the new components start before the first key is queued.
        world.Step(kFrame);
    }

    void AddCard(int row, int column) {
        const std::string name = "c" + std::to_string(row) + std::to_string(column);
        GameObject& card = world.CreateObject(name);
        // Columns lie at x -0.05, 0 and 0.05, and rows at z -0.035 and 0.035. Cards 0.04 wide and
        // 0.05 deep therefore leave gaps of 0.01 and 0.02.
        card.transform().localPosition = {0.05f * static_cast<float>(column - 1), 0.03f, 0.07f * (static_cast<float>(row) - 0.5f)};
        card.AddComponent<BoxCollider>().size = kCardSize;
        card.AddComponent<test::Recorder>(journal, name);
        cards.push_back(&card);
    }

    // Queues the key and runs the single step that reads it. A tap that the key causes is still
    // waiting in the input queue when this returns.
    void Press(Key key) {
        world.input().QueueKeyDown(key);
        world.Step(kFrame);
    }
    std::string Highlighted() const {
        const GameObject* card = navigation->highlighted();
        return card ? card->name : "(none)";
    }
    // Picks the clicks out of all the events recorded and keeps the part before the first dot:
    // c10.OnPointerClick becomes c10. Card names must therefore hold no dot.
    std::vector<std::string> Taps() const {
        std::vector<std::string> taps;
        for (const std::string& entry : journal) {
            if (entry.ends_with(".OnPointerClick")) taps.push_back(entry.substr(0, entry.find('.')));
        }
        return taps;
    }
    // Takes the card only out of the list the navigation asks for. The object stays in the world,
    // so pointers to it remain valid.
    void Remove(const std::string& name) {
        std::erase_if(cards, [&](const GameObject* card) { return card->name == name; });
    }

    std::vector<std::string> journal;  // before the world, whose objects note into it as they go
    World world;
    std::vector<GameObject*> cards;
    GameObject* highlight = nullptr;
    KeyboardNavigation* navigation = nullptr;
};

TEST_F(KeyboardNavigationTest, TheArrowsWalkToTheNearestCardInTheirDirection) {
    struct Move {
        Key key;
        const char* expected;
    };
    const Move moves[] = {
        {Key::Right, "c10"},  // the first arrow only shows the highlight, top left
        {Key::Right, "c11"}, {Key::Right, "c12"}, {Key::Right, "c12"},  // the edge holds it
        {Key::Down, "c02"},  {Key::Left, "c01"},  {Key::Up, "c11"},     {Key::Up, "c11"},
        {Key::Left, "c10"},
    };
    // The highlight carries over from one move to the next, so the rows of the table form a single
    // walk and cannot be reordered.
    for (const Move& move : moves) {
        Press(move.key);
        EXPECT_EQ(Highlighted(), move.expected);
    }
}

// The highlight has to follow a changed list in a plain step, with no key pressed, and its object
// has to be hidden once the list is empty.
TEST_F(KeyboardNavigationTest, TheArrowsSkipTheGapOfAPairThatLeftAndTheHighlightLeavesWithNoCard) {
    Press(Key::Right);
    Remove("c11");
    Press(Key::Right);
    EXPECT_EQ(Highlighted(), "c12");
    Remove("c12");
    world.Step(kFrame);
    EXPECT_EQ(Highlighted(), "c10") << "the highlight goes to the card nearest the one that left";
    cards.clear();
    world.Step(kFrame);
    EXPECT_EQ(Highlighted(), "(none)");
    EXPECT_FALSE(highlight->activeSelf());
}

// The first key of a session goes into showing the highlight, whatever the key is. The second
// Space queues a tap, which the extra step delivers to c10; Down then moves to c00 before Return
// taps that.
TEST_F(KeyboardNavigationTest, SpaceOrReturnTapsTheHighlightedCardInTheNextFrame) {
    Press(Key::Space);
    EXPECT_EQ(Highlighted(), "c10");
    EXPECT_TRUE(Taps().empty()) << "the first press only shows the highlight";
    Press(Key::Space);
    EXPECT_TRUE(Taps().empty()) << "the tap goes through the input queue, like a finger's";
    world.Step(kFrame);
    EXPECT_EQ(Taps(), std::vector<std::string>{"c10"});
    Press(Key::Down);
    Press(Key::Return);
    world.Step(kFrame);
    EXPECT_EQ(Taps(), (std::vector<std::string>{"c10", "c00"}));
}

TEST_F(KeyboardNavigationTest, TheHighlightLiesUnderItsCardAndHidesWhileThePointerIsUsed) {
    Press(Key::Right);
    Press(Key::Right);
    ASSERT_TRUE(highlight->activeSelf());
    // The offset and the padding are read from the component, so tuning them does not break this
    // test.
    const glm::vec3 expected = world.Find("c11")->transform().position() + navigation->highlightOffset;
    EXPECT_NEAR(glm::distance(highlight->transform().position(), expected), 0.0f, 1e-6f);
    // The padding is added on both sides of the card, hence twice. The sprite's height is matched
    // to the card's depth, since it lies flat under it.
    const glm::vec2 size = highlight->GetComponent<SpriteRenderer>()->size;
    EXPECT_FLOAT_EQ(size.x, kCardSize.x + 2.0f * navigation->highlightPadding);
    EXPECT_FLOAT_EQ(size.y, kCardSize.z + 2.0f * navigation->highlightPadding);

    // Using the pointer hides the highlight object but keeps the remembered card. The next arrow
    // only shows it again, so Left gives c11 and not c10.
    world.input().PointerDown({10.0f, 10.0f});
    world.Step(kFrame);
    EXPECT_FALSE(highlight->activeSelf());
    // The release has no step of its own, so it is handled together with the Left key.
    world.input().PointerUp({10.0f, 10.0f});
    Press(Key::Left);
    EXPECT_EQ(Highlighted(), "c11") << "it comes back where it was, without moving";
}

// Adds tagged buttons to the card scene and records their presses in order. The cards stay
// present, so Escape is tested with both kinds of target in the world.
class BackButtonTest : public KeyboardNavigationTest {
protected:
    Button& AddBackButton(const std::string& name, GameObject* parent = nullptr) {
        GameObject& object = world.CreateObject(name, parent);
        // The tag is what makes the navigation treat a button as a way back.
        object.tag = KeyboardNavigation::kBackButtonTag;
        Button& button = object.AddComponent<Button>();
        button.onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }
    std::vector<std::string> pressed;
};

// The buttons appear in separate frames, which gives them a clear order of age. Locked and
// UnderHiddenPanel are added last but must be passed over, one for not being interactable and one
// for its hidden parent.
TEST_F(BackButtonTest, EscapePressesTheNewestShownInteractableBackButton) {
    AddBackButton("Menu");
    world.Step(kFrame);
    AddBackButton("Options");
    world.Step(kFrame);
    Button& locked = AddBackButton("Locked");
    locked.interactable = false;
    GameObject& hiddenPanel = world.CreateObject("HiddenPanel");
    hiddenPanel.SetActive(false);
    AddBackButton("UnderHiddenPanel", &hiddenPanel);
    world.Step(kFrame);

    Press(Key::Escape);
    world.Step(kFrame);
    EXPECT_EQ(pressed, std::vector<std::string>{"Options"});

    GameObject& menu = *world.Find("Menu");
    // The step while Menu is hidden lets the navigation see it go. Without that step, hiding and
    // showing would cancel out and Menu would keep its old place.
    menu.SetActive(false);
    world.Step(kFrame);
    menu.SetActive(true);  // shown again, so newer than Options though before it in the hierarchy
    world.Step(kFrame);
    Press(Key::Escape);
    world.Step(kFrame);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Options", "Menu"}));

    // Menu is hidden without a step of its own, so the one that reads Escape must already pass it
    // over and fall back to Options.
    menu.SetActive(false);
    Press(Key::Escape);
    world.Step(kFrame);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Options", "Menu", "Options"}));
}

// The browser's Back asks between frames: a button the last frame hid is no Back any more.
TEST_F(BackButtonTest, AnotherBackPressesWhatEscapeWouldAndSaysWhenThereIsNone) {
    // With no back button in the world both calls have to answer false, which tells the caller
    // that there is nowhere to go back to.
    world.Step(kFrame);
    EXPECT_FALSE(navigation->CanGoBack());
    EXPECT_FALSE(navigation->PressBack());

    AddBackButton("Menu");
    world.Step(kFrame);
    AddBackButton("Options");
    world.Step(kFrame);
    EXPECT_TRUE(navigation->CanGoBack());
    // The return value says at once that a button was found, but its press is counted only after
    // the next step.
    EXPECT_TRUE(navigation->PressBack());
    world.Step(kFrame);
    EXPECT_EQ(pressed, std::vector<std::string>{"Options"});

    // No step comes between hiding the buttons and asking, so the answer has to come from their
    // present state and not from what the last frame gathered.
    world.Find("Options")->SetActive(false);
    world.Find("Menu")->SetActive(false);
    EXPECT_FALSE(navigation->CanGoBack()) << "hidden since the last frame";
    EXPECT_FALSE(navigation->PressBack());
    // This step would deliver a press queued by mistake, so the unchanged list proves that there
    // was none.
    world.Step(kFrame);
    EXPECT_EQ(pressed, std::vector<std::string>{"Options"});
}

// Runs the keys through a full match: Right shows the highlight, and Space selects the card under
// it as the first of a pair. The game type and difficulty are set before the start, and the
// opening must finish before the cards take input.
TEST(KeyboardNavigationInTheGame, TheKeysPlayACardAndTheHighlightEndsWithTheMatch) {
    test::MatchScene scene;
    scene.Step();
    scene.gameManager->SetCustomGameType();
    scene.globalDatas->difficulty = VeryEasy;
    scene.gameManager->StartCustomisableGame();
    ASSERT_TRUE(scene.FinishOpening());
    const auto* navigation = scene.world.FindObjectOfType<KeyboardNavigation>();
    ASSERT_NE(navigation, nullptr);
    scene.world.input().QueueKeyDown(Key::Right);
    scene.Step();
    scene.world.input().QueueKeyDown(Key::Space);
    // The first step reads Space and queues the tap, and the second delivers it to the card.
    scene.Step(2);
    ASSERT_NE(navigation->highlighted(), nullptr);
    ASSERT_NE(scene.gameManager->firstSelected.Get(), nullptr);
    EXPECT_EQ(&scene.gameManager->firstSelected->gameObject(), navigation->highlighted());
    EXPECT_TRUE(scene.world.Find("KeyboardHighlight")->activeSelf());

    scene.TapQuit();
    // The quit is followed by one more step in which the navigation can notice that the cards are
    // gone and drop its highlight.
    scene.Step();
    EXPECT_EQ(navigation->highlighted(), nullptr);
    EXPECT_FALSE(scene.world.Find("KeyboardHighlight")->activeSelf());
}

// Widgets on a 540x960 screen worked from the keyboard.
class WidgetKeysTest : public ::testing::Test {
protected:
    void Press(Key key) {
        world.input().QueueKeyDown(key);
        world.Step(kFrame);
    }
    // Reads the focus from the world's shared service, so the tests need no access to the
    // navigation that sets it.
    std::string Focused() {
        const GameObject* focused = world.service<WidgetFocus>().focused.Get();
        return focused ? focused->name : "(none)";
    }

    // The scene is built on this world, so the world has to be declared before it.
    World world;
    test::WidgetScene scene{world};
    std::vector<std::string> pressed;
};

// A menu of four buttons in two rows and a volume slider below them.
class MenuKeysTest : public WidgetKeysTest {
protected:
    // Positions are lower left corners with y growing upward, so the rows at 700 and 560 and the
    // slider at 400 read from top to bottom. The order is Quick, Custom, Story, Versus, Volume.
    MenuKeysTest() {
        // Keyboard taps travel as pointer input, so the routing that hands taps to widgets has to
        // be in place.
        InstallTapRouting(world);
        AddButton("Quick", {40, 700});
        AddButton("Custom", {300, 700});
        AddButton("Story", {40, 560});
        AddButton("Versus", {300, 560});
        RectTransform& volume = scene.Rect("Volume", nullptr, {40, 400}, {460, 60});
        volume.gameObject().AddComponent<Image>();
        slider = &volume.gameObject().AddComponent<Slider>();
        slider->SetValue(0.5f);
        navigation = &world.CreateObject("Navigation").AddComponent<KeyboardNavigation>();
        world.Step(kFrame);
    }

    Button& AddButton(const std::string& name, glm::vec2 lowerLeft, GameObject* parent = nullptr) {
        RectTransform& rect = scene.Rect(name, parent, lowerLeft, {200, 100});
        // The image gives the button an area that pointer input can hit. The tests below lay a
        // bare image over widgets to make them unreachable.
        rect.gameObject().AddComponent<Image>();
        Button& button = rect.gameObject().AddComponent<Button>();
        button.onClick.AddListener([this, name] { pressed.push_back(name); });
        return button;
    }

    Slider* slider = nullptr;
    KeyboardNavigation* navigation = nullptr;
};

TEST_F(MenuKeysTest, TabStepsInReadingOrderAndShiftTabStepsBack) {
    EXPECT_EQ(Focused(), "(none)");
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Quick") << "the first key only shows the focus";
    // The focus is already on Quick, so the list starts with the second widget and ends with the
    // wrap back to the first.
    const std::vector<std::string> order = {"Custom", "Story", "Versus", "Volume", "Quick"};
    for (const std::string& next : order) {
        Press(Key::Tab);
        EXPECT_EQ(Focused(), next);
    }
    // Shift is a held state and not a queued key, so it must be set before the Tab is read, and it
    // is released afterwards.
    world.input().SetKeyHeld(Key::LeftShift, true);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Volume") << "Shift+Tab wraps back from the first";
    world.input().SetKeyHeld(Key::LeftShift, false);
    EXPECT_TRUE(pressed.empty());
}

// The group lies from y 100 to 360, below the slider, so it comes after Volume. Plain reading
// order would give Left1, Right1, Left2, Right2; the marker keeps the order in which the children
// were added.
TEST_F(MenuKeysTest, AGroupMarkedForChildOrderIsReadColumnByColumnAtItsPlace) {
    GameObject& group = scene.Rect("Columns", nullptr, {40, 100}, {460, 260}).gameObject();
    group.AddComponent<TabInChildOrder>();
    AddButton("Left1", {0, 140}, &group);
    AddButton("Left2", {0, 0}, &group);
    AddButton("Right1", {260, 140}, &group);
    AddButton("Right2", {260, 0}, &group);
    world.Step(kFrame);
    Press(Key::Tab);
    const std::vector<std::string> order = {"Custom", "Story", "Versus", "Volume", "Left1",
                                            "Left2",  "Right1", "Right2", "Quick"};
    for (const std::string& next : order) {
        Press(Key::Tab);
        EXPECT_EQ(Focused(), next);
    }
}

// Down only shows the focus on Quick. The arrows then go to Custom, Versus and Story by position
// on the screen, and from Story down to the slider.
TEST_F(MenuKeysTest, ArrowsMoveToTheNearestWidgetAndReturnTapsIt) {
    Press(Key::Down);
    Press(Key::Right);
    EXPECT_EQ(Focused(), "Custom");
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Versus");
    Press(Key::Left);
    EXPECT_EQ(Focused(), "Story");
    Press(Key::Return);
    world.Step(kFrame);
    EXPECT_EQ(pressed, std::vector<std::string>{"Story"});
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Volume");
    // One press moves the slider by a tenth: 0.5 goes to 0.6, and two presses of Left bring it to
    // 0.4.
    Press(Key::Right);
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5f) << "Left and Right move a focused slider";
    Press(Key::Left);
    Press(Key::Left);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f);
    // A tap in the middle of the slider would set it to 0.5. The extra step gives such a tap time
    // to arrive before the value is checked.
    Press(Key::Return);
    world.Step(kFrame);
    EXPECT_NEAR(slider->value(), 0.4f, 1e-5f) << "Return does not drop a slider to its middle";
}

TEST_F(MenuKeysTest, WidgetsAFingerCannotReachTakeNoFocusAndThePointerHidesIt) {
    // The dialog spans x 280 to 540 and y 680 to 820, which covers Custom entirely and leaves
    // Quick free. Its image alone is enough to stand in the way.
    RectTransform& dialog = scene.Rect("Dialog", nullptr, {280, 680}, {260, 140});
    dialog.gameObject().AddComponent<Image>();
    world.Find("Canvas/Versus")->GetComponent<Button>()->interactable = false;
    world.Step(kFrame);
    Press(Key::Tab);
    // Quick, Story and Volume remain, so four more presses go through a full round and beyond it.
    for (int i = 0; i < 4; ++i) {
        Press(Key::Tab);
        EXPECT_NE(Focused(), "Custom");
        EXPECT_NE(Focused(), "Versus");
    }
    world.input().PointerDown({10.0f, 10.0f});
    world.Step(kFrame);
    EXPECT_EQ(Focused(), "(none)");
    world.input().PointerUp({10.0f, 10.0f});
}

TEST_F(MenuKeysTest, AFocusedWidgetThatADialogCoversLosesTheRingWithoutAKey) {
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "Quick");
    // This dialog spans x 20 to 280, so it hides Quick, which ends at 240, and leaves Custom free
    // from 300 on.
    RectTransform& dialog = scene.Rect("Dialog", nullptr, {20, 680}, {260, 140});
    dialog.gameObject().AddComponent<Image>();
    // No key is pressed here: the navigation must check in each step that the focused widget can
    // still be reached.
    world.Step(kFrame);
    EXPECT_EQ(Focused(), "(none)");
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Custom") << "the next key shows the focus on a widget still reachable";
}

// A back button over a list of ten entries, 100 apart, whose view shows three of them.
class ListKeysTest : public WidgetKeysTest {
protected:
    // The content is 1000 high and starts 700 below the view's lower edge, so its top lines up
    // with the top of the 300 high view. Entry0 lies at 220 to 300 in the view and Entry2 at 20 to
    // 100, while Entry3, at -80 to 0, is just out of sight.
    ListKeysTest() {
        InstallTapRouting(world);
        AddButton("Back", nullptr, {40, 800});
        RectTransform& view = scene.Rect("View", nullptr, {40, 300}, {460, 300});
        view.gameObject().AddComponent<Image>();
        view.gameObject().AddComponent<RectMask>();
        RectTransform& content = scene.Rect("Content", &view.gameObject(), {0, -700}, {460, 1000});
        ScrollRect& scroll = view.gameObject().AddComponent<ScrollRect>();
        scroll.content = &content;
        scroll.viewport = &view;
        for (int i = 0; i < 10; ++i) {
            AddButton("Entry" + std::to_string(i), &content.gameObject(), {0.0f, 920.0f - 100.0f * static_cast<float>(i)});
        }
        world.CreateObject("Navigation").AddComponent<KeyboardNavigation>();
        world.Step(kFrame);
    }

    void AddButton(const std::string& name, GameObject* parent, glm::vec2 lowerLeft) {
        RectTransform& rect = scene.Rect(name, parent, lowerLeft, {200, 80});
        rect.gameObject().AddComponent<Image>();
        rect.gameObject().AddComponent<Button>().onClick.AddListener([this, name] { pressed.push_back(name); });
    }
    // An entry counts as in view only when it is inside from top to bottom. The canvases are
    // updated first, so that the rectangles reflect the latest scroll position.
    bool InView(const std::string& entry) {
        Canvas::ForceUpdateCanvases(world);
        const Rect view = ScreenRectOf(*world.Find("Canvas/View"));
        const Rect rect = ScreenRectOf(*world.Find("Canvas/View/Content/" + entry));
        return rect.y >= view.y && rect.yMax() <= view.yMax();
    }
};

TEST_F(ListKeysTest, TheFocusWalksIntoEntriesScrolledOutOfViewAndTheListScrollsToThem) {
    ASSERT_FALSE(InView("Entry9"));
    Press(Key::Tab);
    ASSERT_EQ(Focused(), "Back");
    // The first press goes from Back to Entry0, and the other nine walk down to Entry9.
    for (int i = 0; i < 10; ++i) Press(Key::Down);
    EXPECT_EQ(Focused(), "Entry9");
    EXPECT_TRUE(InView("Entry9"));
    // The tap lands at a place on the screen, so it can reach Entry9 only because the list has
    // scrolled it into view.
    Press(Key::Return);
    world.Step(kFrame);
    EXPECT_EQ(pressed, std::vector<std::string>{"Entry9"});
    for (int i = 0; i < 9; ++i) Press(Key::Up);
    EXPECT_EQ(Focused(), "Entry0");
    EXPECT_TRUE(InView("Entry0"));
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Back");
}

TEST_F(ListKeysTest, AListUnderADialogLendsNoFocusToItsHiddenEntries) {
    // The dialog covers y 250 to 650 across the whole width, so the view at 300 to 600 is hidden
    // completely and Back at 800 stays free.
    RectTransform& dialog = scene.Rect("Dialog", nullptr, {0, 250}, {540, 400});
    dialog.gameObject().AddComponent<Image>();
    world.Step(kFrame);
    Press(Key::Tab);
    // Twelve presses are more than the ten entries, so an entry that could still take the focus
    // would show up. With Back as the only stop, each Tab returns to it.
    for (int i = 0; i < 12; ++i) {
        Press(Key::Tab);
        EXPECT_EQ(Focused(), "Back");
    }
}

}  // namespace
}  // namespace tf
