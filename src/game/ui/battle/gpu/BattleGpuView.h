#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/ViewRef.h"
#include "engine/ui/gpu/QELLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

class BattleView;
class QELImageLoader;

// The battle screen's layer on the GPU tree: the background, the sprite with
// the screen's buttons, and the parent of every card and panel twin and GPU
// effect. Its escape and skip buttons are the two ways to leave a duel early.
class BattleGpuView : public QELLayer {
public:
    static constexpr const char* NAME = "BattleGpuView";
    static constexpr const char* BUNDLE = "battle_normal";
    static constexpr const char* SPRITE = "spr_battle_normal";
    static constexpr unsigned BASE_FPS = 30;

    BattleGpuView();
    ~BattleGpuView() override;
    std::string className() const override { return NAME; }

    // The classic screen it serves; set before the layer joins the GPU tree
    // (the entrusting buttons call it). Held weakly: the screen may go first.
    void setBattleView(BattleView* view);
    BattleView* battleView() const { return _battleView.get(); }

    void dispose() override;
    // The button sprite; none before the layer is built.
    const std::shared_ptr<platform::gpu::BundleSprite>& contentSprite() const { return _contentSprite; }
    const std::shared_ptr<QELImageLoader>& background() const { return _background; }

    virtual void _onClickSetting(platform::Event& event);
    virtual void _onClickEscape(platform::Event& event);
    virtual void _onClickSkip(platform::Event& event);
    virtual void _onClickRule(platform::Event& event);

    bool escapeInFlight() const { return _escaping; }
    bool skipInFlight() const { return _skipping; }

    // Effects that run on this layer for a while (screen shakes, card crashes): held while they run and
    // stopped (what they moved put back) when the layer is disposed. stop must touch only what still lives.
    // False, keeping nothing, once the layer is disposed.
    bool keepEffect(std::shared_ptr<void> effect, std::function<void()> stop);
    void dropEffect(const void* effect);
    void stopEffects();
    size_t effectCount() const { return _effects.size(); }

protected:
    void initialize() override;
    virtual void _onClickspeedButton1(platform::Event& event);
    virtual void _onClickspeedButton1_5(platform::Event& event);
    virtual void _onClickspeedButton2(platform::Event& event);
    virtual void _escape();
    virtual void _autoBattle();
    void _refreshSpeedButton();

private:
    std::shared_ptr<platform::ui::Button> button(const std::string& name) const;
    void wire(const std::string& name, void (BattleGpuView::*handler)(platform::Event&), platform::Listener& slot);
    void nextSpeed();

    ViewRef<BattleView> _battleView;
    std::shared_ptr<platform::gpu::BundleSprite> _contentSprite;
    std::shared_ptr<QELImageLoader> _background;
    std::shared_ptr<platform::ui::Button> entrustButton, cancelEntrustButton;
    bool _escaping = false;
    bool _skipping = false;
    bool _disposed = false;
    platform::Listener _onEntrust, _onCancelEntrust, _onEscape, _onSkip, _onSetting, _onRule;
    platform::Listener _onSpeed1, _onSpeed1_5, _onSpeed2;
    platform::Guard _guard;
    struct RunningEffect {
        std::shared_ptr<void> effect;
        std::function<void()> stop;
    };
    std::vector<RunningEffect> _effects;
};

}  // namespace zentrove
