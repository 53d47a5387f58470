/*
 * Renders each voice of a recipe note by note and adds it to one shared buffer of doubles, which
 * is turned into 16-bit samples at the end. Phase, note position and noise state belong to one
 * voice, so voices start together at sample 0 and differ in nothing but what they add. Summing in
 * doubles lets loud voices overlap without integer overflow; the clamp comes last.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zentrove::artpack {

namespace {
// Expects a phase from 0 up to but not including 1. Noise ignores the phase and advances the
// caller's state instead, one step per sample.
double waveAt(Recipe::Waveform w, double phase, std::uint32_t& noise) {
    switch (w) {
        case Recipe::Waveform::Sine: return std::sin(2 * std::numbers::pi * phase);
        case Recipe::Waveform::Square: return phase < 0.5 ? 1.0 : -1.0;
        case Recipe::Waveform::Triangle: return phase < 0.5 ? 4 * phase - 1 : 3 - 4 * phase;
        case Recipe::Waveform::Saw: return 2 * phase - 1;
        case Recipe::Waveform::Noise:
            noise = noise * 1664525u + 1013904223u;
            // The top 24 bits give 0 to 16777215; dividing by 8388608 and taking 1 away maps them
            // to -1 up to just under 1.
            return static_cast<double>(noise >> 8) / static_cast<double>(1u << 23) - 1.0;
    }
    return 0;
}

// Linear rise over the attack and fall over the release, so notes start and
// end at silence and neither clicks nor a loop's seam can be heard. A note
// too short for both shares its length between them.
double envelopeAt(std::size_t i, std::size_t length, std::size_t attack, std::size_t release) {
    if (attack + release > length) {
        const double scale = static_cast<double>(length) / static_cast<double>(attack + release);
        attack = static_cast<std::size_t>(static_cast<double>(attack) * scale);
        // With 100 samples, attack 80 and release 120, the scale is 0.5: attack 40, release 60.
        // Taking the rest as release leaves no sample lost to rounding.
        release = length - attack;
    }
    double gain = 1;
    if (attack > 0 && i < attack) gain = static_cast<double>(i) / static_cast<double>(attack);
    if (release > 0 && i + release >= length) {
        gain = std::min(gain, static_cast<double>(length - 1 - i) / static_cast<double>(release));
    }
    return gain;
}
}  // namespace

std::vector<std::int16_t> Synth::render(const Recipe& recipe) {
    std::vector<double> mix(samplesOf(recipe.lengthMs()), 0.0);
    std::uint32_t seed = 0x2545F491u;
    for (const auto& voice : recipe.voices) {
        std::uint32_t noise = seed++;
        double phase = 0;
        std::size_t at = 0;
        const auto attack = samplesOf(voice.attackMs);
        const auto release = samplesOf(voice.releaseMs);
        for (const auto& note : voice.notes) {
            const auto length = samplesOf(note.ms);
            if (!note.rest) {
                const double gain = recipe.volume * voice.volume * note.volume;
                for (std::size_t i = 0; i < length; ++i) {
                    const double t = static_cast<double>(i) / static_cast<double>(length);
                    const double hz = note.fromHz + (note.toHz - note.fromHz) * t;
                    // Stays inside the buffer as long as lengthMs() covers the longest voice.
                    mix[at + i] += gain * envelopeAt(i, length, attack, release) * waveAt(voice.waveform, phase, noise);
                    // Adding up the phase keeps the wave unbroken while the pitch glides from
                    // fromHz to toHz.
                    phase += hz / SAMPLE_RATE;
                    phase -= std::floor(phase);
                }
            }
            at += length;
        }
    }
    std::vector<std::int16_t> pcm(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix[i], -1.0, 1.0) * 32767.0));
    }
    return pcm;
}

}  // namespace zentrove::artpack
