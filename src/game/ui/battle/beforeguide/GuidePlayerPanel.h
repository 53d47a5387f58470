#pragma once
#include <memory>
#include <set>
#include <string>

#include "game/ui/battle/PlayerPanel.h"

namespace zentrove::beforeguide {

// The player panel of the tutorial battles that follow a life change closely: from its first life change on every
// number of the panel scrolls over SLOW_FRAMES, and while any slow panel's change clip plays the GPU bundle
// "battle_normal" runs at a sixth of its rate.
class GuidePlayerPanel : public PlayerPanel {
public:
    static constexpr int SLOW_FRAMES = 72;
    static constexpr int SLOW_DOWN = 6;
    static constexpr const char* BUNDLE = "battle_normal";

    GuidePlayerPanel(const std::string& className, const std::string& gpuClassName);
    ~GuidePlayerPanel() override;
    std::string className() const override { return "GuidePlayerPanel"; }

    void showLifeAnimation(const Json& result, int direction = 1) override;

    int numberMaxFrame() const { return _numberMaxFrame; }
    // Change clips of slow panels now playing, over all panels.
    static int slowClipCount();

protected:
    void onDispose() override;
    void _beforeAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>& changeNumMC) override;
    void _afterAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>& changeNumMC) override;

private:
    void release(const platform::gpu::BundleClip* clip);
    // This panel's clips still counted in the shared slow-down.
    std::set<const platform::gpu::BundleClip*> _slowClips;
};

}  // namespace zentrove::beforeguide
