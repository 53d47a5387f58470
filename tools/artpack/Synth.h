#pragma once

#include <cstdint>
#include <vector>

#include "Recipe.h"

namespace zentrove::artpack {

// Renders a recipe as mono 16-bit PCM. Pure arithmetic, no randomness from
// outside (noise comes from a fixed-seed generator), so one recipe always
// gives the same samples.
class Synth {
public:
    static constexpr int SAMPLE_RATE = 44100;

    static std::vector<std::int16_t> render(const Recipe& recipe);

    // Samples in a span of whole milliseconds at SAMPLE_RATE.
    static std::size_t samplesOf(int ms) { return static_cast<std::size_t>(ms) * SAMPLE_RATE / 1000; }
};

}  // namespace zentrove::artpack
