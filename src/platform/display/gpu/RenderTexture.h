#pragma once
#include <memory>

#include "platform/display/Matrix.h"
#include "platform/display/Texture.h"

namespace zentrove::platform::display {
class DisplayObject;
}

namespace zentrove::platform::gpu {

// A texture that display objects are drawn into. Its pixels live only on the
// renderer: a lost context clears them.
class RenderTexture : public display::Texture {
public:
    static std::shared_ptr<RenderTexture> create(int width, int height);
    // Draws the object with its own transform (or matrix when given) over the pixels.
    bool draw(display::DisplayObject& object, const display::Matrix* matrix = nullptr, double alpha = 1);
    void clear();
    // The pixels as a new ARGB surface (owned by the caller); none without a renderer.
    SDL_Surface* readPixels();

protected:
    SDL_Texture* makeHandle(SDL_Renderer* renderer) override;

private:
    RenderTexture() = default;
};

}  // namespace zentrove::platform::gpu
