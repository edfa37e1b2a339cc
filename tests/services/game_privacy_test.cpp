/*
 * Taps a privacy button and checks which address, if any, is handed to the browser. The tap goes
 * through the world's input to the button, whose listener calls OpenURL, and the launcher set on
 * the application records the arguments instead of starting a program. The tests then read that
 * record and the logged errors. An address has to be set on the component before the tap.
 */
#include "services/game_privacy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/button.h"
#include "platform/world.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

// The privacy button of the menu, bound to OpenURL; the browser launcher only records.
class GamePrivacyTest : public testing::Test {
protected:
    GamePrivacyTest() {
        world.application().SetLauncher([this](const std::vector<std::string>& argv) {
            launches.push_back(argv);
            return true;
        });
        GameObject& object = world.CreateObject("Privacy");
        privacy = &object.AddComponent<GamePrivacy>();
        Button& button = object.AddComponent<Button>();
        // The listener holds a weak reference, so a tap after the component is gone does nothing
        // instead of using a dead pointer.
        button.onClick.AddListener([target = Weak<GamePrivacy>(privacy)] {
            if (target) target->OpenURL();
        });
    }

    void TapPrivacy() {
        // The tap is only queued here; the step that follows delivers it, so launches is filled
        // after Step and not before.
        world.input().QueueTap(privacy->gameObject());
        world.Step(1.0f / 60.0f);
    }

    test::QuietLog quiet;
    // Declared before the world, so it outlives the world whose launcher writes to it.
    std::vector<std::vector<std::string>> launches;
    World world;
    GamePrivacy* privacy = nullptr;
};

TEST_F(GamePrivacyTest, TheBuiltInAddressIsAWebPagePlaceholder) {
    TapPrivacy();
    // This has to be an ASSERT, since the next line reads the first entry.
    ASSERT_EQ(launches.size(), 1u);
    EXPECT_EQ(launches[0].back(), "https://example.org/privacy");
}

struct AddressCase {
    const char* name;
    const char* url;
    bool opens;
};
void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

// The base fixture is already a testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class GamePrivacyAddressTest : public GamePrivacyTest, public testing::WithParamInterface<AddressCase> {};

// The authored address reaches the browser as one argument, exactly as written, or not at all.
TEST_P(GamePrivacyAddressTest, OpensOnlyWebAddressesAndPassesThemUnchanged) {
    const AddressCase& c = GetParam();
    privacy->privacyURL = c.url;
    TapPrivacy();
    if (c.opens) {
        ASSERT_EQ(launches.size(), 1u);
        EXPECT_EQ(launches[0].back(), c.url);
        EXPECT_TRUE(Log::Errors().empty());
    } else {
        EXPECT_TRUE(launches.empty());
        // A refused address is reported exactly once, so neither silence nor a repeated error
        // passes.
        EXPECT_EQ(Log::Errors().size(), 1u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, GamePrivacyAddressTest,
    testing::Values(AddressCase{"Https", "https://twinflip.example.com/privacy", true},
                    AddressCase{"HttpWithQueryAndFragment", "http://example.com/p?lang=fr#data", true},
                    AddressCase{"Script", "javascript:alert(1)", false},
                    AddressCase{"LocalFile", "file:///etc/passwd", false},
                    AddressCase{"ShellMetacharacters", "https://example.com/;rm -rf ~", false},
                    AddressCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
