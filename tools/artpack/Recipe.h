#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove::artpack {

// A generated sound, as written in content/sounds/: one or more voices, each a
// waveform playing a sequence of notes and rests, mixed together.
//
//   {"volume": 0.8, "voices": [{"waveform": "square", "volume": 0.5,
//     "attack": 5, "release": 20,
//     "notes": [{"pitch": "C5", "ms": 120}, {"rest": 40},
//               {"pitch": 440, "to": "A5", "ms": 200, "volume": 0.7}]}]}
//
// "pitch" and "to" are hertz or note names ("A4" is 440 Hz, "C#5", "Eb3");
// "to" glides the pitch over the note. Times are whole milliseconds.
class Recipe {
public:
    enum class Waveform { Sine, Square, Triangle, Saw, Noise };

    struct Note {
        bool rest = false;
        double fromHz = 0;
        double toHz = 0;
        int ms = 0;
        double volume = 1;
    };

    struct Voice {
        Waveform waveform = Waveform::Sine;
        double volume = 1;
        int attackMs = 5;
        int releaseMs = 20;
        std::vector<Note> notes;
        int lengthMs() const;
    };

    double volume = 1;
    std::vector<Voice> voices;

    // The length of the longest voice.
    int lengthMs() const;

    // Reads a recipe; a fault names the file and the place in it.
    static Recipe parse(const Json& source, const std::filesystem::path& file);

    // Hertz of a note name such as "A4" or "C#5"; 0 when the text is none.
    static double noteHz(const std::string& name);
};

}  // namespace zentrove::artpack
