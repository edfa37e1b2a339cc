#pragma once

#include <cstdint>
#include <ostream>

namespace tf {

struct GameScene;
class World;

struct SoakOptions {
    static constexpr float kFrame = 1.0f / 60.0f;

    int matches = 300;
    std::uint64_t seed = 0;
    float matchTimeLimit = 900.0f;  // game seconds; a match still going then counts as stuck
    int maxReported = 20;           // broken rules printed in full; the rest are only counted
};

// Plays `options.matches` matches with the monkey player in a world that has the game scene
// registered, checking the match invariants after every frame. Prints what it did and every
// broken rule; 0 when none broke, 1 otherwise, 2 when the content offers nothing to play.
int RunSoak(World& world, GameScene& scene, const SoakOptions& options, std::ostream& out, std::ostream& err);

}  // namespace tf
