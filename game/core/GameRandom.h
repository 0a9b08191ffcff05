// GameRandom: the one shared random source of the game. Every random pick (award tables, name
// bank, shuffles, generator settings) draws from it, so a test seeds it or installs a scripted
// source and gets the same picks every run.
//   int range [min, max): excludes max; gives min when max <= min.
//   float range [min, max]: includes both ends.
#pragma once

#include <cstdint>
#include <memory>

namespace game {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

class GameRandom {
public:
    GameRandom() = delete;

    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }

    // Restarts the built-in generator from the seed (and makes it the installed source).
    static void Seed(uint32_t seed);
    // Installs a source; null reinstalls the built-in generator. Returns the previous source.
    static std::shared_ptr<RandomSource> Install(std::shared_ptr<RandomSource> source);
};

// Installs a source for the lifetime of the guard (tests).
class ScopedRandomSource {
public:
    explicit ScopedRandomSource(std::shared_ptr<RandomSource> source) : previous_(GameRandom::Install(std::move(source))) {}
    ~ScopedRandomSource() { GameRandom::Install(previous_); }
    ScopedRandomSource(const ScopedRandomSource&) = delete;
    ScopedRandomSource& operator=(const ScopedRandomSource&) = delete;

private:
    std::shared_ptr<RandomSource> previous_;
};

}  // namespace game
