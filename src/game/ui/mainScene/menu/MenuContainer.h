#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/net/CRemoteCall.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/ui/Control.h"

namespace zentrove {

class BtnGroup;
class BtnItem;
class MenuBtn;

// The hub's fly-out menu in the bottom-right corner: the switcher and four
// items (mailbox, activity tasks, cards, system menu) with their badges, kept
// current by asking the server at start, on pushes and after a reconnection.
// Set up on its first arrival on the stage.
class MenuContainer : public platform::ui::Control {
public:
    static constexpr double BASE_X = 80;
    static constexpr double BASE_Y = 84;

    static constexpr const char* ROUTE_MENU_NEW_EVENT = "main.guideHandler.hasMenuNewEvent";
    static constexpr const char* ROUTE_CHECK_AWARD = "main.mailHandler.checkAward";
    static constexpr const char* ROUTE_CHECK_MAIL = "main.mailHandler.checkMail";
    static constexpr const char* ROUTE_TASK_AWARD = "main.activeTaskHandler.checkAward";
    static constexpr const char* PUSH_NEW_MAIL = "newMail";
    static constexpr const char* PUSH_TASK_COMPLETE = "complete_active_task";
    static constexpr const char* PUSH_CHECK_AWARD = "event_check_award";
    static constexpr const char* BUS_HIDE_NEW_ACTASK = "hide_new_actask";
    static constexpr const char* BUS_CHECK_AWARD_MAIL = "check_award_mail";
    static constexpr const char* SOUND_NEW_MAIL = "s_newmail";

    MenuContainer();
    ~MenuContainer() override;
    std::string className() const override { return "MenuContainer"; }

    // Puts every item that is due into its group; new ones fly out when the menu is open.
    void setButtonVisible();
    void checkAwardMail();
    void toMailCheck();

    BtnItem* mailBtn() const { return _mailBtn.get(); }
    BtnItem* taskBtn() const { return _taskBtn.get(); }
    BtnItem* cardBtn() const { return _cardBtn.get(); }
    BtnItem* sysBtn() const { return _sysBtn.get(); }
    MenuBtn* menuBtn() const { return _menuBtn.get(); }
    const BtnGroup* leftGroup() const { return _leftGroup.get(); }
    const BtnGroup* upGroup() const { return _upGroup.get(); }
    // Whether the hub is being dragged; by default the hub view's own flag,
    // found through the hub module.
    void setScrollingSource(std::function<bool()> source);
    // Free-energy timers still waiting.
    size_t pendingEnergyTimers() const;

    // Ends every subscription, push listener, reply and timer of the menu.
    void dispose() override;

protected:
    void initialize() override;

private:
    void makeItems();
    void subscribe();
    void unsubscribe();
    void onMenuClick();
    void flyOut();
    void sinkBack();
    void askMenuNewEvent();
    void checkActiveTask();
    void onActiveTaskReply(const Json& reply);
    void startEnergyTimer(double delayMs);
    void onAwardReply(const Json& reply);
    void onMailReply(const Json& reply);
    void onNewMailPush();
    void onReconnected();
    void tapMail();
    void tapCards();
    bool hubScrolling() const;
    bool mailShowsAward() const;
    void showPart(BtnItem* item, const char* part, bool shown);

    std::shared_ptr<platform::gpu::GpuSprite> _bgLayer, _itemLayer, _topLayer;
    std::unique_ptr<BtnGroup> _leftGroup, _upGroup;
    std::shared_ptr<BtnItem> _mailBtn, _taskBtn, _cardBtn, _sysBtn;
    std::shared_ptr<MenuBtn> _menuBtn;
    bool _firstMailChecked = false;
    bool _subscribed = false;
    std::function<bool()> _scrollingSource;

    platform::Listener _menuClick, _addedToStage;
    platform::Subscriptions _bus;
    CRemoteCall::PushAction _pushNewMail, _pushTaskComplete, _pushCheckAward;
    // The free-energy timers, and the guard of replies, pushes and taps.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
