#include "platform/text_mesh.h"

#include <gtest/gtest.h>

#include "platform/world.h"

namespace tf {
namespace {

struct FitCase {
    const char* name;
    float fontSize;
    glm::vec2 boxSize;
    glm::vec2 unitExtent;  // the text's extent at size 1
    float expected;

    friend void PrintTo(const FitCase& c, std::ostream* out) { *out << c.name; }
};

class TextMeshFitTest : public ::testing::TestWithParam<FitCase> {
protected:
    World world;
    TextMesh& text = world.CreateObject("Word").AddComponent<TextMesh>();
};

TEST_P(TextMeshFitTest, ShrinksToTheBoxButNeverGrows) {
    const FitCase& c = GetParam();
    text.fontSize = c.fontSize;
    text.boxSize = c.boxSize;
    float fitted = text.FittedFontSize(c.unitExtent);
    EXPECT_FLOAT_EQ(fitted, c.expected);
    EXPECT_LE(fitted * c.unitExtent.x, c.boxSize.x + 1e-6f) << "overflows the width";
    EXPECT_LE(fitted * c.unitExtent.y, c.boxSize.y + 1e-6f) << "overflows the height";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextMeshFitTest,
    ::testing::Values(FitCase{"FitsAsIs", 0.1f, {1.0f, 0.5f}, {4.0f, 1.0f}, 0.1f},
                      FitCase{"LongWordShrinksToWidth", 0.1f, {0.8f, 0.5f}, {16.0f, 1.0f}, 0.05f},
                      FitCase{"TallTextShrinksToHeight", 0.1f, {1.0f, 0.15f}, {2.0f, 3.0f}, 0.05f},
                      FitCase{"TighterAxisWins", 0.2f, {0.6f, 0.3f}, {4.0f, 1.5f}, 0.15f},
                      FitCase{"EmptyTextKeepsItsSize", 0.1f, {1.0f, 0.5f}, {0.0f, 0.0f}, 0.1f},
                      FitCase{"BoxOfNothingShowsNothing", 0.1f, {0.0f, 0.5f}, {4.0f, 1.0f}, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
