/*
 * Looks a child up as the base sprite does and logs a notice on a miss, leaving the result
 * unchanged.
 */
#include "platform/display/gpu/bundle/BundleSprite.h"

#include "platform/Diagnostics.h"

namespace zentrove::platform::gpu {

display::DisplayObjectPtr BundleSprite::getChildByName(const std::string& name) const {
    auto child = GpuSprite::getChildByName(name);
    if (!child) notice("GPU bundle sprite \"" + _symbol + "\" has no child \"" + name + "\"");
    return child;
}

}  // namespace zentrove::platform::gpu
