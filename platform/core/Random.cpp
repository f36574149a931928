/*
 * Holds one shared engine generator for the static Random calls and implements Rng, which wraps a
 * 64-bit Mersenne Twister. Random forwards each draw to the engine, so every caller advances the
 * same sequence, without a lock. Separate generators take their seeds from NextFreshSeed, which
 * follows a seeded sequence after SetSeed and the clock otherwise.
 */
#include "platform/core/Random.h"

#include <chrono>
#include <cmath>
#include <optional>

namespace platform {
namespace {

struct RandomState {
    std::optional<uint64_t> seed;
    Rng engine{static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    Rng freshSeeds{0};
    uint64_t clockCounter = 0;
};

RandomState& State() {
    static RandomState s;
    return s;
}

}  // namespace

Rng::Rng(uint64_t seed) : gen_(seed) {}

Rng Rng::FreshlySeeded() { return Rng(Random::NextFreshSeed()); }

uint64_t Rng::NextU64() { return gen_(); }

int Rng::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(0, 3) gives 0, 1 or 2.
    std::uniform_int_distribution<int64_t> d(minInclusive, static_cast<int64_t>(maxExclusive) - 1);
    return static_cast<int>(d(gen_));
}

float Rng::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive <= minInclusive) return minInclusive;
    // Draw in [0, 1] inclusive so both bounds are reachable.
    double t = static_cast<double>(gen_() >> 11) / static_cast<double>((uint64_t{1} << 53) - 1);
    return static_cast<float>(minInclusive + (maxInclusive - minInclusive) * t);
}

// Divides by 2^53, one more than the largest 53-bit draw, so 1 is never reached.
double Rng::NextDouble() { return static_cast<double>(gen_() >> 11) / static_cast<double>(uint64_t{1} << 53); }

float Rng::Value() { return Range(0.f, 1.f); }

glm::vec2 Rng::InsideUnitCircle() {
    double angle = NextDouble() * 2.0 * M_PI;
    // The square root spreads points evenly over the area: r falls below 0.5 a quarter of the
    // time, matching the inner circle's share.
    double r = std::sqrt(NextDouble());
    return {static_cast<float>(r * std::cos(angle)), static_cast<float>(r * std::sin(angle))};
}

int Random::Range(int a, int b) { return State().engine.Range(a, b); }
float Random::Range(float a, float b) { return State().engine.Range(a, b); }
float Random::value() { return State().engine.Value(); }
glm::vec2 Random::insideUnitCircle() { return State().engine.InsideUnitCircle(); }
Rng& Random::Engine() { return State().engine; }

void Random::SetSeed(uint64_t seed) {
    RandomState& s = State();
    s.seed = seed;
    s.engine = Rng(seed);
    // The altered seed keeps this sequence from repeating the engine's own draws.
    s.freshSeeds = Rng(seed ^ 0x9E3779B97F4A7C15ull);
}

// The engine carries on from where it is; only fresh seeds go back to the clock.
void Random::ClearSeed() { State().seed.reset(); }
bool Random::HasSeed() { return State().seed.has_value(); }

uint64_t Random::NextFreshSeed() {
    RandomState& s = State();
    if (s.seed) return s.freshSeeds.NextU64();
    auto now = static_cast<uint64_t>(std::chrono::high_resolution_clock::now().time_since_epoch().count());
    // The multiplier is odd, so different counts give different products and two calls within one
    // clock tick still get different seeds.
    return now ^ (++s.clockCounter * 0x9E3779B97F4A7C15ull);
}

}  // namespace platform
