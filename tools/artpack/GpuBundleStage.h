#pragma once

#include "Stage.h"

namespace zentrove::artpack {

// GPU bundles: each folder bundles/gpu/<name>/ of the content holds a
// bundle.json (the symbols, fonts, pictures and sounds of the bundle), the
// PNG pictures, ".pex" particle settings and sound files it names. The pictures are packed into atlas
// pages ("<name>", then "<name>_2", ...), and the bundle becomes the folder
// asset/media/gpubundle/png/<name>/ of the client's GPU bundle format: the
// zlib-compressed layout, the pages with their atlas descriptions, the
// particle settings and the sounds.
class GpuBundleStage : public Stage {
public:
    static constexpr const char* SOURCE = "bundles/gpu";
    static constexpr const char* TARGET = "asset/media/gpubundle/png";
    static constexpr const char* TARGETS[] = {TARGET, "asset/media/gpubundle/Android"};
    std::string name() const override { return "gpu bundles"; }
    void run(Context& context) override;
};

}  // namespace zentrove::artpack
