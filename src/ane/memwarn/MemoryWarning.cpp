/*
 * Opens the memory-warning context once and dispatches its status events again as
 * MemoryWarningEvent. Later wrappers find the context in place and use it for their calls, but
 * attach no listener.
 */
#include "ane/memwarn/MemoryWarning.h"

#include "ane/memwarn/MemoryWarningEvent.h"
#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
std::shared_ptr<platform::ane::ExtensionContext>& shared() {
    static std::shared_ptr<platform::ane::ExtensionContext> ctx;
    return ctx;
}
}  // namespace

MemoryWarning::MemoryWarning() {
    if (shared()) return;
    shared() = platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID);
    if (!shared()) return;
    // The lambda captures this, so the destructor must detach it while the context lives on.
    _statusListener = platform::listener([this](platform::Event& e) {
        auto* status = e.as<platform::ane::StatusEvent>();
        if (!status) return;
        MemoryWarningEvent again(status->code());
        dispatchEvent(again);
    });
    shared()->addEventListener(platform::ane::StatusEvent::STATUS, _statusListener);
    _hearing = true;
}

MemoryWarning::~MemoryWarning() {
    // After reset the shared slot is empty and there is nothing to detach from.
    if (_hearing && shared()) shared()->removeEventListener(platform::ane::StatusEvent::STATUS, _statusListener);
}

void MemoryWarning::reset() {
    if (shared()) shared()->dispose();
    shared().reset();
}

void MemoryWarning::addObserver() {
    if (shared()) shared()->call("addObserver");
}

bool MemoryWarning::isMemLow() {
    if (!shared()) return false;
    auto v = shared()->call("isMemLow");
    // Accepts a boolean or a number: 1 is true, while 0, null and text are false.
    return v.is_boolean() ? v.get<bool>() : (v.is_number() && v.get<double>() != 0);
}

}  // namespace zentrove
