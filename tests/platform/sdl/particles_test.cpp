/*
 * Checks that a particle effect's state is computed from its settings, a time and a seed, with no
 * stepping from frame to frame. The tests share one short burst and ask for its particles at
 * chosen moments.
 */
#include "platform/sdl/particles.h"

#include <gtest/gtest.h>

namespace tf {
namespace {

ParticleSettings Burst() {
    ParticleSettings s;
    // Births stop at 0.2 s and a particle lives 0.5 s, so the last one dies at about 0.7 s.
    s.duration = 0.2f;
    s.startLifetime = 0.5f;
    s.emissionRate = 50.0f;
    s.startSpeed = 0.1f;
    s.startSize = 0.01f;
    s.maxParticles = 100;
    return s;
}

TEST(ParticlesTest, TheSameSeedAndTimeGiveTheSameSparkles) {
    std::vector<Particle> a, b, other;
    SimulateParticles(Burst(), 0.15f, 7, 2, a);
    SimulateParticles(Burst(), 0.15f, 7, 2, b);
    SimulateParticles(Burst(), 0.15f, 8, 2, other);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a.front().position, other.front().position);
}

TEST(ParticlesTest, EmitsForTheDurationAndIsGoneAfterTheLifetime) {
    std::vector<Particle> out;
    SimulateParticles(Burst(), 0.1f, 1, 2, out);
    EXPECT_EQ(out.size(), 6u);  // born at 0, 0.02, ... 0.1 s
    // The same vector is passed again, so the call must replace its contents, not append to them.
    SimulateParticles(Burst(), 0.6f, 1, 2, out);
    EXPECT_FALSE(out.empty()) << "the last ones, born at 0.2 s, still live";
    SimulateParticles(Burst(), 0.71f, 1, 2, out);
    EXPECT_TRUE(out.empty());
}

TEST(ParticlesTest, NeverMoreThanTheEffectAllows) {
    ParticleSettings s = Burst();
    s.loop = true;
    // Looping at 50 births a second with 0.5 s lives would keep about 25 alive, so the limit of 5
    // is what decides.
    s.maxParticles = 5;
    std::vector<Particle> out;
    SimulateParticles(s, 3.0f, 1, 2, out);
    EXPECT_EQ(out.size(), 5u);
    for (const Particle& p : out) {
        EXPECT_GE(p.alpha, 0.0f);
        EXPECT_LE(p.alpha, 1.0f);
        EXPECT_GE(p.picture, 0);
        EXPECT_LT(p.picture, 2);
    }
}

}  // namespace
}  // namespace tf
