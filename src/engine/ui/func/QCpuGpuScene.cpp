#include "engine/ui/func/QCpuGpuScene.h"

#include "engine/ui/cpu/QCpuRootNode.h"
#include "platform/display/DisplayEvents.h"

namespace zentrove {

using platform::display::DisplayEvents;

QCpuGpuScene::QCpuGpuScene()
    : cpuScene(std::make_shared<QCpuLayerScene>()), gpuScene(std::make_shared<QELLayerScene>()) {}

QCpuGpuScene::~QCpuGpuScene() {
    const bool pending = _pending && shouldBeRemove;
    unhook();
    if (!pending) return;
    // Nobody can show this pair again, but its GPU half still hangs on the GPU root: it leaves on the next frame
    // as it would have, or it would stay drawn (and take touches) over every later scene.
    auto root = QCpuRootNode::existing();
    if (!root) return;
    root->addOnceListener(DisplayEvents::ENTER_FRAME, platform::listener([gpu = gpuScene, dispose = _pendingDispose] {
                              gpu->removeFromParent(dispose);
                          }));
}

void QCpuGpuScene::unhook() {
    if (!_pending) return;
    if (auto root = QCpuRootNode::existing()) root->removeEventListener(DisplayEvents::ENTER_FRAME, _pending);
    _pending.reset();
}

void QCpuGpuScene::removeFromParent(bool dispose) {
    cpuScene->removeFromParent(dispose);
    shouldBeRemove = true;
    // Still drawn for this frame, but covered: a press in that frame belongs to the scene on top.
    gpuScene->setTouchable(false);
    _pendingDispose = dispose;
    if (_pending) return;  // already waiting for the next frame
    std::weak_ptr<QCpuGpuScene> weak = weak_from_this();
    _pending = platform::listener([weak] {
        auto self = weak.lock();
        if (!self) return;
        auto keep = self->_pending;
        self->unhook();
        if (!self->shouldBeRemove) return;
        self->shouldBeRemove = false;
        self->gpuScene->removeFromParent(self->_pendingDispose);
    });
    QCpuRootNode::o().addEventListener(DisplayEvents::ENTER_FRAME, _pending);
}

}  // namespace zentrove
