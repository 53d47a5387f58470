/*
 * Turns the sound recipes into MP3s and packs them into one archive, which is assembled by way of
 * a scratch file and then written through the context.
 */
#include "EffectArchiveStage.h"

#include "BuildError.h"
#include "Context.h"
#include "SoundRecipe.h"
#include "ZipWriter.h"

namespace zentrove::artpack {

void EffectArchiveStage::run(Context& context) {
    const auto folder = context.content() / SOURCE;
    const auto sources = SoundRecipe::list(folder);
    // Stops the pack rather than deliver an archive without entries.
    if (sources.empty()) throw BuildError(folder, "holds no sound recipe");
    ZipWriter zip;
    // MP3 is compressed already; deflating it again gains nothing.
    for (const auto& s : sources) zip.add(s.name + ".mp3", SoundRecipe::mp3(s.file, false), ZipWriter::Method::Store);
    context.write(std::string("asset/") + RESOURCE, zip.finish(context.scratchFile("allsound.zip")), folder);
}

}  // namespace zentrove::artpack
