/*
 * Holds the bus in a function-local slot, made on first use and made anew after a drop; references
 * obtained before destroySharedBus must not be used afterwards.
 */
#include "engine/event/CEventBus.h"

#include <memory>

namespace zentrove {

namespace {
std::unique_ptr<CEventBus>& slot() {
    static std::unique_ptr<CEventBus> bus;
    return bus;
}
}  // namespace

CEventBus& CEventBus::sharedBus() {
    auto& s = slot();
    if (!s) s = std::make_unique<CEventBus>();
    return *s;
}

void CEventBus::destroySharedBus() { slot().reset(); }

void CEventBus::removeEventListeners(const std::string& type) {
    if (type.empty() || !hasEventListener(type)) return;
    removeAllListeners(type);
}

}  // namespace zentrove
