/*
 * Builds a bitmap font from the digit images of a loaded GPU bundle and registers it, so that text
 * fields can pick it by name.
 */
#include "game/ui/battle/gpu/GateEndFont.h"

#include <string>

#include "engine/loader/GpuBundleManager.h"
#include "platform/display/gpu/bundle/BitmapFont.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

std::shared_ptr<platform::gpu::BitmapFont> GateEndFont::registerFromBundle() {
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    if (!bundle) return nullptr;
    auto font = std::make_shared<platform::gpu::BitmapFont>(NAME, bundle->getTexture(BUNDLE), 120, 120);
    for (int d = 0; d <= 9; ++d) {
        std::string texture = "img_num_";
        texture += std::to_string(d);
        // Digit 7 becomes character code 55 and takes the texture "img_num_7".
        font->addChar(static_cast<uint32_t>('0' + d), bundle->getTexture(texture), 0, 0, -1);
    }
    platform::gpu::BitmapFont::registerFont(font);
    return font;
}

}  // namespace zentrove
