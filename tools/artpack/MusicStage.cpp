#include "MusicStage.h"

#include "Context.h"
#include "SoundRecipe.h"

namespace zentrove::artpack {

void MusicStage::run(Context& context) { writeMedia(context, SOURCE, false, true); }

void MusicStage::writeMedia(Context& context, const char* source, bool inFolders, bool loopable) {
    for (const auto& s : SoundRecipe::list(context.content() / source, inFolders)) {
        const std::string resource = "media/" + s.name + ".mp3";
        context.write("asset/" + resource, SoundRecipe::mp3(s.file, loopable), s.file);
        context.markUpdatable(resource);
    }
}

}  // namespace zentrove::artpack
