#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace zentrove {

namespace platform::display {
class Bitmap;
class Sprite;
}  // namespace platform::display

// What the card details' overlays draw for themselves rather than take from the art.
struct CardShowArt {
    // A picture of the stage's size in one colour (0xAARRGGBB).
    static std::shared_ptr<platform::display::Bitmap> stagePicture(uint32_t argb);
    // A see-through area of the stage's size that is itself the target of the taps on it: a bare picture takes
    // no taps, so its parent would get them.
    static std::shared_ptr<platform::display::Sprite> stageCatcher(const std::string& name);
};

}  // namespace zentrove
