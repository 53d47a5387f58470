/*
 * Finds the sound recipes of a folder and turns one into MP3 bytes. Listing checks names and
 * places only; the contents are parsed when the MP3 is asked for, so a faulty recipe shows up
 * there. The parsed recipe goes through the synthesizer and the encoder, with the result kept in
 * the pack cache.
 */
#include "SoundRecipe.h"

#include "BuildError.h"
#include "Mp3Encoder.h"
#include "PackCache.h"
#include "Recipe.h"
#include "Synth.h"
#include "TableArchiveStage.h"

namespace zentrove::artpack {

namespace {
constexpr std::string_view EXTENSION = ".json";
}

std::vector<SoundRecipe::Source> SoundRecipe::list(const std::filesystem::path& folder, bool inFolders) {
    std::vector<Source> out;
    for (const auto& file : Files::list(folder)) {
        const auto path = folder / file;
        const auto slash = file.rfind('/');
        if (slash != std::string::npos && !inFolders)
            throw BuildError(path, "sound recipes lie directly in " + folder.string());
        // Checks each folder name in turn. For "ui/menu/click.json" the last slash is at 7: the
        // loop takes "ui", then "menu", and ends with from = 8, leaving "click" to the base-name
        // check below.
        for (size_t from = 0; slash != std::string::npos && from <= slash;) {
            const auto to = file.find('/', from);
            if (!TableArchiveStage::isTableName(file.substr(from, to - from)))
                throw BuildError(path, "sound folders use only letters, digits, \"_\", \"-\" and blanks");
            from = to + 1;
        }
        // The first test also refuses a file called just ".json", which would leave an empty name.
        if (file.size() <= EXTENSION.size() ||
            file.compare(file.size() - EXTENSION.size(), EXTENSION.size(), EXTENSION) != 0) {
            throw BuildError(path, "is no sound recipe (recipes are .json files)");
        }
        // Keeps the folders, as in "ui/menu/click"; only base drops them.
        const auto name = file.substr(0, file.size() - EXTENSION.size());
        const auto base = slash == std::string::npos ? name : name.substr(slash + 1);
        // Sounds are found by the same base-name rule as tables.
        if (!TableArchiveStage::isTableName(base)) {
            throw BuildError(path, "sound names use only letters, digits, \"_\", \"-\" and blanks");
        }
        out.push_back({name, path});
    }
    return out;
}

Bytes SoundRecipe::mp3(const std::filesystem::path& file, bool loopable) {
    const auto recipe = Recipe::parse(Files::readJson(file), file);
    // Rests count towards the length, so a 400 ms voice beside a 500 ms one passes once it ends
    // with {"rest": 100}.
    if (loopable) {
        for (std::size_t i = 0; i < recipe.voices.size(); ++i) {
            if (recipe.voices[i].lengthMs() != recipe.lengthMs()) {
                throw BuildError(file, "voices[" + std::to_string(i) + "] lasts " +
                                           std::to_string(recipe.voices[i].lengthMs()) + " ms, the longest " +
                                           std::to_string(recipe.lengthMs()) +
                                           " ms: a loop needs voices of one length");
            }
        }
    }
    // Rendering and encoding are the slow part: kept by the recipe's own bytes.
    Bytes source = Files::read(file);
    // The flag becomes part of the cache input, so the looped and the plain use of one recipe are
    // kept apart.
    source.push_back(loopable ? 1 : 0);
    return PackCache::encoded("mp3", source,
                              [&] { return Mp3Encoder::encode(Synth::render(recipe), Synth::SAMPLE_RATE, file); });
}

}  // namespace zentrove::artpack
