/*
 * Starts a GPU renderer with an empty root sprite on the UI test's screen before a test body runs.
 */
#include "support/GpuStageTest.h"

#include <gtest/gtest.h>

namespace zentrove::test {

void GpuStageTest::SetUp() {
    UiTest::SetUp();
    root = std::make_shared<platform::gpu::GpuSprite>();
    auto& g = screen().createGpuRenderer([this] { return root; }, platform::display::Rectangle{0, 0, 960, 640});
    g.start();
    advance(20);
    // The assertion returns from SetUp() on failure, so gpu is set only once the renderer has its
    // root.
    ASSERT_TRUE(g.root());
    gpu = &g;
}

}  // namespace zentrove::test
