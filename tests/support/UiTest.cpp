#include "support/UiTest.h"

#include "engine/engine/CEngine.h"

namespace zentrove::test {

void UiTest::adjustOptions(platform::RuntimeOptions& o) const {
    auto [w, h] = windowSize();
    o.windowWidth = w;
    o.windowHeight = h;
}

void UiTest::SetUp() {
    TestRuntime::SetUp();
    _screen = std::make_unique<platform::display::Screen>(rt());
    _ui = std::make_unique<UiDriver>(rt());
}

void UiTest::TearDown() {
    _ui.reset();
    // The engine's listeners go before the screen they listen to.
    CEngine::destroySharedEngine();
    _screen.reset();
    TestRuntime::TearDown();
}

}  // namespace zentrove::test
