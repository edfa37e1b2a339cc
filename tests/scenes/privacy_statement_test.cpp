// The privacy link shows the game's own statement, in the player's language, and opens nothing:
// the game collects nothing, and a placeholder web address said otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/application.h"
#include "support/shipped_scene.h"

namespace tf {
namespace {

using test::ShippedScene;

TEST(PrivacyStatement, TheLinkShowsTheStatementInEachLanguageAndBackReturns) {
    const char* const opening[] = {"Twinflip collects nothing.", "Twinflip ne collecte rien.",
                                   "Twinflip no recoge ningún dato."};
    for (int locale = 0; locale < 3; ++locale) {
        ShippedScene s(11, locale);
        std::vector<std::string> opened;
        s.world.application().SetLauncher([&opened](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        s.Tap("Canvas/MenuPanel/MainMenu/PrivacyButton");
        EXPECT_TRUE(s.Shown("Canvas/MenuPanel/PrivacyPanel"));
        EXPECT_FALSE(s.Shown("Canvas/MenuPanel/MainMenu"));
        EXPECT_EQ(s.TextAt("Canvas/MenuPanel/PrivacyPanel/Panel/Text").rfind(opening[locale], 0), 0u)
            << s.TextAt("Canvas/MenuPanel/PrivacyPanel/Panel/Text");
        EXPECT_TRUE(opened.empty()) << "nothing is opened outside the game";
        s.Tap("Canvas/MenuPanel/PrivacyPanel/BackButton");
        EXPECT_TRUE(s.Shown("Canvas/MenuPanel/MainMenu"));
    }
}

}  // namespace
}  // namespace tf
