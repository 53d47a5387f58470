#pragma once
#include <memory>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove {

class TransparentButton;

// The hub's one-line chat strip: the latest announced line, a bubble that plays
// for a new line while the window is closed, and a tap that opens the window.
class ChatEntery : public QELSprite {
public:
    static constexpr const char* NAME = "ChatEntery";
    static constexpr const char* SYMBOL = "spr_ms_chatEntery";
    static constexpr double Y = 564;
    static constexpr double TOUCH_WIDTH = 360;

    // The art "spr_ms_chatEntery" of the hub's common bundle (none: the strip stays empty).
    explicit ChatEntery(std::shared_ptr<platform::gpu::BundleSprite> sprite);
    ~ChatEntery() override;
    std::string className() const override { return NAME; }

    void dispose() override;

    // Shows the record as the newest line.
    void showMessage(const Json& record);
    void onTap();
    // The strip's text for a record: "我:" and the text for the player's own, else the nickname in brackets.
    static std::string lineOf(const Json& record);

    const std::shared_ptr<platform::gpu::BundleSprite>& sprite() const { return _sprite; }
    const std::shared_ptr<platform::gpu::BundleClip>& bubble() const { return _bubble; }
    const std::shared_ptr<platform::gpu::GpuTextField>& content() const { return _content; }
    const std::shared_ptr<TransparentButton>& touch() const { return _touch; }
    platform::display::DisplayObjectPtr background() const { return _background; }

protected:
    void onInitialize() override;

private:
    void _bubbleToEnd();

    std::shared_ptr<platform::gpu::BundleSprite> _sprite;
    platform::display::DisplayObjectPtr _background;
    std::shared_ptr<platform::gpu::BundleClip> _bubble;
    std::shared_ptr<platform::gpu::GpuTextField> _content;
    std::shared_ptr<TransparentButton> _touch;
    platform::Listener _onTap;
    platform::Subscription _onNew;
    bool _disposed = false;
    platform::Guard _guard;
};

}  // namespace zentrove
