#pragma once
#include <memory>
#include <utility>
#include <vector>

#include "platform/display/Screen.h"
#include "support/TestRuntime.h"
#include "support/UiDriver.h"

namespace zentrove::test {

// Draws a frame and reads one pixel of it (0xRRGGBB).
uint32_t pixelAt(platform::display::Screen& screen, int x, int y);

// Draws a frame and keeps every pixel of it (0xRRGGBB), for checks over an area.
class FramePixels {
public:
    explicit FramePixels(platform::display::Screen& screen);
    int width() const { return _w; }
    int height() const { return _h; }
    // Outside the frame: 0.
    uint32_t at(int x, int y) const;
    // Pixels of the rectangle (x, y, w, h) for which the test holds.
    template <class Test>
    int count(int x, int y, int w, int h, Test test) const {
        int n = 0;
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) n += test(at(i, j)) ? 1 : 0;
        return n;
    }

private:
    int _w = 0, _h = 0;
    std::vector<uint32_t> _pixels;
};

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
