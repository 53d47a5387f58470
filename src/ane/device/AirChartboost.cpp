/*
 * Forwards ad calls to a native extension through a context that only the first constructed
 * instance asks for. Without a context the calls do nothing and getIFA gives an empty string.
 */
#include "ane/device/AirChartboost.h"

#include "platform/ane/ExtensionContext.h"

namespace zentrove {

namespace {
struct State {
    bool made = false;  // the first instance took the context
    std::unique_ptr<AirChartboost> instance;
};
State& state() {
    static State s;
    return s;
}
}  // namespace

AirChartboost::AirChartboost() {
    if (state().made) return;
    // Set before the context is requested, so a request that yields null is not repeated until
    // reset.
    state().made = true;
    _context = platform::ane::ExtensionContext::createExtensionContext(EXTENSION_ID);
}

AirChartboost& AirChartboost::getInstance() {
    auto& s = state();
    if (!s.instance) s.instance = std::make_unique<AirChartboost>();
    return *s.instance;
}

void AirChartboost::startSession(const std::string& appID, const std::string& appSignature) {
    if (_context) _context->call("startSession", Json::array({appID, appSignature}));
}
void AirChartboost::showInterstitial() {
    if (_context) _context->call("showInterstitial");
}
std::string AirChartboost::getIFA() {
    if (!_context) return "";
    auto v = _context->call("getIFA");
    return v.is_string() ? v.get<std::string>() : "";
}
// Destroys the held instance, so references from getInstance must not be used afterwards. The next
// instance may open a context again.
void AirChartboost::reset() { state() = State{}; }

}  // namespace zentrove
