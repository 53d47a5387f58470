#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/ui/ScrollContainer.h"

namespace zentrove {

class QCpuGpuScene;
class QCpuLayerScene;
class MainSceneBg;
class MainSceneUserInfo;
class ChatEntery;
class RemoteMSGView;
class TopButtonContainer;
class MenuContainer;
class BgButton;

// The hub screen: a full-screen scroll container whose horizontal drags leave
// the content in place and turn the planet and the mountains behind it.
class MainSceneGpu : public platform::ui::ScrollContainer {
public:
    static constexpr const char* NAME = "MainSceneGpu";
    static constexpr double START_ROTATION = -0.767937889560497;
    static constexpr double START_POSITION = 368;
    // Seconds of the programmatic scroll of setRotation.
    static constexpr double ROTATE_SECONDS = 0.5;
    static constexpr int FALLBACK_MS = 5000;
    static constexpr int STORY_AWARD_MS = 10000;
    static constexpr double INTRO_ROTATION = -0.64;
    static constexpr double MENU_X = 854, MENU_Y = 536;
    static constexpr double SP_X = 35, SP_Y = 181;
    static constexpr const char* SP_BUTTON = "btn_ms_specialEvent";

    explicit MainSceneGpu(std::shared_ptr<QCpuGpuScene> scene);
    ~MainSceneGpu() override;
    std::string className() const override { return "MainSceneGpu"; }

    // A drag is in progress (from "scrollStart" to "scrollComplete").
    bool isScrolling() const { return _scrolling; }
    void startGuide();
    void setButtonVisible();
    double getRotation() const { return _rotation; }
    void setRotation(double r);
    void showSpEnter(const Json& record);
    void hideSpEnter();
    void hideFirstChargeBtn();
    // Ends subscriptions and timers, disposes the children, releases the bundle use.
    void dispose() override;
    bool isDisposed() const { return _disposed; }

    MainSceneBg* background() const { return _bg.get(); }
    // What a day/night switch fades: the background layers.
    std::shared_ptr<platform::display::DisplayObject> backgroundLayers() const;
    MainSceneUserInfo* userInfo() const { return _userInfo.get(); }
    ChatEntery* chatEntery() const { return _chatEntery.get(); }
    RemoteMSGView* marquee() const { return _marquee.get(); }
    TopButtonContainer* topButtons() const { return _topButtons.get(); }
    MenuContainer* menu() const { return _menu.get(); }
    BgButton* spEnterButton() const { return _spButton.get(); }
    const Json& spRecord() const { return _spRecord; }
    bool checkinPending() const { return _checkinPending; }
    // The day/night bundle this view was built from.
    const std::string& asset() const { return _asset; }

    void setHorizontalScrollPosition(double v) override;
    platform::display::DisplayObject* hitTest(platform::display::Point local, bool forTouch = false) override;

    const platform::display::DisplayObjectPtr& guideClip() const { return _guideClip; }

protected:
    void calculateScrollRange() override;
    void refreshClipRect() override;
    void layoutChildren() override;

private:
    void onInitialize();
    void onStage();
    void afterCheckin();
    void enterCheckin();
    void onSpTap();
    void onFright(const Json& body);
    void onStoryAward(const Json& body);
    enum class Building { Fight, Fragment };
    void showIntroduction(const std::string& guide, int frame, Building building);
    void buildChildren();
    void regroup(platform::Event& e);

    // Weak: the scene holds this view.
    std::weak_ptr<QCpuGpuScene> _pair;
    std::string _asset;
    double _rotation = START_ROTATION;
    bool _scrolling = false;
    bool _initialized = false;
    bool _disposed = false;
    bool _checkinPending = false;
    bool _triggered = false;
    bool _turning = true;
    platform::TimerId _fallbackTimer = 0;
    Json _spRecord;

    std::shared_ptr<MainSceneBg> _bg;
    std::shared_ptr<MainSceneUserInfo> _userInfo;
    std::shared_ptr<ChatEntery> _chatEntery;
    std::shared_ptr<RemoteMSGView> _marquee;
    std::shared_ptr<TopButtonContainer> _topButtons;
    std::shared_ptr<MenuContainer> _menu;
    std::shared_ptr<BgButton> _spButton;
    std::shared_ptr<platform::display::DisplayObject> _guideClip;

    platform::Listener _capture, _added, _scrollStart, _scrollComplete, _spTap, _guideTap;
    platform::Subscriptions _bus;
    std::shared_ptr<std::function<void(const Json&)>> _pushFright, _pushFriend, _pushStory;
    std::shared_ptr<std::function<void(const Json&)>> _checkinCallback;
    // The fallback and story-award timers, and the guard of pushes, replies and taps.
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
