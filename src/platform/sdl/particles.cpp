#include "platform/sdl/particles.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/particle_effect.h"

namespace tf {
namespace {

constexpr float kDrag = 3.0f;      // per second: sparkles burst out and slow down
constexpr float kGravity = 0.15f;  // fraction of the start speed they sink by per second

// A small stateless mixer, so the n-th particle's draws never depend on the others.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

struct Draws {
    std::uint64_t state;
    float Next() {
        state = Mix(state);
        return static_cast<float>(state >> 40) / static_cast<float>(1ull << 24);
    }
};

Particle Spawn(const ParticleSettings& s, std::uint64_t seed, std::int64_t index, float age, int pictures) {
    Draws draws{seed ^ Mix(static_cast<std::uint64_t>(index))};
    // Mostly outward and upward, so a burst reads from a camera above the board.
    const float azimuth = draws.Next() * glm::two_pi<float>();
    const float elevation = 0.2f + draws.Next() * 1.2f;
    const glm::vec3 direction(std::cos(azimuth) * std::cos(elevation), std::sin(elevation),
                              std::sin(azimuth) * std::cos(elevation));
    const float speed = s.startSpeed * (0.4f + 0.6f * draws.Next());
    const float travelled = (1.0f - std::exp(-kDrag * age)) / kDrag;
    Particle p;
    p.position = direction * speed * travelled - glm::vec3(0.0f, kGravity * s.startSpeed * age * age, 0.0f);
    const float life = std::max(s.startLifetime, 1e-3f);
    const float t = age / life;
    p.size = s.startSize * (0.6f + 0.6f * draws.Next()) * (1.0f - 0.5f * t);
    p.alpha = std::clamp((1.0f - t) / 0.4f, 0.0f, 1.0f) * std::clamp(age / 0.05f, 0.0f, 1.0f);
    p.rotation = draws.Next() * glm::two_pi<float>() + age * (draws.Next() - 0.5f) * 4.0f;
    p.picture = pictures > 0 ? static_cast<int>(draws.Next() * pictures) % pictures : 0;
    return p;
}

}  // namespace

ParticleSettings ParticleSettings::Of(const ParticleEffect& effect) {
    return {effect.duration,  effect.startLifetime, effect.loop,          effect.startSize,
            effect.startSpeed, effect.emissionRate, effect.maxParticles};
}

void SimulateParticles(const ParticleSettings& s, float time, std::uint64_t seed, int pictures,
                       std::vector<Particle>& out) {
    out.clear();
    if (s.emissionRate <= 0.0f || s.maxParticles <= 0 || time < 0.0f) return;
    const float emitEnd = s.loop ? time : std::min(time, s.duration);
    const auto last = static_cast<std::int64_t>(std::floor(emitEnd * s.emissionRate));
    const auto first = std::max<std::int64_t>(0, static_cast<std::int64_t>(std::ceil((time - s.startLifetime) * s.emissionRate)));
    // The newest particles win when more would be alive than the effect allows.
    const std::int64_t from = std::max(first, last - s.maxParticles + 1);
    for (std::int64_t i = from; i <= last; ++i) {
        const float age = time - static_cast<float>(i) / s.emissionRate;
        if (age < 0.0f || age >= s.startLifetime) continue;
        out.push_back(Spawn(s, seed, i, age, pictures));
    }
}

}  // namespace tf
