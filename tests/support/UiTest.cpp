/*
 * Sets up a screen and a driver around each test and reads drawn pixels back from SDL surfaces.
 * SetUp builds runtime, screen and driver in that order because each needs the runtime; TearDown
 * goes backwards, destroying the shared engine between driver and screen.
 */
#include "support/UiTest.h"

#include <SDL.h>

#include "engine/engine/CEngine.h"

namespace zentrove::test {

uint32_t pixelAt(platform::display::Screen& screen, int x, int y) {
    screen.renderFrame();
    SDL_Surface* s = screen.readFrame();
    // pitch counts bytes and may be more than width * 4, so the row is found in bytes before the
    // cast to 32-bit pixels.
    uint32_t p = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch)[x];
    SDL_FreeSurface(s);
    return p & 0xFFFFFF;
}

FramePixels::FramePixels(platform::display::Screen& screen) {
    screen.renderFrame();
    SDL_Surface* s = screen.readFrame();
    // Without a surface the size stays 0 by 0, and at then gives 0 everywhere.
    if (!s) return;
    _w = s->w;
    _h = s->h;
    _pixels.resize(static_cast<size_t>(_w) * _h);
    for (int y = 0; y < _h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < _w; ++x) _pixels[static_cast<size_t>(y) * _w + x] = row[x] & 0xFFFFFF;
    }
    SDL_FreeSurface(s);
}

uint32_t FramePixels::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= _w || y >= _h) return 0;
    return _pixels[static_cast<size_t>(y) * _w + x];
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
