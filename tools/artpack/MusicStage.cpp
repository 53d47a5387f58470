#include "MusicStage.h"

#include "Context.h"
#include "SoundRecipe.h"

namespace zentrove::artpack {

void MusicStage::run(Context& context) {
    for (const auto& s : SoundRecipe::list(context.content() / SOURCE)) {
        const std::string resource = "media/" + s.name + ".mp3";
        context.write("asset/" + resource, SoundRecipe::mp3(s.file, true), s.file);
        context.markUpdatable(resource);
    }
}

}  // namespace zentrove::artpack
