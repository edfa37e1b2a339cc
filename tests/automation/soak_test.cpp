// A short soak in the normal suite: the careless player over the four match types, with the
// match rules checked after every frame (tools/soak runs the long one).
#include "automation/soak.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/world.h"
#include "scenes/game_scene.h"
#include "support/match_scene.h"
#include "support/quiet_log.h"

namespace tf {
namespace {

using ::testing::ContainsRegex;
using ::testing::HasSubstr;

struct SoakRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

SoakRun Soak(int matches, std::uint64_t seed) {
    const test::QuietLog quiet;
    const Content& content = test::MatchScene::FixtureContent();
    World world(seed);
    world.localization() = content.localization;
    GameScene scene;
    RegisterGameScene(world, GameSceneSetupFrom(content), scene);
    SoakOptions options;
    options.matches = matches;
    options.seed = seed;
    std::ostringstream out, err;
    SoakRun run;
    run.exitCode = RunSoak(world, scene, options, out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

TEST(Soak, AHundredMatchesBreakNoRule) {
    const SoakRun run = Soak(100, 11);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_THAT(run.out, HasSubstr("soak: 100 matches ended"));
    // Every match type, every way out of a match and every button of the results was exercised.
    EXPECT_THAT(run.out, ContainsRegex("short [1-9][0-9]*, custom [1-9][0-9]*, story [1-9][0-9]*, versus [1-9]"));
    EXPECT_THAT(run.out, ContainsRegex("soak: [1-9][0-9]* won, [1-9][0-9]* quit by the monkey, [1-9][0-9]* ended"));
    EXPECT_THAT(run.out, ContainsRegex("[1-9][0-9]* replays, [1-9][0-9]* next levels"));
    EXPECT_THAT(run.out, ContainsRegex("[1-9][0-9]* on leaving cards"));
    EXPECT_THAT(run.out, HasSubstr("soak: 0 broken rules"));
}

// A failure found by a long soak must be reproducible from its seed.
TEST(Soak, TheSameSeedPlaysTheSameRun) {
    EXPECT_EQ(Soak(12, 5).out, Soak(12, 5).out);
}

}  // namespace
}  // namespace tf
