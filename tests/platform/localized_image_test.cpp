/*
 * Checks which sprite a LocalizedImage passes to its callback as the locale, the reference and the
 * service's readiness change. The fixture registers one entry with a sprite for each of three
 * locales, and Bind attaches a component whose callback appends to shown. Tests compare the whole
 * list, so an extra or missing write fails as well as a wrong sprite.
 */
#include "platform/localized_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/world.h"

namespace tf {
namespace {

using ::testing::ElementsAre;

class LocalizedImageTest : public testing::Test {
protected:
    const Sprite en{"flags/en.png", {}}, fr{"flags/fr.png", {}}, es{"flags/es.png", {}};
    // Written by the images until the world's teardown, so declared before it.
    std::vector<const Sprite*> shown;
    World world;
    GameObject& image = world.CreateObject("Flag");

    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        world.localization().AddSpriteTable({"flags", {{"flag", {&en, &fr, &es}}}});
    }
    void TearDown() override {
        Log::Clear();
        Log::SetEcho(true);
    }

    LocalizedImage& Bind(LocalizedSprite ref) {
        return image.AddComponent<LocalizedImage>(std::move(ref),
                                                  [this](const Sprite* sprite) { shown.push_back(sprite); });
    }
};

TEST_F(LocalizedImageTest, ShowsThePictureOfTheSelectedLocaleAndFollowsChanges) {
    Bind({"flags", "flag"});
    world.localization().SelectLocale(1);
    // The change to locale 2 writes nothing while the object is inactive; activating it again
    // writes es, once.
    image.SetActive(false);
    world.localization().SelectLocale(2);
    image.SetActive(true);
    EXPECT_THAT(shown, ElementsAre(&en, &fr, &es));
}

TEST_F(LocalizedImageTest, AnOverriddenReferenceKeepsItsLocale) {
    // The trailing 1 fixes the locale index: the bind and the later change each write, both times
    // fr.
    Bind({"flags", "flag", 1});
    world.localization().SelectLocale(2);
    EXPECT_THAT(shown, ElementsAre(&fr, &fr));
}

TEST_F(LocalizedImageTest, AMissingPictureClearsTheImageAndWarnsOnce) {
    LocalizedImage& flag = Bind({"flags", "flag"});
    flag.spriteReference.entry = "banner";
    flag.Refresh();
    world.localization().SelectLocale(1);
    // One write each from the bind, the Refresh with the unknown entry and the locale change.
    EXPECT_THAT(shown, ElementsAre(&en, nullptr, nullptr));
    EXPECT_EQ(Log::Entries().size(), 1u);
}

TEST_F(LocalizedImageTest, ShownBeforeTheServiceIsReadyItWaitsForIt) {
    world.localization().SetReady(false);
    Bind({"flags", "flag"});
    world.Step(0.02f);
    EXPECT_TRUE(shown.empty()) << "not yet";
    world.localization().SetReady(true);
    world.Step(0.02f);
    EXPECT_THAT(shown, ElementsAre(&en)) << "now";
}

}  // namespace
}  // namespace tf
