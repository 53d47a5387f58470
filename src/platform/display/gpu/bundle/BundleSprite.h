#pragma once
#include <string>

#include "platform/display/gpu/GpuSprite.h"

namespace zentrove::platform::gpu {

// A sprite made from a bundle symbol. Asked through it, a child that is not
// there is one notice naming the sprite and the child (and none).
class BundleSprite : public GpuSprite {
public:
    explicit BundleSprite(std::string symbol) : _symbol(std::move(symbol)) { setName(_symbol); }
    const std::string& symbol() const { return _symbol; }
    display::DisplayObjectPtr getChildByName(const std::string& name) const;

private:
    std::string _symbol;
};

}  // namespace zentrove::platform::gpu
