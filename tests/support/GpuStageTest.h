#pragma once
#include <memory>

#include "platform/display/gpu/GpuRenderer.h"
#include "platform/display/gpu/GpuSprite.h"
#include "support/UiTest.h"

namespace zentrove::test {

// A UiTest with the GPU tree started on the whole 960 x 640 screen, one
// screen pixel to one unit, its root a plain sprite the test fills.
class GpuStageTest : public UiTest {
protected:
    void SetUp() override;
    // One frame of the stage.
    void frame() { advance(1000.0 / rt().frameRate()); }

    std::shared_ptr<platform::gpu::GpuSprite> root;
    platform::gpu::GpuRenderer* gpu = nullptr;
};

}  // namespace zentrove::test
