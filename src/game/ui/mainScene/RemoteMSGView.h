#pragma once
#include <deque>
#include <memory>
#include <string>

#include "engine/net/CRemoteCall.h"
#include "engine/ui/gpu/QELSprite.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/mainScene/TransparentButton.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove {

// The marquee on the hub: a welcome line when it is built, then the server's
// card announcements one after another, each sliding in from below, long ones
// scrolling left; a tap shows the card of the latest. Common messages open a
// message box.
class RemoteMSGView : public QELSprite {
public:
    static constexpr const char* NAME = "RemoteMSGView";
    static constexpr const char* SYMBOL = "spr_ms_remoteMSG";
    static constexpr const char* PUSH_CARD = "onRemoteNonSystemMessage";
    static constexpr const char* PUSH_COMMON = "remoteCommonMsg";
    static constexpr double X = 140, Y = 500;
    static constexpr double WINDOW_WIDTH = 664, WINDOW_HEIGHT = 28;
    // How far below or above its base line the text is out of the window.
    static constexpr double SLIDE = 30;
    static constexpr double SLIDE_SECONDS = 0.5;
    static constexpr double PAUSE_SECONDS = 2;
    static constexpr double SHORT_STAY_SECONDS = 6;
    static constexpr double SCROLL_SPEED = 80;
    static constexpr double HIDE_MS = 5000;
    static constexpr size_t MAX_QUEUED = 10;

    struct Announcement {
        std::string playername;
        int cardid = 0;
        int type = 0;
    };

    // The art "spr_ms_remoteMSG" of the hub's common bundle (none: a marquee without art).
    explicit RemoteMSGView(std::shared_ptr<platform::gpu::BundleSprite> art);
    ~RemoteMSGView() override;
    std::string className() const override { return NAME; }

    // Ends the pushes, the sequence and the hide timer, then disposes the art.
    void dispose() override;

    // The bodies of the two pushes, as they arrive.
    void onCardMessage(const Json& body);
    void onCommonMessage(const Json& body);

    bool isAnnouncing() const { return _announcing; }
    // How many announcements have begun so far.
    int begun() const { return _begun; }
    size_t queued() const { return _queue.size(); }
    const std::deque<Announcement>& queue() const { return _queue; }
    bool hidePending() const { return _hideTimer != 0; }
    const Card& card() const { return _card; }
    const std::shared_ptr<platform::gpu::GpuTextField>& label() const { return _label; }
    const std::shared_ptr<TransparentButton>& button() const { return _button; }
    double baseY() const { return _baseY; }
    double startX() const { return _startX; }
    double visibleWidth() const { return _visibleWidth; }

private:
    void subscribe();
    void unsubscribe();
    void welcome();
    void begin(const Announcement& a);
    std::string announcementText(const Announcement& a);
    void showNext(const std::string& text);
    void next();
    void stopSequence();
    void startHide();
    void cancelHide();
    void onTap();
    void setText(const std::string& text);

    std::shared_ptr<platform::gpu::BundleSprite> _art;
    std::shared_ptr<platform::display::DisplayObject> _content;
    std::shared_ptr<platform::gpu::GpuTextField> _label;
    std::shared_ptr<TransparentButton> _button;
    std::deque<Announcement> _queue;
    Card _card;
    double _visibleWidth = WINDOW_WIDTH;
    double _startX = 0;
    double _baseY = 0;
    bool _announcing = false;
    int _begun = 0;
    bool _shownOnce = false;
    bool _subscribed = false;
    bool _disposed = false;
    platform::TimerId _hideTimer = 0;
    CRemoteCall::PushAction _pushCard, _pushCommon;
    platform::Listener _tap;
    // The hide timer and the pushes' and the tap's guard.
    platform::OwnedTimers _timers;
    // The steps of the running sequence: cancelled when it stops.
    platform::OwnedTimers _sequence;
};

}  // namespace zentrove
