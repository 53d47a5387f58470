/*
 * Makes bitmaps of the configured stage size, and wraps a fully transparent one in a named sprite
 * to catch taps.
 */
#include "game/ui/cardShow/CardShowArt.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

namespace zentrove {

std::shared_ptr<platform::display::Bitmap> CardShowArt::stagePicture(uint32_t argb) {
    const auto& cfg = CApplicationConfig::o();
    // The true asks for an alpha channel; without it the catcher's 0x00000000 would be opaque
    // black and hide what lies below.
    return std::make_shared<platform::display::Bitmap>(std::make_shared<platform::display::BitmapData>(
        static_cast<int>(cfg.STAGE_WIDTH), static_cast<int>(cfg.STAGE_HEIGHT), true, argb));
}

std::shared_ptr<platform::display::Sprite> CardShowArt::stageCatcher(const std::string& name) {
    auto catcher = std::make_shared<platform::display::Sprite>();
    catcher->setName(name);
    catcher->addChild(stagePicture(0x00000000));
    return catcher;
}

}  // namespace zentrove
