/*
 * Builds a small menu scene for each row of a table and checks the label text before and after the
 * first frame. The scores go into a fake preference store, which the world takes over before the
 * scene is loaded, so they are already there when the component starts. The label pointer is set
 * inside the scene builder and is valid only after LoadScene has run it.
 */
#include "progression/main_menu_high_score.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "data/preference_keys.h"
#include "platform/ui/text.h"
#include "platform/world.h"
#include "progression/score_manager.h"
#include "support/fake_preference_store.h"

namespace tf {
namespace {

struct ScoreCase {
    const char* name;
    std::optional<int> firstPack;  // the stored score of pack 0
    std::optional<int> secondPack;
    const char* shown;
};
void PrintTo(const ScoreCase& c, std::ostream* out) { *out << c.name; }

class MainMenuHighScoreTest : public testing::TestWithParam<ScoreCase> {};

// The main menu as authored: the score keeper (hidden, as it may be) and the label.
TEST_P(MainMenuHighScoreTest, ShowsTheFirstPacksScoreOnceItStarts) {
    const ScoreCase& c = GetParam();
    auto store = std::make_unique<FakePreferenceStore>();
    if (c.firstPack) store->SetInt(prefs::PersonalHighScoreKey(0), *c.firstPack);
    if (c.secondPack) store->SetInt(prefs::PersonalHighScoreKey(1), *c.secondPack);
    World world;
    world.SetPreferenceStore(std::move(store));
    Text* label = nullptr;
    world.RegisterScene("Menu", [&label](World& w) {
        GameObject& keeper = w.CreateObject("ScoreManager");
        keeper.AddComponent<ScoreManager>();
        // The score must reach the label even though its keeper is never active.
        keeper.SetActive(false);
        GameObject& object = w.CreateObject("HighScore");
        label = &object.AddComponent<Text>();
        label->text = "---";
        object.AddComponent<MainMenuHighScore>().scoreText = label;
    });
    world.LoadScene("Menu");
    // The placeholder still stands after loading, so the score is written during the first step
    // and not by LoadScene.
    EXPECT_EQ(label->text, "---");
    world.Step(1.0f / 60.0f);
    EXPECT_EQ(label->text, c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Scores, MainMenuHighScoreTest,
    testing::Values(ScoreCase{"FreshInstall", std::nullopt, std::nullopt, "0"},
                    ScoreCase{"Stored", 450, std::nullopt, "450"},
                    ScoreCase{"OnlyAnotherPackScored", std::nullopt, 900, "0"},
                    ScoreCase{"FirstPackOfSeveral", 120, 900, "120"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tf
