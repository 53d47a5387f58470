/*
 * Slows the GPU bundle while change clips of these panels play and gives its rate back when the
 * last one is released. The clip count and the kept rate are one static shared by all panels,
 * while each panel's own set tells which clips it has added. The before and after hooks add and
 * release a clip; disposal and the destructor release what is left.
 */
#include "game/ui/battle/beforeguide/GuidePlayerPanel.h"

#include <algorithm>

#include "engine/loader/GpuBundleManager.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove::beforeguide {

namespace {

// One slow-down over every slow panel: the first clip takes the bundle's rate, the last one gives it back.
struct SlowDown {
    int clips = 0;
    unsigned keptFps = 0;
};
SlowDown& slowDown() {
    static SlowDown s;
    return s;
}

std::shared_ptr<platform::gpu::GpuBundle> bundle() { return GpuBundleManager::o().getBundle(GuidePlayerPanel::BUNDLE); }

}  // namespace

GuidePlayerPanel::GuidePlayerPanel(const std::string& className, const std::string& gpuClassName)
    : PlayerPanel(className, gpuClassName) {}

GuidePlayerPanel::~GuidePlayerPanel() {
    // A panel dropped without disposal must not leave the bundle slow.
    while (!_slowClips.empty()) release(*_slowClips.begin());
}

int GuidePlayerPanel::slowClipCount() { return slowDown().clips; }

void GuidePlayerPanel::showLifeAnimation(const Json& result, int direction) {
    _numberMaxFrame = SLOW_FRAMES;
    PlayerPanel::showLifeAnimation(result, direction);
}

void GuidePlayerPanel::_beforeAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>& changeNumMC) {
    PlayerPanel::_beforeAddChangeNumMC(changeNumMC);
    if (!changeNumMC || !_slowClips.insert(changeNumMC.get()).second) return;
    auto& s = slowDown();
    if (s.clips++ == 0) {
        auto b = bundle();
        // Without a bundle the clip still counts, but keptFps stays 0, so the last release sets no
        // rate.
        if (!b) return;
        s.keptFps = b->fps();
        // A rate of 24 becomes 4. A rate of 5 would divide to 0, so it is raised to 1.
        b->setFps(std::max(1u, s.keptFps / SLOW_DOWN));
    }
}

void GuidePlayerPanel::_afterAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>& changeNumMC) {
    release(changeNumMC.get());
    PlayerPanel::_afterAddChangeNumMC(changeNumMC);
}

void GuidePlayerPanel::release(const platform::gpu::BundleClip* clip) {
    // A clip is released once: a second call, or one for a clip never added, leaves the shared
    // count alone.
    if (!_slowClips.erase(clip)) return;
    auto& s = slowDown();
    if (s.clips > 0 && --s.clips == 0 && s.keptFps > 0) {
        if (auto b = bundle()) b->setFps(s.keptFps);
        s.keptFps = 0;
    }
}

void GuidePlayerPanel::onDispose() {
    while (!_slowClips.empty()) release(*_slowClips.begin());
    PlayerPanel::onDispose();
}

}  // namespace zentrove::beforeguide
