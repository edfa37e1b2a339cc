/*
 * Checks that a Material stores colors by property name and keywords as a set, and what a new one
 * contains. The literal names used here reach the same values as the class constants and the
 * overload without a name.
 */
#include "platform/material.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

TEST(MaterialTest, StartsWhiteWithBlackEmissionSwitchedOff) {
    Material material("CardBody");
    EXPECT_EQ(material.color(), Color::White());
    EXPECT_EQ(material.GetColor(Material::kEmissionColor), Color::Black());
    EXPECT_FALSE(material.IsKeywordEnabled(Material::kEmissionKeyword));
    // Reading an unknown name returns clear and doesn't add it, as the HasColor check after it
    // shows.
    EXPECT_EQ(material.GetColor("_Unset"), Color::Clear());
    EXPECT_FALSE(material.HasColor("_Unset"));
}

TEST(MaterialTest, ColoursAreReadBackByPropertyName) {
    Material material;
    material.SetColor("_EmissionColor", kGreen);
    // The overload without a name writes the property "_Color", read back below.
    material.SetColor(Color::Black());
    EXPECT_EQ(material.GetColor("_EmissionColor"), kGreen);
    EXPECT_EQ(material.GetColor("_Color"), Color::Black());
    material.SetColor("_EmissionColor", Color::Clear());
    EXPECT_EQ(material.GetColor("_EmissionColor"), Color::Clear()) << "overwritten, not added";
}

TEST(MaterialTest, KeywordsSwitchOnAndOffLikeASet) {
    Material material;
    material.EnableKeyword("_EMISSION");
    material.EnableKeyword("_EMISSION");
    EXPECT_TRUE(material.IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(material.keywords().size(), 1u);
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION")) << "one disable undoes any number of enables";
    // Disabling a keyword that is already off is allowed.
    material.DisableKeyword("_EMISSION");
    EXPECT_FALSE(material.IsKeywordEnabled("_EMISSION"));
}

}  // namespace
}  // namespace tf
