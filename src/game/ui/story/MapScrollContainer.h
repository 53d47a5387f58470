#pragma once
#include <memory>
#include <string>

#include "platform/ui/ScrollContainer.h"

namespace zentrove {

namespace platform::display {
class Texture;
}
namespace platform::gpu {
class Image;
}

// The chapter map's GPU half: a 960 x 640 window scrolling sideways over one
// picture of the whole chapter art, so a drag moves one texture instead of
// the classic tree. It owns the picture: a new one, or disposing the
// container, disposes the one before.
class MapScrollContainer : public platform::ui::ScrollContainer {
public:
    static constexpr const char* NAME = "MapScrollContainer";
    static constexpr double WIDTH = 960;
    static constexpr double HEIGHT = 640;

    MapScrollContainer();
    ~MapScrollContainer() override;
    std::string className() const override { return NAME; }

    const std::shared_ptr<platform::display::Texture>& texture() const { return _texture; }
    void setTexture(std::shared_ptr<platform::display::Texture> texture);
    const std::shared_ptr<platform::gpu::Image>& image() const { return _image; }
    void dispose() override;

private:
    std::shared_ptr<platform::display::Texture> _texture;
    std::shared_ptr<platform::gpu::Image> _image;
};

}  // namespace zentrove
