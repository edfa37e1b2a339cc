// The word faces of the shipped cards, measured with the typeface the 3D text is drawn in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/global_datas.h"
#include "match/card_object.h"
#include "match/game_manager.h"
#include "platform/camera.h"
#include "platform/screen.h"
#include "platform/sdl/text_textures.h"
#include "platform/text_mesh.h"
#include "platform/ui/canvas.h"
#include "platform/world.h"
#include "scenes/game_scene_parts.h"
#include "support/match_scene.h"
#include "support/shipped_content.h"

namespace tf {
namespace {

const std::filesystem::path kWordFont = std::filesystem::path(TWINFLIP_CONTENT) / "fonts" / "Comfortaa-Bold.ttf";

// The layout is checked again from the outside: the font's width at size 1 times the chosen size
// gives the real width of each line. No scene is loaded, as a single card from the template is
// enough.
TEST(WordCardTest, EveryShippedNameFitsItsFaceInEveryLanguageAtAnEasySizeOrLarger) {
    std::string error;
    const std::unique_ptr<FontFace> face = FontFace::Load(kWordFont, &error);
    ASSERT_NE(face, nullptr) << error;
    World world;
    // glm::quat takes w first, so this is the identity rotation.
    CardObject* card = world.Instantiate(scene_parts::CardTemplate(GameSceneSounds{}), glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    TextMesh& word = *card->textWord;
    const StringTable* names = test::ShippedContent().localization.FindTable("cards");
    ASSERT_NE(names, nullptr);
    for (const auto& [key, texts] : names->entries) {
        for (const std::string& name : texts) {
            word.text = name;
            // Layout picks the size and the line breaks, asking this callback for widths, so it
            // works with the same typeface the checks below use.
            const TextMeshLines laid = word.Layout([&](const std::string& line) { return face->UnitWidth(line); });
            EXPECT_GE(laid.size, word.minFontSize) << name;
            EXPECT_LE(static_cast<int>(laid.lines.size()), word.maxLines) << name;
            // Each line takes one size in height, so three lines at 0.2 need a box 0.6 high. The
            // small margin absorbs float rounding.
            EXPECT_LE(static_cast<float>(laid.lines.size()) * laid.size, word.boxSize.y + 1e-6f) << name;
            for (const std::string& line : laid.lines) {
                EXPECT_LE(face->UnitWidth(line) * laid.size, word.boxSize.x + 1e-6f) << name << ": " << line;
            }
        }
    }
}

struct ScreenCase {
    int width;
    int height;
};

class WordCardScreenTest : public ::testing::TestWithParam<ScreenCase> {};

// The smallest a word face draws, on the most crowded board, seen through the match camera: 16 px
// at the phone's size, as many canvas units on a bigger screen.
TEST_P(WordCardScreenTest, TheSmallestWordSizeIsSixteenPixelsOrMoreOnTheHardestBoard) {
    test::MatchScene scene;
    // The new size is set and stepped once before the game starts, so the camera and the canvas
    // have had a frame to follow it.
    scene.world.service<Screen>() = Screen{GetParam().width, GetParam().height};
    scene.Step();
    // The difficulty has to be set before the custom game starts, which deals its board from the
    // settings.
    scene.globalDatas->difficulty = Hard;
    scene.gameManager->SetCustomGameType();
    scene.gameManager->StartCustomisableGame();
    ASSERT_TRUE(scene.FinishOpening());
    ASSERT_FALSE(scene.gameManager->cardObjectsInBoard.empty());
    const CardObject& card = *scene.gameManager->cardObjectsInBoard.front().Get();
    const TextMesh& word = *card.textWord;
    // Two points of the word's own space, its origin and one minFontSize above it, are carried
    // into the world and then onto the screen. Their distance there is the height of the smallest
    // text in pixels, with the card's scale and the camera's perspective included.
    const glm::mat4 toWorld = word.transform().localToWorldMatrix();
    const glm::vec3 low = scene.camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
    const glm::vec3 high =
        scene.camera->WorldToScreenPoint(glm::vec3(toWorld * glm::vec4(0.0f, word.minFontSize, 0.0f, 1.0f)));
    // Depth is dropped and the length is taken in both axes, so a turned card measures the same
    // way. A canvas scale of 1.5 asks for 24 pixels, while one below 1 still asks for 16.
    EXPECT_GE(glm::length(glm::vec2(high - low)), 16.0f * std::max(1.0f, scene.canvas->scale()));
}

INSTANTIATE_TEST_SUITE_P(Screens, WordCardScreenTest,
                         ::testing::Values(ScreenCase{540, 960}, ScreenCase{720, 1280}, ScreenCase{1280, 720},
                                           ScreenCase{1920, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace tf
