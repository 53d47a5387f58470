#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// content/textures/<name>/ holds one texture source, renewable by the update:
//   picture.png | picture.json  -> asset/media/<name>.png
//   frames/<frame>.png|.json    -> asset/media/<name>.png + <name>.xml (an atlas)
//   gtx.png | gtx.json          -> asset/media/gtx{Android,iOs,Windows}/<name>.gtx
// A .json source is a generated picture: {"width", "height", "colour", "art"},
// and in frames/ also "count" (frames <stem>_01 ... of one animation, which
// the picture's kind may move from frame to frame).
class TextureStage : public Stage {
public:
    static constexpr const char* SOURCE = "textures";
    static constexpr int MAX_SIDE = 2048;

    std::string name() const override { return "textures"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
