#include "MediaSoundStage.h"

#include "Context.h"
#include "SoundRecipe.h"

namespace zentrove::artpack {

void MediaSoundStage::run(Context& context) {
    for (const auto& s : SoundRecipe::list(context.content() / SOURCE, true)) {
        const std::string resource = "media/" + s.name + ".mp3";
        context.write("asset/" + resource, SoundRecipe::mp3(s.file, false), s.file);
        context.markUpdatable(resource);
    }
}

}  // namespace zentrove::artpack
