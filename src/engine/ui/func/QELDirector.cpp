/*
 * Keeps a stack of scenes and shows its top one. Pushing, popping and replacing each edit the
 * stack, move the running scene to _prevScene, set _sendCleanupToScene and call changeScene, which
 * attaches the new scene, switches the GPU renderer to suit it and takes the previous one down.
 * The flag is passed on as that scene's dispose argument: a scene that was pushed over stays on
 * the stack and must survive, a popped or replaced one is let go. onComplete runs last, when the
 * change is done.
 */
#include "engine/ui/func/QELDirector.h"

#include <algorithm>

#include "engine/appconfig/CToolAssert.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/gpu/QELLayerScene.h"
#include "engine/ui/gpu/QELRootNode.h"
#include "platform/display/gpu/GpuRenderer.h"

namespace zentrove {

namespace {
std::unique_ptr<QELDirector>& slot() {
    static std::unique_ptr<QELDirector> s;
    return s;
}
}  // namespace

QELDirector& QELDirector::o() {
    // The slot is filled only once the constructor has returned, so nothing run by its first
    // pushScene may call o(): that would start building another director.
    if (!slot()) slot().reset(new QELDirector());
    return *slot();
}

void QELDirector::reset() { slot().reset(); }

QELDirector::QELDirector() {
    // The stack is never empty: an empty classic scene lies at the bottom.
    pushScene(std::make_shared<QCpuScene>());
}

void QELDirector::startGpu(bool start) {
    auto* gpu = platform::gpu::GpuRenderer::current();
    if (!gpu) return;
    if (start) {
        gpu->start();
    } else {
        gpu->stop();
    }
}

std::shared_ptr<QCpuLayerScene> QELDirector::currentCpuScene() const {
    if (auto s = std::dynamic_pointer_cast<QCpuLayerScene>(_runningScene)) return s;
    if (auto p = std::dynamic_pointer_cast<QCpuGpuScene>(_runningScene)) return p->cpuScene;
    return nullptr;
}

std::shared_ptr<QELLayerScene> QELDirector::currentGpuScene() const {
    if (auto s = std::dynamic_pointer_cast<QELLayerScene>(_runningScene)) return s;
    if (auto p = std::dynamic_pointer_cast<QCpuGpuScene>(_runningScene)) return p->gpuScene;
    return nullptr;
}

bool QELDirector::hasScene(const ScenePtr& scene) const {
    return scene && std::find(_sceneStack.begin(), _sceneStack.end(), scene) != _sceneStack.end();
}

void QELDirector::pushScene(const ScenePtr& scene, const Callback& onComplete, bool) {
    CToolAssert::Assert(scene != nullptr, "场景不能为空");
    if (!scene) return;  // never shown: a missing scene has nothing to show
    _sceneStack.push_back(scene);
    _prevScene = _runningScene;
    _runningScene = scene;
    _sendCleanupToScene = false;
    changeScene();
    if (onComplete) onComplete();
}

void QELDirector::popScene(const Callback& onComplete) {
    size_t n = _sceneStack.size();
    CToolAssert::Assert(n > 1, "没有场景可以弹出了！");
    // The bottom scene can't be popped; this early return also skips onComplete.
    if (n <= 1) return;
    _sceneStack.pop_back();
    _prevScene = _runningScene;
    _runningScene = _sceneStack.back();
    _sendCleanupToScene = true;
    changeScene();
    if (onComplete) onComplete();
}

void QELDirector::replaceScene(const ScenePtr& scene, const Callback& onComplete) {
    CToolAssert::Assert(scene != nullptr, "场景不能为空");
    if (!scene) return;
    // [A, B] replaced by C becomes [A, C], so the depth stays the same and a later pop shows A.
    if (!_sceneStack.empty()) _sceneStack.pop_back();
    _sceneStack.push_back(scene);
    _prevScene = _runningScene;
    _runningScene = scene;
    _sendCleanupToScene = true;
    changeScene();
    if (onComplete) onComplete();
}

void QELDirector::removeScene(const ScenePtr& scene, const Callback& onComplete) {
    if (scene && scene == _runningScene) {
        popScene(onComplete);
        return;
    }
    // Starts below the top, which is the running scene handled above: with three entries i is 1,
    // then 0; with one entry the loop doesn't run.
    for (size_t i = _sceneStack.size() >= 2 ? _sceneStack.size() - 1 : 0; i-- > 0;) {
        if (_sceneStack[i] == scene) {
            _sceneStack.erase(_sceneStack.begin() + static_cast<long>(i));
            break;
        }
    }
    if (onComplete) onComplete();
}

bool QELDirector::dropScene(const ScenePtr& scene, const Callback& onComplete) {
    const bool onStack = scene && std::find(_sceneStack.begin(), _sceneStack.end(), scene) != _sceneStack.end();
    if (onStack && _sceneStack.size() > 1) {
        if (scene == _runningScene) {
            // Called without onComplete, which runs once below for every path.
            popScene();
        } else {
            removeScene(scene);
            // Out of the stack it is no longer shown: disposed here as a pop would have.
            scene->removeFromParent(true);
        }
    }
    if (onComplete) onComplete();
    return onStack;
}

void QELDirector::changeScene() {
    const auto& running = _runningScene;
    if (auto cpu = std::dynamic_pointer_cast<QCpuScene>(running)) {
        startGpu(false);
        _isGpuRunning = false;
        QCpuRootNode::o().normalLayer().addChild(cpu);
    } else if (auto gpu = std::dynamic_pointer_cast<QELScene>(running)) {
        startGpu(true);
        _isGpuRunning = true;
        if (const auto& root = QELRootNode::o()) root->addChild(gpu);
    } else if (auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(running)) {
        startGpu(true);
        _isGpuRunning = true;
        if (const auto& root = QELRootNode::o()) root->addChildAt(pair->gpuScene, 0);
        QCpuRootNode::o().normalLayer().addChild(pair->cpuScene);
        // Calls off a removal still waiting from an earlier takedown; left set, the next frame
        // would take the GPU half off again.
        pair->shouldBeRemove = false;
        pair->gpuScene->setTouchable(true);
    } else {
        startGpu(true);
        _isGpuRunning = true;
    }
    if (_prevScene) {
        auto prev = _prevScene;
        // Cleared first, so that a changeScene triggered by the takedown doesn't remove the same
        // scene twice.
        _prevScene = nullptr;
        prev->removeFromParent(_sendCleanupToScene);
    }
}

// onDeactivate leaves _isGpuRunning alone, so it still tells what the running scene needs. Under a
// classic scene the renderer is started and then halted by a plain stop().
void QELDirector::onActivate() {
    startGpu(true);
    if (!_isGpuRunning) startGpu(false);
}

void QELDirector::onDeactivate() {
    if (auto* gpu = platform::gpu::GpuRenderer::current()) gpu->stop(true);
}

}  // namespace zentrove
