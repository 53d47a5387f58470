#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// content/sounds/effects/<name>.json, one recipe per sound effect, become the
// MP3 entries "<name>.mp3" of asset/media/allsound.zip. The client reads the
// archive from the application folder only, so it is not marked updatable.
class EffectArchiveStage : public Stage {
public:
    static constexpr const char* SOURCE = "sounds/effects";
    static constexpr const char* RESOURCE = "media/allsound.zip";

    std::string name() const override { return "effects"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
