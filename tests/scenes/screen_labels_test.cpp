// Every label of every screen, in every language and at every screen shape, laid out as the
// widget painter lays it out: each fits its box, stays on the screen, covers no other label and
// reads against what the painter drew behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <imgui.h>

#include "automation/script.h"
#include "automation/script_runner.h"
#include "data/content.h"
#include "data/content_loader.h"
#include "hud/card_name_effect_ui.h"
#include "data/card_data.h"
#include "data/global_datas.h"
#include "match/game_manager.h"
#include "menus/codex_card_infos_panel.h"
#include "menus/codex_cards_list_panel.h"
#include "menus/codex_panel.h"
#include "platform/application.h"
#include "platform/game_object.h"
#include "platform/preference_store.h"
#include "platform/screen.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/widget_draw.h"
#include "platform/sdl/widget_fonts.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/world.h"
#include "scenes/game_scene.h"
#include "support/quiet_log.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

// Plays the game scene under small scripts and, at each screenshot they name, has the widget
// painter lay out the current frame in an ImGui context that is never rendered. Observers collect
// the painter's labels and fills in drawing order. PainterFrame cuts away what later panels hide
// and works out the colour behind each label, and Faults turns what breaks a rule into sentences.
// The fixture reports these as non-fatal failures, so one run lists the faults of each moment it
// reaches. Other tests skip the scripts and switch popups or panels directly before asking for the
// same check.
constexpr float kFrame = 1.0f / 60.0f;
// The same slack also loosens the padding on framed faces and the check against the screen's
// edges.
constexpr float kSlack = 1.0f;  // pixels of rounding a label may pass its box by

// Each script visits screens and names each one with a screenshot.
constexpr const char* kMenus = R"(
wait 0.5
screenshot main.png
tap Canvas/MenuPanel/MainMenu/QuitButton
wait-until Canvas/ConfirmDialog shown
screenshot quit-question.png
key escape
tap Canvas/MenuPanel/MainMenu/PrivacyButton
wait-until Canvas/MenuPanel/PrivacyPanel shown
wait 0.5
screenshot privacy.png
key escape
wait-until Canvas/MenuPanel/MainMenu shown
tap Canvas/MenuPanel/MainMenu/OptionsButton
wait-until Canvas/MenuPanel/OptionsPanel shown
wait 0.5
screenshot options.png
tap Canvas/MenuPanel/OptionsPanel/Panel/ParentsButton
wait-until Canvas/MenuPanel/ParentsPanel shown
wait 0.5
screenshot parents.png
tap Canvas/MenuPanel/ParentsPanel/Panel/ResetStoryButton
wait-until Canvas/ConfirmDialog shown
screenshot reset-story-question.png
tap Canvas/ConfirmDialog/Card/SecondaryButton
wait 0.3
screenshot story-reset.png
tap Canvas/MenuPanel/ParentsPanel/Panel/ResetScoresButton
wait-until Canvas/ConfirmDialog shown
screenshot reset-scores-question.png
tap Canvas/ConfirmDialog/Card/SecondaryButton
wait 0.3
screenshot scores-reset.png
key escape
wait-until Canvas/MenuPanel/OptionsPanel shown
key escape
wait-until Canvas/MenuPanel/MainMenu shown
tap Canvas/MenuPanel/MainMenu/Buttons/VersusButton
wait-until Canvas/MenuPanel/VersusMenu shown
wait 0.5
screenshot versus.png
key escape
wait-until Canvas/MenuPanel/MainMenu shown
tap Canvas/MenuPanel/MainMenu/Buttons/StoryButton
wait-until Canvas/MenuPanel/StoryPanel shown
wait 0.5
screenshot story.png
key escape
wait-until Canvas/MenuPanel/MainMenu shown
tap Canvas/MenuPanel/MainMenu/Buttons/CodexButton
wait-until Canvas/MenuPanel/CodexPanel shown
wait 0.5
screenshot codex.png
tap Canvas/MenuPanel/CodexPanel/Viewport/Content/PackEntry
wait-until Canvas/MenuPanel/CodexCardsListPanel shown
wait 0.5
screenshot codex-cards.png
tap Canvas/MenuPanel/CodexCardsListPanel/Viewport/Content/CardEntry
wait-until Canvas/MenuPanel/CodexCardInfosPanel shown
wait 0.5
screenshot codex-card.png
key escape
wait-until Canvas/MenuPanel/CodexCardsListPanel shown
key escape
wait-until Canvas/MenuPanel/CodexPanel shown
key escape
wait-until Canvas/MenuPanel/MainMenu shown
tap Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton
wait-until Canvas/MenuPanel/ModeOptions shown
wait 0.5
screenshot custom.png
tap Canvas/MenuPanel/ModeOptions/Rows/PairMode/Toggle2
wait 0.3
tap Canvas/MenuPanel/ModeOptions/Rows/DisplayMode/Toggle2
wait 0.5
screenshot custom-words.png
)";

// The names given to screenshot end up in the failure messages, so each one should tell its moment
// apart. The second card-pair follows the first with no miss between them, which is the moment
// shot as the combo.
constexpr const char* kQuickGame = R"(
wait 0.5
tap Canvas/MenuPanel/MainMenu/Buttons/QuickGameButton
wait-until Canvas/MenuPanel/ModeOptions shown
wait 0.5
screenshot quick-options.png
tap Canvas/MenuPanel/ModeOptions/PlayButton
wait-turn 20
screenshot board.png
card-pair
wait 0.3
screenshot pair.png
card-pair
wait 0.3
screenshot combo.png
clear-board
wait-until Canvas/EndGamePanel shown 5
wait 6
screenshot results.png
)";

constexpr const char* kTwoPlayers = R"(
wait 0.5
tap Canvas/MenuPanel/MainMenu/Buttons/VersusButton
wait-until Canvas/MenuPanel/VersusMenu shown
tap Canvas/MenuPanel/VersusMenu/VersusLocalButton
wait-until Canvas/MenuPanel/ModeOptions shown
wait 0.5
screenshot versus-options.png
tap Canvas/MenuPanel/ModeOptions/PlayButton
wait-turn 20
screenshot two-players-board.png
card-miss
clear-board
wait-until Canvas/EndGamePanel shown 5
wait 6
screenshot two-players-results.png
)";

// The widest names the fields take, in the versus screen, the bar, the turn banner and the results.
constexpr const char* kLongNames = R"(
wait 0.5
tap Canvas/MenuPanel/MainMenu/Buttons/VersusButton
wait-until Canvas/MenuPanel/VersusMenu shown
tap Canvas/MenuPanel/VersusMenu/FriendPanel/Names/NameField1
type WWWWWWWWWWWWWWWWWWWW
tap Canvas/MenuPanel/VersusMenu/FriendPanel/Names/NameField2
type "MMMMMMM MMMMMMMMMMMM"
wait 0.3
screenshot long-names-typing.png
tap Canvas/MenuPanel/VersusMenu/BackButton
wait 0.3
tap Canvas/MenuPanel/MainMenu/Buttons/VersusButton
wait-until Canvas/MenuPanel/VersusMenu shown
wait 0.3
screenshot long-names.png
tap Canvas/MenuPanel/VersusMenu/VersusLocalButton
wait-until Canvas/MenuPanel/ModeOptions shown
tap Canvas/MenuPanel/ModeOptions/PlayButton
wait-turn 20
screenshot long-names-board.png
card-miss
wait 1
screenshot long-names-second-turn.png
clear-board
wait-until Canvas/EndGamePanel shown 5
wait 6
screenshot long-names-results.png
)";

// The waiting panel is shot 0.3 s after it shows, so the wait before a computer match must last
// longer than that. The fixture's setup stretches it to 1 s for this reason.
constexpr const char* kStoryAndComputer = R"(
wait 0.5
tap Canvas/MenuPanel/MainMenu/Buttons/StoryButton
wait-until Canvas/MenuPanel/StoryPanel shown
tap Canvas/MenuPanel/StoryPanel/Levels/StoryButtonItem
wait-turn 20
screenshot story-board.png
tap Canvas/GamePanel/TopBar/QuitButton
wait-until Canvas/ConfirmDialog shown
screenshot leave-question.png
tap Canvas/ConfirmDialog/Card/SecondaryButton
wait 1
key escape
wait 1
key escape
wait 1
tap Canvas/MenuPanel/MainMenu/Buttons/VersusButton
wait-until Canvas/MenuPanel/VersusMenu shown
tap Canvas/MenuPanel/VersusMenu/VersusComputerButton
wait-until Canvas/MenuPanel/WaitingPanel shown
wait 0.3
screenshot waiting.png
wait-turn 30
screenshot computer-board.png
)";

// The extreme mode toggle has to be tapped before PlayButton. A single miss is then expected to
// bring up the dialog that is shot.
constexpr const char* kOutOfTries = R"(
wait 0.5
tap Canvas/MenuPanel/MainMenu/Buttons/CustomGameButton
wait-until Canvas/MenuPanel/ModeOptions shown
tap Canvas/MenuPanel/ModeOptions/Rows/ExtremeMode/Toggle
tap Canvas/MenuPanel/ModeOptions/PlayButton
wait-turn 20
card-miss
wait-until Canvas/ConfirmDialog shown
wait 0.5
screenshot out-of-tries.png
)";

// The part of the label the player sees.
PixelRect Seen(const DrawnLabel& label) { return label.clip ? label.block.Intersect(*label.clip) : label.block; }

// What an opaque panel drawn over a label leaves of it: nothing, the part beside the panel where it
// covers a whole side, or all of it where the panel only makes a hole.
PixelRect Uncovered(const PixelRect& seen, const PixelRect& cover) {
    // For example, a label seen at x 0 to 100 and y 0 to 20, under a panel at x 60 to 200 and y -5
    // to 30, has 60 to 100 by 0 to 20 hidden. That is the full height and reaches the right side,
    // so 0 to 60 is left.
    const PixelRect hidden = seen.Intersect(cover);
    if (hidden.Empty()) return seen;
    // The hidden part lies within the seen one, so reaching both opposite sides means the panel
    // spans the label in that direction.
    const bool fullHeight = hidden.min.y <= seen.min.y && hidden.max.y >= seen.max.y;
    const bool fullWidth = hidden.min.x <= seen.min.x && hidden.max.x >= seen.max.x;
    PixelRect left = seen;
    // A rectangle of no size stands for nothing left, and the caller drops the label by testing
    // Empty().
    if (fullHeight && fullWidth) return {seen.min, seen.min};
    // Only a panel that spans one direction and also reaches a side in the other trims the label,
    // because only then is the rest a single rectangle.
    if (fullHeight && hidden.min.x <= seen.min.x) left.min.x = hidden.max.x;
    else if (fullHeight && hidden.max.x >= seen.max.x) left.max.x = hidden.min.x;
    else if (fullWidth && hidden.min.y <= seen.min.y) left.min.y = hidden.max.y;
    else if (fullWidth && hidden.max.y >= seen.max.y) left.max.y = hidden.min.y;
    // A band through the middle, a covered corner or a hole falls through to here with the
    // rectangle untouched, so the label still counts as seen whole.
    return left;
}

// An ImGui context holding the content's fonts, baked for the canvas scale: frames are laid out,
// never shown.
class PainterFrame {
public:
    // The fonts come from the content folder given by the build, so text is measured with the
    // glyphs of the shipped files.
    PainterFrame() : fonts_(std::filesystem::path(TWINFLIP_CONTENT) / "fonts") {
        context_ = ImGui::CreateContext();
        // CreateContext restores a context that was already current, so the new one has to be
        // selected explicitly.
        ImGui::SetCurrentContext(context_);
        // Without this ImGui would keep its window settings in an ini file in the working
        // directory.
        ImGui::GetIO().IniFilename = nullptr;
    }
    // The body runs before the members are destroyed, so the context and its font atlas go while
    // fonts_ still exists.
    ~PainterFrame() { ImGui::DestroyContext(context_); }
    // The context is owned by a raw pointer, and a copy would destroy it a second time.
    PainterFrame(const PainterFrame&) = delete;
    PainterFrame& operator=(const PainterFrame&) = delete;

    // The labels drawn, each with the colour the painter filled behind its middle over the sky.
    std::vector<std::pair<DrawnLabel, Color>> Labels(World& world, glm::vec2 screen, float canvasScale) {
        // ImGui's current context is global, so it is selected again on each call rather than
        // assumed to be still this one.
        ImGui::SetCurrentContext(context_);
        ImGuiIO& io = ImGui::GetIO();
        // The atlas is rebuilt only when the canvas scale asks for other sizes. It has to be ready
        // before NewFrame, which expects built fonts and locks the atlas for the frame.
        if (fonts_.NeedsRebuild(canvasScale)) {
            fonts_.Prepare(*io.Fonts, canvasScale);
            io.Fonts->Build();
        }
        // There is no platform backend to fill these in, and NewFrame needs a display size and a
        // positive time step.
        io.DisplaySize = ImVec2(screen.x, screen.y);
        io.DeltaTime = kFrame;
        ImGui::NewFrame();
        // The handle only has to be non-null, since the draw list is never rendered and nothing
        // reads a texture through it. The sizes are the sprite's own, so the painter gets its real
        // dimensions.
        const TextureLookup lookup = [](const Sprite& sprite) {
            return WidgetTexture{reinterpret_cast<void*>(std::uintptr_t{7}), sprite.width, sprite.height};
        };
        std::vector<std::pair<DrawnLabel, Color>> labels;
        // Holds how many fills existed when the label was drawn. With 3 at that moment and 5 at
        // the end, fills 3 and 4 were painted over the label.
        std::vector<std::size_t> fillsBefore;  // of each label
        std::vector<DrawnFill> fills;
        WidgetObserver observer;
        observer.fill = [&](const DrawnFill& fill) { fills.push_back(fill); };
        // Behind runs while the frame is being painted, so it sees just the fills drawn before
        // this label. Running it after DrawWidgets would mix in the panels lying on top.
        observer.label = [&](const DrawnLabel& label) {
            labels.emplace_back(label, Behind(label, fills, screen));
            fillsBefore.push_back(fills.size());
        };
        // Lays the canvases out again first, so that changes made since the last world step, such
        // as a new popup text, are measured in their final place.
        Canvas::ForceUpdateCanvases(world);
        DrawWidgets(world, *ImGui::GetBackgroundDrawList(), fonts_, lookup, screen, &observer);
        // The frame is ended without Render, so no draw data is produced, and the next call can
        // start a new frame.
        ImGui::EndFrame();
        // A label under a panel drawn after it (a dialog over a screen) is seen only beside it, if at all.
        std::vector<std::pair<DrawnLabel, Color>> seen;
        // Hiding can be judged only now, when the whole frame is known. Each later fill trims what
        // the earlier ones left, so two panels that each cover half of a label hide it together.
        for (std::size_t i = 0; i < labels.size(); ++i) {
            // The pair is copied, so narrowing the clip below leaves the collected list as it was.
            auto [label, behind] = labels[i];
            PixelRect part = Seen(label);
            for (std::size_t f = fillsBefore[i]; f < fills.size(); ++f) {
                // A fill counts as hiding from an alpha of 0.9 up. A dimming layer at 0.5 leaves
                // the label below it seen in full, and so still subject to every check.
                if (fills[f].color.a >= 0.9f) part = Uncovered(part, fills[f].rect);
            }
            if (part.Empty()) continue;
            // Narrowing the clip makes Seen() give the trimmed part from here on. The block keeps
            // its full size, so the checks on box and screen edges still measure the whole text.
            if (part != Seen(label)) label.clip = part;
            seen.emplace_back(label, behind);
        }
        return seen;
    }

private:
    static Color Behind(const DrawnLabel& label, const std::vector<DrawnFill>& fills, glm::vec2 screen) {
        const glm::vec2 middle = label.block.center();
        // Runs from 0 at the top of the screen to 1 at the foot, and serves as the alpha of the
        // bottom sky colour over the top one. A middle at y 240 on a screen 960 high gives 0.25.
        // The clamp keeps the alpha valid for a label whose middle is off the screen.
        const float down = std::clamp(middle.y / screen.y, 0.0f, 1.0f);
        Color behind = Over(Color{kSkyBottomColor.r, kSkyBottomColor.g, kSkyBottomColor.b, down}, kSkyTopColor);
        // The fills are blended in painting order, each over the result so far, so translucent
        // ones add up. Only the label's middle point is sampled, and a fill that misses it has no
        // effect.
        for (const DrawnFill& fill : fills) {
            const bool covers = glm::all(glm::greaterThanEqual(middle, fill.rect.min)) &&
                                glm::all(glm::lessThanEqual(middle, fill.rect.max));
            if (covers) behind = Over(fill.color, behind);
        }
        return behind;
    }

    WidgetFonts fonts_;
    ImGuiContext* context_ = nullptr;
};

// Climbs to the root, putting each name in front, which gives for example
// /Canvas/MenuPanel/MainMenu. A null object gives an empty string.
std::string PathOf(const GameObject* object) {
    std::string path;
    for (; object; object = object->parent()) path = "/" + object->name + path;
    return path;
}


// An empty intersection is answered before multiplying, because two negative sides would give a
// positive area.
float OverlapArea(const PixelRect& a, const PixelRect& b) {
    const PixelRect both = a.Intersect(b);
    return both.Empty() ? 0.0f : both.width() * both.height();
}

// The framed face (a button, a toggle, a pill) a label is drawn on: the label's own or its parent's.
const Image* FrameOf(const GameObject& label) {
    // The label's own object comes first, so a face of its own wins over its parent's. The cast
    // gives both entries the same pointer type, and the parent is null for a root object, hence
    // the test below.
    for (const GameObject* object : {&label, static_cast<const GameObject*>(label.parent())}) {
        const Image* face = object ? object->GetComponent<Image>() : nullptr;
        // Rounded corners or an outline are what mark a face. A plain rectangular image, or one
        // that is inactive or disabled, asks for no side padding.
        if (face && face->isActiveAndEnabled() && (face->cornerRadius > 0.0f || face->outlineWidth > 0.0f)) return face;
    }
    return nullptr;
}

// Takes the result of PainterFrame::Labels, with rectangles in draw space and the canvas scale in
// pixels per unit. One label can add several faults, and an empty result means that all the checks
// passed.
std::vector<std::string> Faults(const std::vector<std::pair<DrawnLabel, Color>>& drawn, glm::vec2 screen,
                                float scale) {
    std::vector<std::string> faults;
    const auto name = [](const DrawnLabel& l) { return fmt::format("\"{}\" ({})", l.text, PathOf(l.object)); };
    std::vector<DrawnLabel> labels;
    for (const auto& [l, behind] : drawn) {
        // Labels clipped away entirely, such as entries scrolled out of a list, are left out of
        // the checks and of the overlap pairs below.
        if (Seen(l).Empty()) continue;
        labels.push_back(l);
        // The contrast needed depends on weight and size, and a label with mixed sizes is held to
        // its smallest.
        const double contrast = TextContrast(l.color, behind);
        const double needed = MinTextContrast(l.bold, l.smallestSize);
        if (contrast < needed) {
            faults.push_back(fmt::format("{} reads at {:.2f}:1 against what is behind it, below {}:1", name(l),
                                         contrast, needed));
        }
        // Text on a framed face keeps clear of its outline and rounded ends.
        if (const Image* frame = FrameOf(*l.object)) {
            // Screen rectangles are converted to the draw space the label's block is already in.
            // Comparing the two without this would mix coordinate systems.
            const PixelRect face = ToDrawSpace(ScreenRectOf(frame->gameObject()), screen.y);
            // The outline and the margin are in canvas units, so they are scaled before the slack
            // in pixels is taken off. An outline of 2 at scale 1.5 asks for (2 + 6) * 1.5 - 1 = 11
            // px on each side.
            const float pad = (frame->outlineWidth + 6.0f) * scale - kSlack;
            if (l.block.min.x - face.min.x < pad || face.max.x - l.block.max.x < pad) {
                faults.push_back(fmt::format("{} comes within {:.0f} px of the side of its face", name(l),
                                             std::min(l.block.min.x - face.min.x, face.max.x - l.block.max.x)));
            }
        }
        // Compares the size of the laid out text with its box, whatever its alignment. A block 212
        // px wide in a box of 210 is over by 2, more than the slack, and is a fault.
        const glm::vec2 over = l.block.size() - l.rect.size();
        if (over.x > kSlack || over.y > kSlack) {
            faults.push_back(fmt::format("{} needs {:.0f}x{:.0f} px in a box of {:.0f}x{:.0f}", name(l),
                                         l.block.width(), l.block.height(), l.rect.width(), l.rect.height()));
        }
        // The whole block is tested, not only its seen part, so a partly clipped label also fails
        // when its hidden remainder passes the edge.
        if (l.block.min.x < -kSlack || l.block.min.y < -kSlack || l.block.max.x > screen.x + kSlack ||
            l.block.max.y > screen.y + kSlack) {
            faults.push_back(name(l) + " runs off the screen");
        }
    }
    // Each pair is compared once, by seen parts only, so text that a list or a dialog hides cannot
    // collide. Up to 4 square pixels are let through: a touch of 1 by 4 passes, one of 2 by 3 does
    // not.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j) {
            if (OverlapArea(Seen(labels[i]), Seen(labels[j])) > 4.0f) {
                faults.push_back(name(labels[i]) + " and " + name(labels[j]) + " overlap");
            }
        }
    }
    return faults;
}

// The locale is an index that must mean the same in three places: the SystemLanguage values, the
// stored translations and the codes in CaseName.
struct FitCase {
    int locale;
    int width;
    int height;
};

// Builds a fresh world and game scene for each test and parameter. Screen size, preferences,
// translations and language are set before the scene is loaded, so that it starts with them.
class LabelsFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    LabelsFitTest() {
        world.service<Screen>() = Screen{GetParam().width, GetParam().height};
        // An empty store in memory makes this a first run, which takes the system language set
        // below. It also keeps the scripts that reset story and scores away from any file.
        world.SetPreferenceStore(PreferenceStore::InMemory());
        world.localization() = test::ShippedContent().localization;
        world.application().SetSystemLanguage(static_cast<SystemLanguage>(GetParam().locale));
        GameSceneSetup setup = GameSceneSetupFrom(test::ShippedContent());
        setup.timeBeforeStartWithIA = 1.0f;  // the wait for the computer shows long enough to be seen
        RegisterGameScene(world, setup, scene);
        world.LoadScene(GameScene::kName);
        world.Step(kFrame);
    }

    // Plays the script; at each screenshot, every label of the screen is checked.
    void Visit(const char* script) {
        // A script that does not parse ends this function at once. ASSERT returns only from Visit,
        // so a test should have nothing after the call that depends on it.
        const ParsedScript parsed = ParseScript(script);
        ASSERT_FALSE(parsed.error) << parsed.error->message;
        // The callback takes the place of saving an image: the shot's path is used only as the
        // name of the moment.
        ScriptRunner runner("labels.tfs", parsed.commands, scene,
                            [&](const std::filesystem::path& shot) { ExpectLabelsFit(shot.string()); });
        // The limit is 36000 frames of 1/60 s, ten minutes of game time, so a script that never
        // ends cannot hang the test.
        for (int frames = 0; frames < 60 * 600 && !runner.done(); ++frames) {
            // The runner acts before the world steps, so its input is handled in the same frame.
            // When that was its last command, the world is not stepped again.
            runner.BeforeFrame(world, kFrame);
            if (!runner.done()) world.Step(kFrame);
        }
        EXPECT_FALSE(runner.failure()) << *runner.failure();
    }

    // Every label now drawn on the screen is checked; `where` names the moment in each failure.
    void ExpectLabelsFit(const std::string& where) {
        const glm::vec2 screen(static_cast<float>(GetParam().width), static_cast<float>(GetParam().height));
        // The scale must be the one the canvas uses at this moment, as it selects the font sizes
        // and the padding. Without a canvas it falls back to 1.
        const float scale = scene.canvas ? scene.canvas->scale() : 1.0f;
        for (const std::string& fault : Faults(frame.Labels(world, screen, scale), screen, scale)) {
            ADD_FAILURE() << where << ": " << fault;
        }
    }

    // Members are destroyed in reverse order, so the world goes first, while the scene record
    // registered with it still exists.
    test::QuietLog quiet;
    PainterFrame frame;
    GameScene scene;
    World world{7};
};

TEST_P(LabelsFitTest, MenuScreens) { Visit(kMenus); }
TEST_P(LabelsFitTest, QuickGameToItsResults) { Visit(kQuickGame); }
TEST_P(LabelsFitTest, TwoPlayersToTheirResults) { Visit(kTwoPlayers); }
TEST_P(LabelsFitTest, TheLongestNamesFromTheVersusScreenToTheResults) { Visit(kLongNames); }
TEST_P(LabelsFitTest, StoryLevelAndComputerMatch) { Visit(kStoryAndComputer); }
TEST_P(LabelsFitTest, ExtremeGameLostAtItsFirstMiss) { Visit(kOutOfTries); }

// The popup of a found pair, with every card name of every language, in both of its faces.
TEST_P(LabelsFitTest, EveryCardNameFitsThePairPopup) {
    // The loop below goes through the texts of all languages itself, so one locale is enough. The
    // test still runs once for each screen size.
    if (GetParam().locale != 0) GTEST_SKIP() << "every language's names are tried at once";
    const StringTable* names = test::ShippedContent().localization.FindTable("cards");
    ASSERT_NE(names, nullptr);
    ASSERT_NE(scene.canvas, nullptr);
    world.Find("Canvas/MenuPanel")->SetActive(false);  // over the board, as in a match
    // One popup is made from the game manager's own and filled again for each name. No world step
    // runs in between, as the check forces the layout itself.
    CardNameEffectUI* popup = world.Instantiate(scene.gameManager->cardNameEffect, &scene.canvas->gameObject());
    ASSERT_NE(popup, nullptr);
    for (const auto& [key, texts] : names->entries) {
        for (const std::string& name : texts) {
            for (const bool lucky : {false, true}) {
                popup->Inflate(name, lucky);
                ExpectLabelsFit(name + (lucky ? " (lucky)" : ""));
            }
        }
    }
}

// The picture book: its packs at the top, middle and foot of their list, each pack's cards and
// each card's page, with the names of every language.
TEST_P(LabelsFitTest, EveryPackAndCardOfThePictureBook) {
    // The old panel is hidden before the new one shows, so their labels are not taken for
    // overlaps. The step then lets the new panel fill itself.
    const auto show = [&](GameObject& from, GameObject& to) {
        from.SetActive(false);
        to.SetActive(true);
        world.Step(kFrame);
    };
    GameObject& packs = scene.codexPanel->gameObject();
    GameObject& cards = scene.codexCardsListPanel->gameObject();
    GameObject& page = scene.codexCardInfosPanel->gameObject();
    show(*scene.mainMenu, packs);
    auto* list = world.Find("Canvas/MenuPanel/CodexPanel/Viewport")->GetComponent<ScrollRect>();
    // A normalized position of 1 is the top of the list and 0 its foot.
    for (const float at : {1.0f, 0.5f, 0.0f}) {
        list->SetVerticalNormalizedPosition(at);
        ExpectLabelsFit(fmt::format("packs scrolled to {}", at));
    }
    for (const CardCollection* pack : scene.globalDatas->playableCardCollection) {
        // The selection is set before the panel is shown, because the panel fills itself from it
        // on becoming active.
        scene.codexCardsListPanel->collectionSelected = pack;
        show(packs, cards);
        ExpectLabelsFit(pack->localIdentification.entry);
        for (const CardData* card : pack->cardDatas) {
            scene.codexCardInfosPanel->cardSelected = card;
            show(cards, page);
            ExpectLabelsFit(card->localIdentification.entry);
            // Going back to the list hides the page, so the next card's show is a real activation.
            // Activating a page that is already active would change nothing.
            show(page, cards);
        }
        show(cards, packs);
    }
}

// Three locales by six sizes give 18 cases, half of them portrait and half landscape, and each
// test of the suite runs once for each.
std::vector<FitCase> AllCases() {
    std::vector<FitCase> cases;
    for (int locale = 0; locale < 3; ++locale) {
        for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(720, 1280), glm::ivec2(1280, 720),
                                      glm::ivec2(1920, 1080), glm::ivec2(360, 800), glm::ivec2(800, 360)}) {
            cases.push_back({locale, size.x, size.y});
        }
    }
    return cases;
}

// GoogleTest accepts only letters, digits and underscores in these names and needs them unique, as
// in en_540x960. A further locale in AllCases needs its code added here too, or the index runs
// past the array.
std::string CaseName(const ::testing::TestParamInfo<FitCase>& info) {
    static const char* const kCodes[] = {"en", "fr", "es"};
    return fmt::format("{}_{}x{}", kCodes[info.param.locale], info.param.width, info.param.height);
}

INSTANTIATE_TEST_SUITE_P(LanguagesAndScreens, LabelsFitTest, ::testing::ValuesIn(AllCases()), CaseName);

}  // namespace
}  // namespace tf
