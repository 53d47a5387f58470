/*
 * Sets up a fixed-size view that scrolls sideways only, and keeps one owned texture on one image
 * that is made on first use and reused after that.
 */
#include "game/ui/story/MapScrollContainer.h"

#include <utility>

#include "platform/display/Texture.h"
#include "platform/display/gpu/Image.h"

namespace zentrove {

MapScrollContainer::MapScrollContainer() {
    setName(NAME);
    setHorizontalScrollPolicy(POLICY_ON);
    setVerticalScrollPolicy(POLICY_OFF);
    setWidth(WIDTH);
    setHeight(HEIGHT);
}

MapScrollContainer::~MapScrollContainer() {
    if (_texture && !_texture->disposed()) _texture->dispose();
}

void MapScrollContainer::setTexture(std::shared_ptr<platform::display::Texture> texture) {
    // Without this, setting the current texture again would dispose it at the end while the image
    // still shows it.
    if (texture == _texture) return;
    auto previous = std::move(_texture);
    _texture = std::move(texture);
    if (_texture) {
        if (!_image) {
            _image = std::make_shared<platform::gpu::Image>(_texture);
            addChild(_image);
        } else {
            _image->setTexture(_texture);
            _image->readjustSize();
        }
        contentChanged();
    }
    if (previous && !previous->disposed()) previous->dispose();
}

void MapScrollContainer::dispose() {
    // The image lets go of the texture before it is disposed.
    if (_image) _image->setTexture(nullptr);
    if (_texture && !_texture->disposed()) _texture->dispose();
    _texture.reset();
    ScrollContainer::dispose();
}

}  // namespace zentrove
