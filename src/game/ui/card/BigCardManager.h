#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace zentrove {

namespace platform::display {
class Texture;
}

// Renders a big card face (or a reward drawn as a card) into a texture, once
// every picture it needs is in the image cache, so the texture never shows a
// half-loaded face.
class BigCardManager {
public:
    using TexturePtr = std::shared_ptr<platform::display::Texture>;

    // cardid: a card id (a JSON number, or a text of digits) or a reward string ("coin:100", "fragment:1").
    // Calls back once, with the texture owned by the caller, after every picture has finished preloading
    // (loaded or failed). A callback that arrives after its owner is gone must be guarded by the caller
    // (callers wrap it with their Guard).
    static void drawBigCardToTextureWithScale(const Json& cardid, std::function<void(TexturePtr)> callback,
                                              double scaleX = 1, double scaleY = 1);
    static void drawBigCardToTexture(const Json& cardid, std::function<void(TexturePtr)> callback, double scale = 1);

    // The pictures the face of cardid needs, in load order.
    static std::vector<std::string> preloadListOf(const Json& cardid);
};

}  // namespace zentrove
