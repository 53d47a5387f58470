#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/IScene.h"
#include "engine/ui/gpu/QELLayerScene.h"

namespace zentrove {

// A classic scene and a GPU scene shown together. Taken down, the classic half
// goes at once and the GPU half on the classic root's next frame, unless the
// pair is shown again before; also when the pair itself is gone by then.
class QCpuGpuScene : public IScene, public std::enable_shared_from_this<QCpuGpuScene> {
public:
    QCpuGpuScene();
    ~QCpuGpuScene() override;
    bool isGpuScene() const override { return true; }
    void removeFromParent(bool dispose = false) override;

    bool shouldBeRemove = false;
    const std::shared_ptr<QCpuLayerScene> cpuScene;
    const std::shared_ptr<QELLayerScene> gpuScene;

private:
    void unhook();
    platform::Listener _pending;
    bool _pendingDispose = false;
};

}  // namespace zentrove
