#pragma once
#include <memory>
#include <utility>

#include "platform/display/Screen.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace zentrove::test {

// Draws a frame and reads one pixel of it (0xRRGGBB).
uint32_t pixelAt(platform::display::Screen& screen, int x, int y);

// A headless runtime with a screen (drawing offscreen) and a UI driver; the
// window size comes from windowSize().
class UiTest : public TestRuntime {
protected:
    void SetUp() override;
    void TearDown() override;
    virtual std::pair<int, int> windowSize() const { return {960, 640}; }
    void adjustOptions(platform::RuntimeOptions& o) const override;

    platform::display::Screen& screen() { return *_screen; }
    UiDriver& ui() { return *_ui; }

private:
    std::unique_ptr<platform::display::Screen> _screen;
    std::unique_ptr<UiDriver> _ui;
};

}  // namespace zentrove::test
