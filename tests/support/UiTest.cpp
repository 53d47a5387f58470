#include "support/UiTest.h"

#include <SDL.h>

#include "engine/engine/CEngine.h"

namespace zentrove::test {

uint32_t pixelAt(platform::display::Screen& screen, int x, int y) {
    screen.renderFrame();
    SDL_Surface* s = screen.readFrame();
    uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    SDL_FreeSurface(s);
    return p & 0xFFFFFF;
}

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
