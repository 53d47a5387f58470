/*
 * Wraps the push service: calls go out through a shared context, and its status events come back
 * through a listener that dispatches them again as GetuiEvent. Each wrapper keeps its own pointer
 * to the context it listens on, beside the shared one.
 */
#include "ane/getui/Getui.h"

#include "ane/getui/GetuiEvent.h"
#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
std::shared_ptr<platform::ane::ExtensionContext>& shared() {
    static std::shared_ptr<platform::ane::ExtensionContext> ctx;
    return ctx;
}
}  // namespace

Getui::Getui() {
    if (!shared()) shared() = platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID);
    _context = shared();
    // The listener captures this, so the destructor has to remove it before the object is gone.
    _statusListener = platform::listener([this](platform::Event& e) { onStatus(e); });
    if (_context) _context->addEventListener(platform::ane::StatusEvent::STATUS, _statusListener);
}

Getui::~Getui() { stopHearing(); }

void Getui::reset() {
    if (shared()) shared()->dispose();
    shared().reset();
}

void Getui::stopHearing() {
    if (_context) _context->removeEventListener(platform::ane::StatusEvent::STATUS, _statusListener);
    _context.reset();
}

void Getui::Init(const std::string& appId, const std::string& appKey, const std::string& appSecret,
                 const std::string&) {
    if (_context) _context->call("getuiInit", Json::array({appId, appKey, appKey, appSecret}));
}

void Getui::Dispose() {
    if (!_context) return;
    // This copy keeps the context alive, because stopHearing clears the member before the context
    // is disposed.
    auto ctx = _context;
    ctx->call("getuiStop");
    stopHearing();
    // After a reset the shared slot may be empty or hold a newer context, which must not be closed
    // from here.
    if (shared() == ctx) {
        ctx->dispose();
        shared().reset();
    }
}

void Getui::RegisterDeviceToken(const std::string& deviceToken) {
    if (_context) _context->call("getuiRegToken", Json::array({deviceToken}));
}

void Getui::onStatus(platform::Event& e) {
    auto* status = e.as<platform::ane::StatusEvent>();
    if (!status) return;
    GetuiEvent again(status->code(), status->level());
    dispatchEvent(again);
}

}  // namespace zentrove
