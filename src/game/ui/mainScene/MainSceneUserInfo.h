#pragma once
#include <memory>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

class HeadImageLoader;

// The hub's player block at the top left: head, name, level, coin, diamonds,
// energy and the VIP badge. It keeps no figures of its own: every refresh reads
// the account and the VIP record again.
class MainSceneUserInfo : public QELSprite {
public:
    static constexpr const char* NAME = "MainSceneUserInfo";
    static constexpr const char* SYMBOL = "spr_ms_userInfo";
    static constexpr const char* EVENT_HEAD_UPDATE = "playerinfo.headupdate";
    static constexpr const char* EVENT_VIP_CLICK = "EVENT_VIP_CLICK";
    static constexpr double HEAD_SIZE = 136;
    static constexpr double HEAD_RADIUS = 51.5;
    static constexpr double HEAD_TOUCH = 103;
    static constexpr double BAR_LENGTH = 198;
    static constexpr double PLUS_MIN_TOUCH = 60;
    static constexpr double VIP_TOUCH_EXTRA = 30;

    // The art "spr_ms_userInfo" of the hub's common bundle.
    explicit MainSceneUserInfo(std::shared_ptr<platform::gpu::BundleSprite> sprite);
    ~MainSceneUserInfo() override;
    std::string className() const override { return NAME; }

    // Ends the three subscriptions, then disposes the art.
    void dispose() override;

    // Everything from the account record; nothing without one.
    void refresh();
    // The badge frame and the head frame from the VIP level.
    void refreshVip();
    // Loads the head picture (a file under the media folder) and draws it when it is there.
    void setHeadPicture(const std::string& pic);

    const std::shared_ptr<platform::gpu::BundleSprite>& sprite() const { return _sprite; }
    // The loader of the picture asked for last (none before the first).
    const std::shared_ptr<HeadImageLoader>& headLoader() const { return _headLoader; }

protected:
    void onInitialize() override;

private:
    void bind();
    void subscribe();
    void unsubscribe();
    void drawHead(HeadImageLoader& loader);
    void setText(const std::shared_ptr<platform::gpu::GpuTextField>& tf, const std::string& text);

    std::shared_ptr<platform::gpu::BundleSprite> _sprite;
    std::shared_ptr<platform::gpu::GpuSprite> _headPos;
    std::shared_ptr<platform::gpu::GpuTextField> _nameTxt, _lvTxt, _coinTxt, _diamondTxt, _energyTxt;
    std::shared_ptr<platform::ui::Button> _addEnergyBtn, _addDiamondBtn;
    platform::display::DisplayObjectPtr _energyBar;
    std::shared_ptr<platform::gpu::BundleClip> _vipMC, _mcVipKuang;
    std::shared_ptr<HeadImageLoader> _headLoader;
    unsigned _headAsked = 0;
    bool _subscribed = false;
    bool _disposed = false;
    platform::Subscriptions _busListening;
    platform::Listener _onHeadTap, _onEnergyTap, _onDiamondTap, _onVipTap;
    platform::Guard _guard;
};

}  // namespace zentrove
