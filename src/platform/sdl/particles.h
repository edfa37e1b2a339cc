#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace tf {

class ParticleEffect;

// One sparkle of an effect at a moment, in the effect's local frame.
struct Particle {
    glm::vec3 position{0.0f};
    float size = 0.0f;      // local units
    float alpha = 0.0f;     // 0..1, multiplies the effect's start colour
    float rotation = 0.0f;  // radians, in the screen plane
    int picture = 0;        // which of the sparkle pictures
};

// What decides an effect's particles; the same settings, time and seed give the same sparkles.
struct ParticleSettings {
    float duration = 1.0f;
    float startLifetime = 1.0f;
    bool loop = false;
    float startSize = 0.1f;
    float startSpeed = 1.0f;
    float emissionRate = 20.0f;
    int maxParticles = 100;

    static ParticleSettings Of(const ParticleEffect& effect);
};

// The particles alive `time` seconds after the effect started, replacing `out`'s contents.
void SimulateParticles(const ParticleSettings& settings, float time, std::uint64_t seed, int pictures,
                       std::vector<Particle>& out);

}  // namespace tf
