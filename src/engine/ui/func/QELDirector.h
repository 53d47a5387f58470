#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/func/IScene.h"

namespace zentrove {

class QCpuLayerScene;
class QELLayerScene;

// The scene stack. Only the top scene is shown; the kind of the running scene
// decides whether the GPU renderer works (a classic scene stops it, drawing on).
class QELDirector {
public:
    using ScenePtr = std::shared_ptr<IScene>;
    using Callback = std::function<void()>;

    static QELDirector& o();
    // Drops the director; for a fresh start in tests.
    static void reset();

    std::shared_ptr<QCpuLayerScene> currentCpuScene() const;
    std::shared_ptr<QELLayerScene> currentGpuScene() const;
    const ScenePtr& runningScene() const { return _runningScene; }
    const std::vector<ScenePtr>& sceneStack() const { return _sceneStack; }
    // Whether the scene stands on the stack; one taken off by others (a logout clearing the stack) no longer does.
    bool hasScene(const ScenePtr& scene) const;

    void pushScene(const ScenePtr& scene, const Callback& onComplete = nullptr, bool withSound = true);
    void popScene(const Callback& onComplete = nullptr);
    void replaceScene(const ScenePtr& scene, const Callback& onComplete = nullptr);
    void removeScene(const ScenePtr& scene, const Callback& onComplete = nullptr);
    // An owner's scene leaving for good, wherever it stands: the running scene is popped (the
    // one below shows again); one under the top is taken out and disposed, the top staying on
    // display. The last scene of the stack stays as it is, since the director always keeps one.
    // onComplete is called once in every case, also for a scene that is not on the stack.
    // Tells whether the scene was on the stack (and so is gone now).
    bool dropScene(const ScenePtr& scene, const Callback& onComplete = nullptr);
    void changeScene();
    void onActivate();
    void onDeactivate();

private:
    QELDirector();
    void startGpu(bool start);

    ScenePtr _runningScene;
    ScenePtr _prevScene;
    bool _sendCleanupToScene = false;
    bool _isGpuRunning = false;
    std::vector<ScenePtr> _sceneStack;
};

}  // namespace zentrove
