#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// content/sounds/music/<name>.json, one loopable recipe per music, become
// asset/media/<name>.mp3: files of asset groups, which the resource update
// may replace.
class MusicStage : public Stage {
public:
    static constexpr const char* SOURCE = "sounds/music";

    std::string name() const override { return "music"; }
    void run(Context& context) override;

    // The recipes below content/<source> as renewable asset/media/<name>.mp3 files.
    static void writeMedia(Context& context, const char* source, bool inFolders, bool loopable);
};

}  // namespace zentrove::artpack
