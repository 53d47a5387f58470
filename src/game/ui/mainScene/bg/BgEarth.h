#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/net/CRemoteCall.h"
#include "game/ui/mainScene/BgButton.h"
#include "game/ui/mainScene/bg/BgItem.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The planet: the hub's turning foreground layer, whose buildings open the
// features. It shows the buildings the unlock flags allow, the red dots of
// waiting friend requests, shop offers and new bounty tasks, the tutorial's
// gestures and new-feature labels.
class BgEarth : public BgItem {
public:
    static constexpr double UPPER_DEGREES = 44.8;
    static constexpr double LOWER_DEGREES = -44;
    static constexpr double X = -274.15;
    static constexpr double Y = 3.1;
    static constexpr double START_ROTATION = -0.767937889560497;

    static constexpr const char* ROUTE_CHECK_FRIEND = "main.friendHandler.checkHaveUnhandleRequest";
    static constexpr const char* ROUTE_MAIN_MENU_TIP = "main.shopHandler.getMainMenuTip";
    static constexpr const char* PUSH_REQUEST_FRIEND = "requestFriend";
    static constexpr const char* MODE_CHOOSER_CLASS = "card.compose.mode";
    static constexpr const char* MODE_CHOOSER_BUNDLE = "main.bundle";
    // The frame of the guide clip "guide5" that says free fight is still locked.
    static constexpr int FIGHT_LOCKED_FRAME = 3;

    BgEarth();
    ~BgEarth() override;
    std::string className() const override { return "BgEarth"; }

    // The hub's scroll range: the angle limits less 8 degrees, as scroll positions.
    static double getMinX();
    static double getMaxX();

    // None before the planet is built.
    const BgButtonPtr& heroBtn() const { return _hero; }
    const BgButtonPtr& fragmentBtn() const { return _fragment; }
    const BgButtonPtr& fightBtn() const { return _fight; }
    const BgButtonPtr& shopBtn() const { return _shop; }
    const BgButtonPtr& storyBtn() const { return _story; }
    const BgButtonPtr& friendBtn() const { return _friend; }
    const BgButtonPtr& taskBtn() const { return _task; }
    const BgButtonPtr& storyDecoration() const { return _storyDecoration; }
    const BgButtonPtr& eventDecoration() const { return _eventDecoration; }

    void showGestrueInHero();
    void hideGestrueInHero();
    void showGestrueInSP();
    void hideGestrueInSP();
    void showGestrueInBattle();
    void hideGestrueInBattle();
    void showGestrueInStory();
    void hideGestrueInStory();

    // The friends dot shows and a request is remembered as waiting.
    void showNewFriendRequest();
    bool friendRequestWaiting() const { return _friendRequestWaiting; }

    // Shows the buildings their flags allow, and the fight plate.
    void setButtonVisible();

    // Ends the push and bus subscriptions.
    void dispose() override;

protected:
    void onBuilt() override;

private:
    BgButtonPtr makeBuilding(const std::string& bundle, const std::string& art, const std::string& name, double x,
                             double y, BgButton::TapFn tap, double pressScale = BgButton::DEFAULT_PRESS_SCALE);
    static void setPart(const BgButtonPtr& button, bool onUi, const std::string& part, bool visible);
    void checkFriendDot();
    void checkShopDot();
    void checkTaskDot();
    void onReconnected();

    void tapStory();
    void tapFriend();
    void tapHero();
    void tapShop();
    void tapTask();
    void tapFragment();
    void tapFight();
    void showFightLocked();

    BgButtonPtr _storyDecoration, _story, _friend, _hero, _shop, _task, _fragment, _fight, _eventDecoration;
    bool _friendRequestWaiting = false;
    bool _subscribed = false;
    CRemoteCall::PushAction _onRequestFriend;
    platform::Listener _onReconnected;
    platform::Guard _guard;
};

}  // namespace zentrove
