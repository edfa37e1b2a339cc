/*
 * Drives one card-name popup through several Inflate calls and checks the label after each.
 * Inflate sets the text from the name and picks the font from the luck flag, and with no font
 * assigned it writes an empty font name. The fixture builds the popup, its label and both fonts
 * anew for each test.
 */
#include "hud/card_name_effect_ui.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/font.h"
#include "platform/game_object.h"
#include "platform/ui/text.h"
#include "platform/world.h"

namespace tf {
namespace {

class CardNameEffectUITest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& root = world.CreateObject("CardName");
        popup = &root.AddComponent<CardNameEffectUI>();
        popup->text = &root.AddComponent<Text>();
        // A font name that no case expects, so an Inflate that left the font alone would fail.
        popup->text->font = "Authored";
        popup->normalFont = &normal;
        popup->LuckFont = &luck;
    }

    const Font normal{"Rounded", "fonts/rounded.ttf"};
    const Font luck{"Sparkle", "fonts/sparkle.ttf"};
    World world;
    CardNameEffectUI* popup = nullptr;
};

TEST_F(CardNameEffectUITest, ALuckyPairGetsTheLuckFontAndTheNextOrdinaryPairTheNormalOne) {
    struct Pair {
        std::string name;
        bool isLuck;
        std::string font;
    };
    // Lucky and ordinary names alternate on the same popup, so a font kept from the previous name
    // fails on the next row.
    const std::vector<Pair> pairs = {
        {"Chat", false, "Rounded"}, {"Lion", true, "Sparkle"}, {"Tigre", false, "Rounded"}, {"Loup", true, "Sparkle"}};
    for (const Pair& pair : pairs) {
        popup->Inflate(pair.name, pair.isLuck);
        EXPECT_EQ(popup->text->text, pair.name);
        EXPECT_EQ(popup->text->font, pair.font) << pair.name;
    }
}

TEST_F(CardNameEffectUITest, AMissingFontFallsBackToTheDefaultOne) {
    popup->LuckFont = nullptr;
    popup->Inflate("Lion", true);
    EXPECT_EQ(popup->text->text, "Lion");
    EXPECT_EQ(popup->text->font, "");
}

}  // namespace
}  // namespace tf
