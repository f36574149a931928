#pragma once
// Randomness. One engine generator behind Random::Range; Rng for generators
// of their own. Integer ranges include the lower and exclude the upper bound;
// float ranges include both.
#include <cstdint>
#include <glm/vec2.hpp>
#include <random>

namespace platform {

class Rng {
public:
    explicit Rng(uint64_t seed);
    // A generator seeded from the clock; under a seed setting, from the seed sequence instead,
    // so whole runs stay reproducible.
    static Rng FreshlySeeded();

    int Range(int minInclusive, int maxExclusive);  // returns min when max <= min
    float Range(float minInclusive, float maxInclusive);
    double NextDouble();  // [0, 1)
    float Value();        // [0, 1]
    glm::vec2 InsideUnitCircle();
    uint64_t NextU64();

private:
    std::mt19937_64 gen_;
};

// A small, fast generator (splitmix64: one 64-bit word of state) for effects, which take many
// draws and never need the quality of the game's generator.
class FastRng {
public:
    explicit FastRng(uint64_t seed) : state_(seed) {}
    uint64_t NextU64() {
        const uint64_t z = NextMixed();
        return z ^ (z >> 31);
    }
    // [0, 1], from the top 24 bits of NextU64 (every float step of the unit range). Its last
    // step, z ^ (z >> 31), changes only the low 33 bits, so those 24 are z's own: the step is
    // left out (effects take millions of draws).
    // (Converted through a signed 32-bit integer, which is exact below 2^24 and cheaper than
    // an unsigned 64-bit conversion.)
    float Value() { return static_cast<float>(static_cast<int32_t>(NextMixed() >> 40)) * (1.f / 16777215.f); }
    float Range(float minInclusive, float maxInclusive) {
        return minInclusive + (maxInclusive - minInclusive) * Value();
    }

    // Moves on as `draws` draws would, without making them.
    void Skip(uint64_t draws) { state_ += draws * kStep; }

private:
    static constexpr uint64_t kStep = 0x9E3779B97F4A7C15ull;
    uint64_t NextMixed() {
        uint64_t z = (state_ += kStep);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        return (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    }
    uint64_t state_;
};

class Random {
public:
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static glm::vec2 insideUnitCircle();
    // Seeds the engine generator and the sequence that freshly seeded generators draw from.
    static void SetSeed(uint64_t seed);
    static void ClearSeed();
    static bool HasSeed();
    static Rng& Engine();
    static uint64_t NextFreshSeed();
};

}  // namespace platform
