#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// content/sounds/media/<folders>/<name>.json, one recipe per sound, become
// asset/media/<folders>/<name>.mp3: sounds the client loads one by one by
// folder and name (the battle chat's voices), which the resource update may
// replace.
class MediaSoundStage : public Stage {
public:
    static constexpr const char* SOURCE = "sounds/media";

    std::string name() const override { return "media sounds"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
