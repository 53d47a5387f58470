#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "Files.h"

namespace zentrove::artpack {

// The recipe files of one sound folder and the MP3 each one makes.
class SoundRecipe {
public:
    struct Source {
        std::string name;  // the sound's name: the file name without ".json" (with its folders when allowed)
        std::filesystem::path file;
    };

    // The recipes directly in `folder`, by name; anything else there is a
    // content fault. With `inFolders` recipes may lie in folders below it and
    // each name keeps its folders ("voice/hello"), every part checked alike.
    static std::vector<Source> list(const std::filesystem::path& folder, bool inFolders = false);

    // Renders and encodes one recipe. A loopable sound must have voices of
    // one length, or the loop would cut a voice short or leave a gap.
    static Bytes mp3(const std::filesystem::path& file, bool loopable);
};

}  // namespace zentrove::artpack
