/*
 * Keeps one replaceable random source behind the static GameRandom calls. Both ranges forward to
 * whatever Installed() holds at that moment, while Seed and Install swap it through the same
 * reference.
 */
#include "game/core/GameRandom.h"

#include <random>
#include <utility>

namespace game {

namespace {

// A Mersenne twister seeded from the device's entropy until a test seeds it.
class SeededRandom : public RandomSource {
public:
    explicit SeededRandom(uint32_t seed) : engine_(seed) {}

    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) return minInclusive;
        // The distribution includes both of its ends, hence the minus one: Range(0, 3) yields 0, 1
        // or 2. The check above keeps the bounds in order.
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine_);
    }

    float Range(float minInclusive, float maxInclusive) override {
        // 24 random bits over 2^24 - 1 steps reach both ends exactly.
        const float t = static_cast<float>(engine_() >> 8) / 16777215.0f;
        return minInclusive + (maxInclusive - minInclusive) * t;
    }

private:
    std::mt19937 engine_;
};

std::shared_ptr<RandomSource>& Installed() {
    static std::shared_ptr<RandomSource> source = std::make_shared<SeededRandom>(std::random_device{}());
    return source;
}

}  // namespace

int GameRandom::Range(int minInclusive, int maxExclusive) { return Installed()->Range(minInclusive, maxExclusive); }

float GameRandom::Range(float minInclusive, float maxInclusive) { return Installed()->Range(minInclusive, maxInclusive); }

void GameRandom::Seed(uint32_t seed) { Installed() = std::make_shared<SeededRandom>(seed); }

std::shared_ptr<RandomSource> GameRandom::Install(std::shared_ptr<RandomSource> source) {
    // Copies the pointer before the replacement, so the previous source stays alive and the caller
    // can install it again.
    auto previous = Installed();
    Installed() = source ? std::move(source) : std::make_shared<SeededRandom>(std::random_device{}());
    return previous;
}

}  // namespace game
