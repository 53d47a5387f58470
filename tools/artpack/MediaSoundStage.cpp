#include "MediaSoundStage.h"

#include "MusicStage.h"

namespace zentrove::artpack {

void MediaSoundStage::run(Context& context) { MusicStage::writeMedia(context, SOURCE, true, false); }

}  // namespace zentrove::artpack
