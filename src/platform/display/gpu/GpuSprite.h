#pragma once
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove::platform::gpu {

// The GPU tree's plain container.
class GpuSprite : public display::DisplayObjectContainer {
public:
    std::string className() const override { return "Sprite"; }
};

using GpuSpritePtr = std::shared_ptr<GpuSprite>;

}  // namespace zentrove::platform::gpu
