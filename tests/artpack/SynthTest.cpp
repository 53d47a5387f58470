// The sound generator in process: pitch, timing, loudness and envelope of the
// samples a recipe gives.
#include <gtest/gtest.h>

#include <cmath>

#include "BuildError.h"
#include "Recipe.h"
#include "Synth.h"

namespace zentrove::artpack {
namespace {

using json = zentrove::Json;

// Goes through Recipe::parse(), so the tests exercise the JSON form together with the synthesis.
std::vector<std::int16_t> render(const json& recipe) { return Synth::render(Recipe::parse(recipe, "test.json")); }

// The extra keys are merged last and would replace waveform or notes if they named them.
json voice(const std::string& waveform, json notes, json extra = json::object()) {
    json v = {{"waveform", waveform}, {"notes", std::move(notes)}};
    v.update(extra);
    return v;
}

// Rising zero crossings in [from, to): one per period of a periodic wave.
int risingCrossings(const std::vector<std::int16_t>& pcm, std::size_t from, std::size_t to) {
    // Starts at 1 at the earliest because each step looks back one sample. A wave that begins at
    // zero has no negative sample before it, so its first rise isn't counted; the tolerances of 2
    // in the tests leave room for that.
    int n = 0;
    for (std::size_t i = std::max<std::size_t>(from, 1); i < to && i < pcm.size(); ++i) {
        if (pcm[i - 1] < 0 && pcm[i] >= 0) ++n;
    }
    return n;
}

// Samples are widened to int first, since the magnitude of -32768 doesn't fit in 16 bits. The
// default end is cut to the length of the samples.
int peak(const std::vector<std::int16_t>& pcm, std::size_t from = 0, std::size_t to = SIZE_MAX) {
    int p = 0;
    for (std::size_t i = from; i < to && i < pcm.size(); ++i) p = std::max(p, std::abs(static_cast<int>(pcm[i])));
    return p;
}

TEST(RecipeTest, NoteNamesGiveEqualTemperedHertz) {
    // Cb4 is the trap in this list: the flat leads below C4 to the pitch of B3, 246.94 Hz,
    // although its octave number is 4.
    const std::pair<const char*, double> names[] = {
        {"A4", 440.0},     {"A5", 880.0},     {"A0", 27.5},      {"C4", 261.6256},
        {"C#5", 554.3653}, {"Eb3", 155.5635}, {"B8", 7902.1328}, {"Cb4", 246.9417},
    };
    for (const auto& [name, hz] : names) EXPECT_NEAR(Recipe::noteHz(name), hz, 0.001) << name;
    // A bad name gives 0 rather than an exception. Octaves stop at 8, and the letter must be a
    // capital.
    for (const char* bad : {"", "A", "H4", "a4", "A9", "C##4", "A-1", "A44", "#4"}) {
        EXPECT_EQ(Recipe::noteHz(bad), 0) << bad;
    }
}

// At 44100 samples a second, 441 Hz makes a period of exactly 100 samples. Attack and release are
// 0 so that no envelope lowers the peak.
TEST(SynthTest, EachWaveformRepeatsAtItsPitch) {
    for (const char* w : {"sine", "square", "triangle", "saw"}) {
        const auto pcm =
            render({{"voices", {voice(w, {{{"pitch", 441}, {"ms", 1000}}}, {{"attack", 0}, {"release", 0}})}}});
        ASSERT_EQ(pcm.size(), 44100u) << w;
        EXPECT_NEAR(risingCrossings(pcm, 0, pcm.size()), 441, 2) << w;
        EXPECT_NEAR(peak(pcm), 32767, 1000) << w;  // the saw peaks one step below full
    }
}

TEST(SynthTest, NotesFollowEachOtherAndRestsAreSilent) {
    const auto pcm =
        render({{"voices",
                 {voice("sine", {{{"pitch", "A4"}, {"ms", 200}}, {{"rest", 100}}, {{"pitch", "A5"}, {"ms", 200}}},
                        {{"attack", 0}, {"release", 0}})}}});
    // The rest takes up time like a note: 200 + 100 + 200 ms.
    ASSERT_EQ(pcm.size(), Synth::samplesOf(500));
    const auto ms = [](int m) { return Synth::samplesOf(m); };
    // 440 Hz for 0.2 s is 88 periods; the second note, an octave higher, has 176 in the same time.
    EXPECT_NEAR(risingCrossings(pcm, 0, ms(200)), 88, 2);
    EXPECT_EQ(peak(pcm, ms(200), ms(300)), 0);
    EXPECT_NEAR(risingCrossings(pcm, ms(300), ms(500)), 176, 2);
}

TEST(SynthTest, GlideMovesThePitchAcrossTheNote) {
    const auto pcm = render(
        {{"voices", {voice("sine", {{{"pitch", 200}, {"to", 800}, {"ms", 1000}}}, {{"attack", 0}, {"release", 0}})}}});
    const auto tenth = pcm.size() / 10;
    // The mean pitch of the first tenth is 230 Hz, of the last 770 Hz.
    EXPECT_NEAR(risingCrossings(pcm, 0, tenth), 23, 2);
    // In the last tenth the pitch climbs from 740 to 800 Hz, so 0.1 s at a mean of 770 Hz gives 77
    // periods.
    EXPECT_NEAR(risingCrossings(pcm, pcm.size() - tenth, pcm.size()), 77, 2);
}

TEST(SynthTest, VolumesMultiplyAndMixedVoicesAreClipped) {
    const auto quiet = render({{"volume", 0.5},
                               {"voices",
                                {voice("square", {{{"pitch", 100}, {"ms", 100}, {"volume", 0.5}}},
                                       {{"volume", 0.5}, {"attack", 0}, {"release", 0}})}}});
    // Recipe, voice and note each halve the level: 0.5 * 0.5 * 0.5 is an eighth, about 4096.
    EXPECT_NEAR(peak(quiet), 32767 / 8, 2);

    const json loud = voice("square", {{{"pitch", 100}, {"ms", 100}}}, {{"attack", 0}, {"release", 0}});
    // Two equal square waves in step add up to twice full scale. Each sample must be held at 32767
    // or -32767; wrapping round in 16 bits would give small values or the wrong sign.
    const auto mixed = render({{"voices", {loud, loud}}});
    EXPECT_EQ(peak(mixed), 32767);
    for (auto s : mixed) ASSERT_EQ(std::abs(static_cast<int>(s)), 32767);
}

// In this 100 ms note the attack ends at 10 ms and the release begins at 80 ms, so 5 ms and 90 ms
// are the half-way points. The square wave keeps a constant magnitude, which leaves the envelope
// alone to shape the peaks.
TEST(SynthTest, EnvelopeStartsAndEndsAtSilence) {
    const auto pcm =
        render({{"voices", {voice("square", {{{"pitch", 300}, {"ms", 100}}}, {{"attack", 10}, {"release", 20}})}}});
    const auto ms = [](int m) { return Synth::samplesOf(m); };
    EXPECT_EQ(pcm.front(), 0);
    EXPECT_EQ(pcm.back(), 0);
    EXPECT_NEAR(std::abs(pcm[ms(5)]), 32767 / 2, 400);       // half way up the attack
    EXPECT_EQ(peak(pcm, ms(20), ms(70)), 32767);             // full between attack and release
    EXPECT_NEAR(peak(pcm, ms(90), ms(91)), 32767 / 2, 800);  // half way down the release
    // A note shorter than attack and release still rises and falls.
    const auto blip =
        render({{"voices", {voice("square", {{{"pitch", 300}, {"ms", 10}}}, {{"attack", 20}, {"release", 20}})}}});
    EXPECT_EQ(blip.front(), 0);
    EXPECT_EQ(blip.back(), 0);
    EXPECT_GT(peak(blip), 32767 / 3);
}

TEST(SynthTest, NoiseIsTheSameOnEveryRunAndDiffersBetweenVoices) {
    const json recipe = {{"voices", {voice("noise", {{{"ms", 50}}}, {{"attack", 0}, {"release", 0}})}}};
    const auto a = render(recipe);
    EXPECT_EQ(a, render(recipe));
    EXPECT_GT(peak(a), 30000);
    // 50 ms are 2205 samples; more than 200 rises in them means over 4000 a second.
    EXPECT_GT(risingCrossings(a, 0, a.size()), 200) << "noise, not a tone";
    // Two noise voices at half volume do not simply double one generator.
    const json half = voice("noise", {{{"ms", 50}}}, {{"attack", 0}, {"release", 0}, {"volume", 0.5}});
    // If both voices drew the same noise, two halves would add up to the samples of the single
    // full voice, and hardly any would differ by more than 100.
    const auto two = render({{"voices", {half, half}}});
    int differ = 0;
    for (std::size_t i = 0; i < two.size(); ++i) differ += std::abs(two[i] - a[i]) > 100;
    EXPECT_GT(differ, static_cast<int>(two.size() / 2));
}

TEST(RecipeTest, LengthIsTheLongestVoice) {
    // The first voice lasts 120 + 30 = 150 ms with its rest, the second 400 ms. They sound
    // together, so the longer one counts and not the sum.
    const auto r = Recipe::parse(
        {{"voices", {voice("sine", {{{"pitch", 440}, {"ms", 120}}, {{"rest", 30}}}), voice("noise", {{{"ms", 400}}})}}},
        "test.json");
    EXPECT_EQ(r.lengthMs(), 400);
    EXPECT_EQ(Synth::render(r).size(), Synth::samplesOf(400));
}

TEST(RecipeTest, FaultsNameTheFileAndThePlace) {
    try {
        Recipe::parse({{"voices", {voice("sine", {{{"pitch", 440}, {"ms", 0}}})}}}, "content/sounds/x.json");
        FAIL() << "a note of 0 ms was taken";
    } catch (const BuildError& e) {
        EXPECT_EQ(e.file(), "content/sounds/x.json");
        // The whole text is compared: file, then the place with indices from 0, then the rule that
        // was broken.
        EXPECT_STREQ(e.what(), "content/sounds/x.json: voices[0].notes[0]: \"ms\" must lie between 1 and 600000 ms");
    }
}

}  // namespace
}  // namespace zentrove::artpack
