#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

// The system menu's page around the art clip "menu.main": settings with the
// account binding, gallery, achievements, help, the two code boxes, the game's
// microblog page and logging out. While it exists it performs the logout the
// channel SDK reports.
class MenuView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "MenuView";
    static constexpr const char* ROUTE_BIND_INFO = "main.bindHandler.getBindInfo";
    // The spinner comes at once after a quit, and the SDK is asked this much later.
    static constexpr double QUIT_DELAY_MS = 10;
    // Setting: the address of the game's page on the microblog service.
    static constexpr const char* SETTING_WEIBO_URL = "menu.weiboUrl";

    explicit MenuView(platform::display::DisplayObjectPtr mc);
    std::string className() const override { return "MenuView"; }

    const platform::display::DisplayObjectPtr& mc() const { return _mc; }
    // The entry of that name in the clip, or none.
    platform::display::DisplayObject* part(const std::string& name) const;

    // Each entry's action, as its click runs it.
    void onSystem();
    void onGallery();
    void onAchievement();
    void onTutorial();
    void onDhm();
    void onSbm();
    void onWeibo();
    void onQuit();
    void onClose();

    // The channel SDK reported a logout: back to the login screen.
    void logout();
    // The steps of that logout: overlay down, menu left, socket closed, login forgotten, login state.
    static void logoutSteps();

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void _showAchNewIcon();
    void _wire(const std::string& name, void (MenuView::*action)());
    void _onBindInfo(const Json& reply);

    platform::display::DisplayObjectPtr _mc;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onAdded;
    platform::Subscription _onLogout;
    platform::TimerId _quitTimer = 0;
    // A reply or a timer that finds the view gone does nothing for it.
    platform::OwnedTimers _timers;
    bool _listening = false;
};

}  // namespace zentrove
