#pragma once
#include <memory>

namespace zentrove::platform::gpu {
class BitmapFont;
}

namespace zentrove {

// The big digit font "gateEndFont" of the closing gate, made from the GPU
// bundle "battle_normal": the textures "img_num_0" ... "img_num_9" over the
// page "battle_normal", size and line height 120.
class GateEndFont {
public:
    static constexpr const char* NAME = "gateEndFont";
    static constexpr const char* BUNDLE = "battle_normal";

    // Builds the font and registers it under NAME; none while the bundle is not loaded.
    // The caller keeps it and unregisters it when it goes.
    static std::shared_ptr<platform::gpu::BitmapFont> registerFromBundle();
};

}  // namespace zentrove
