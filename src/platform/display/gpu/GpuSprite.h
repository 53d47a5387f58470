#pragma once
#include <memory>

#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::platform::display {
class Texture;
}

namespace zentrove::platform::gpu {

// The GPU tree's plain container. Flattened, it draws its subtree as one
// cached picture, made at the next drawing and kept, whatever the children
// do, until it is flattened again (a fresh picture) or unflattened; hit tests
// and bounds still see the live children.
class GpuSprite : public display::DisplayObjectContainer {
public:
    std::string className() const override { return "Sprite"; }

    void flatten();
    void unflatten();
    bool isFlattened() const { return _flattened; }
    void hashContent(display::ContentHash& h) const override;
    void dispose() override;

protected:
    void renderChildren(display::RenderContext& rc, const display::Matrix& m, double a) override;

private:
    void makeFlat(display::RenderContext& rc, const display::Matrix& m);
    struct FlatCache {
        double x = 0, y = 0, w = 0, h = 0;  // local
        std::shared_ptr<display::Texture> texture;
    };
    bool _flattened = false;
    uint64_t _flatVersion = 0;
    std::unique_ptr<FlatCache> _flat;
};

using GpuSpritePtr = std::shared_ptr<GpuSprite>;

}  // namespace zentrove::platform::gpu
