/*
 * Turns the JSON of a sound recipe into a checked Recipe value. The parser walks the voices and
 * their notes, and hands each field to a small reader that checks type and range, fills in
 * defaults and throws a BuildError with the file and the place of the fault. Code that receives a
 * parsed Recipe can therefore rely on volumes from 0 to 1, at least one voice, at least one note
 * per voice and bounded lengths.
 */
#include "Recipe.h"

#include <algorithm>
#include <cmath>

#include "BuildError.h"

namespace zentrove::artpack {

namespace {
using json = zentrove::Json;

// Long enough for any loop the game plays; a typo of a few zeros stops here
// instead of filling the disk.
constexpr int MAX_MS = 10 * 60 * 1000;

// Holds the file name so that each check needs to pass only the place inside the file, such as
// "voices[0].notes[2]".
class Reader {
public:
    explicit Reader(const std::filesystem::path& file) : _file(file) {}

    [[noreturn]] void fail(const std::string& where, const std::string& what) const {
        throw BuildError(_file, where + ": " + what);
    }

    // The fallback is returned as it is, without a range check; only a value found in the file is
    // tested against low and high.
    double number(const json& object, const char* key, double fallback, double low, double high,
                  const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) return fallback;
        if (!it->is_number()) fail(where, std::string("\"") + key + "\" must be a number");
        const double v = it->get<double>();
        // Written as a negated "inside" test so that a NaN, which fails both comparisons, is
        // refused too.
        if (!(v >= low && v <= high)) {
            fail(where, std::string("\"") + key + "\" must lie between " + trim(low) + " and " + trim(high));
        }
        return v;
    }

    // A negative fallback marks the key as required: "ms" and "rest" pass -1, while "attack" and
    // "release" pass real defaults. A number such as 120.0 is refused, since JSON reads it as
    // floating point.
    int millis(const json& object, const char* key, int fallback, int low, const std::string& where) const {
        auto it = object.find(key);
        if (it == object.end()) {
            if (fallback < 0) fail(where, std::string("\"") + key + "\" is missing");
            return fallback;
        }
        if (!it->is_number_integer()) fail(where, std::string("\"") + key + "\" must be whole milliseconds");
        const auto v = it->get<long long>();
        if (v < low || v > MAX_MS) {
            fail(where, std::string("\"") + key + "\" must lie between " + std::to_string(low) + " and " +
                            std::to_string(MAX_MS) + " ms");
        }
        return static_cast<int>(v);
    }

    // Wrong types, hertz out of range and unreadable note names all fall through to the one
    // message at the end; noteHz reports a bad name as 0, hence the test for more than 0.
    double pitch(const json& value, const char* key, const std::string& where) const {
        if (value.is_number()) {
            const double hz = value.get<double>();
            if (hz >= 20 && hz <= 20000) return hz;
        } else if (value.is_string()) {
            const double hz = Recipe::noteHz(value.get<std::string>());
            if (hz > 0) return hz;
        }
        fail(where, std::string("\"") + key + "\" must be hertz (20 to 20000) or a note name such as \"A4\"");
    }

private:
    // std::to_string gives six decimals, so 0.500000 becomes "0.5" and 1.000000 becomes "1." and
    // then "1" once the bare point is dropped.
    static std::string trim(double v) {
        std::string s = std::to_string(v);
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
        return s;
    }

    std::filesystem::path _file;
};

Recipe::Waveform waveformOf(const json& voice, const Reader& r, const std::string& where) {
    auto it = voice.find("waveform");
    if (it == voice.end() || !it->is_string()) r.fail(where, "\"waveform\" is missing");
    const auto name = it->get<std::string>();
    if (name == "sine") return Recipe::Waveform::Sine;
    if (name == "square") return Recipe::Waveform::Square;
    if (name == "triangle") return Recipe::Waveform::Triangle;
    if (name == "saw") return Recipe::Waveform::Saw;
    if (name == "noise") return Recipe::Waveform::Noise;
    r.fail(where, "unknown waveform \"" + name + "\" (sine, square, triangle, saw or noise)");
}
}  // namespace

// The sum fits an int for parsed recipes because parse refuses a voice whose notes add up to more
// than MAX_MS.
int Recipe::Voice::lengthMs() const {
    int total = 0;
    for (const auto& n : notes) total += n.ms;
    return total;
}

int Recipe::lengthMs() const {
    int longest = 0;
    for (const auto& v : voices) longest = std::max(longest, v.lengthMs());
    return longest;
}

// Accepts a capital letter A to G, an optional "#" or "b", and one octave digit from 0 to 8. For
// "A4" the semitone is 9, so midi is 12 * 5 + 9 = 69 and the result is 440 Hz; "C5" gives 72 and
// about 523.25 Hz.
double Recipe::noteHz(const std::string& name) {
    // Semitones above C, because octave numbers step up at C and not at A.
    static constexpr int semitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = semitones[name[0] - 'A'];
    std::size_t i = 1;
    // May leave the range 0 to 11, which the sum below absorbs: "Cb4" gives 60 - 1 = 59, the same
    // as "B3".
    if (name[i] == '#') ++semitone, ++i;
    else if (name[i] == 'b') --semitone, ++i;
    // The length is compared first, so for "A#" the test stops before name[2] is looked at. It
    // also refuses trailing text, as in "A44".
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') return 0;
    const int midi = 12 * (name[i] - '0' + 1) + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Recipe Recipe::parse(const json& source, const std::filesystem::path& file) {
    Reader r(file);
    if (!source.is_object()) r.fail("recipe", "must be an object");
    Recipe recipe;
    recipe.volume = r.number(source, "volume", 1, 0, 1, "recipe");
    auto voices = source.find("voices");
    if (voices == source.end() || !voices->is_array() || voices->empty()) {
        r.fail("recipe", "\"voices\" must be a list of at least one voice");
    }
    for (std::size_t v = 0; v < voices->size(); ++v) {
        const auto& in = (*voices)[v];
        const std::string where = "voices[" + std::to_string(v) + "]";
        if (!in.is_object()) r.fail(where, "must be an object");
        Voice voice;
        voice.waveform = waveformOf(in, r, where);
        voice.volume = r.number(in, "volume", 1, 0, 1, where);
        voice.attackMs = r.millis(in, "attack", 5, 0, where);
        voice.releaseMs = r.millis(in, "release", 20, 0, where);
        auto notes = in.find("notes");
        if (notes == in.end() || !notes->is_array() || notes->empty()) {
            r.fail(where, "\"notes\" must be a list of at least one note");
        }
        // Checked after each note, so a long list stops at the first note that crosses the limit.
        long long total = 0;
        for (std::size_t n = 0; n < notes->size(); ++n) {
            const auto& note = (*notes)[n];
            const std::string at = where + ".notes[" + std::to_string(n) + "]";
            if (!note.is_object()) r.fail(at, "must be an object");
            Note out;
            // The value of "rest" is itself the length. Other keys of such a note are not read,
            // and its pitches stay 0.
            if (note.contains("rest")) {
                out.rest = true;
                out.ms = r.millis(note, "rest", -1, 1, at);
            } else {
                out.ms = r.millis(note, "ms", -1, 1, at);
                out.volume = r.number(note, "volume", 1, 0, 1, at);
                auto pitch = note.find("pitch");
                if (pitch != note.end()) {
                    out.fromHz = r.pitch(*pitch, "pitch", at);
                } else if (voice.waveform != Waveform::Noise) {
                    // Only noise may go without a pitch; its fromHz then stays 0.
                    r.fail(at, "\"pitch\" is missing (a silence is {\"rest\": ms})");
                }
                auto to = note.find("to");
                // Without "to" both ends are equal, which makes a steady pitch the plain case of a
                // glide.
                out.toHz = to != note.end() ? r.pitch(*to, "to", at) : out.fromHz;
            }
            total += out.ms;
            if (total > MAX_MS) r.fail(where, "lasts longer than " + std::to_string(MAX_MS) + " ms");
            voice.notes.push_back(out);
        }
        recipe.voices.push_back(std::move(voice));
    }
    return recipe;
}

}  // namespace zentrove::artpack
