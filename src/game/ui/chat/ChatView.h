#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/Shape.h"

namespace zentrove {

class CReuseVerticalList;

// The world chat window over the hub: the listener's log in a recycled list,
// an input field and the send button with its four refusals, and a tip for
// the refusals. The cooldown after a send belongs to this window alone.
class ChatView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "ChatView";
    static constexpr const char* ROUTE_SEND = "main.chatHandler.sendMsg";
    static constexpr size_t MAX_CHAT_CHAR_LENGTH = 40;
    static constexpr double TIP_MS = 3000;
    static constexpr int LIST_WIDTH = 738;
    static constexpr int LIST_HEIGHT = 400;
    static constexpr double LIST_Y = 90;
    static constexpr double WINDOW_Y = 20;
    static constexpr int RENDERERS = 6;
    static constexpr int COOLDOWN_ROW = 7;
    static constexpr const char* TEXT_LOCKED = "请打过些关卡后再来发言吧！";

    // mc: the window clip "qel.zentrove.chat"; item: the row class; kept: the input put back.
    ChatView(platform::display::DisplayObjectPtr mc, platform::classic::ClassicClassPtr item,
             std::string channel = "world", std::string kept = "");
    std::string className() const override { return "ChatView"; }

    // Reloads the list and scrolls it to its end.
    void RefreshScroller();
    std::string GetCurrentChatInput() const;

    // The controls' actions, as their taps run them.
    void send();
    void close();
    // The tip shown with that text for 3 s.
    void showTip(const std::string& text);

    const platform::display::DisplayObjectPtr& mc() const { return _mc; }
    platform::display::DisplayObject* part(const std::string& name) const;
    const std::shared_ptr<CReuseVerticalList>& list() const { return _list; }
    bool canSend() const { return _canSend; }
    double cooldown() const { return _cooldown; }
    // The refusal of that text, or "" when it may be sent (the last failing check wins).
    std::string refusal(const std::string& filtered) const;
    // The send's cooldown in ms from the xdata table; 0 without the row.
    static double readCooldown();

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _wire(platform::display::DisplayObject* target, void (ChatView::*action)());
    void _selectTab();
    void _hideTip();

    platform::display::DisplayObjectPtr _mc;
    platform::classic::ClassicClassPtr _item;
    std::string _channel;
    std::string _kept;
    std::shared_ptr<platform::display::Shape> _backdrop;
    std::shared_ptr<CReuseVerticalList> _list;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    bool _canSend = true;
    double _cooldown = 0;
    platform::TimerId _tipTimer = 0;
    platform::TimerId _cooldownTimer = 0;
    // A reply or a timer that finds the window gone does nothing for it.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
