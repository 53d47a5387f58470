#pragma once
#include <memory>
#include <optional>
#include <string>

#include "game/ui/battle/BattleSettingView.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

class MicroBlog;
class QQLoginView;

// The hub's settings: the battle settings' switches, the battle speed and the
// reminders switch, and the binding of the game account to a microblog and a
// QQ account (the server keeps the tie; this view shows its state).
class SystemView : public BattleSettingView {
public:
    static constexpr const char* LAYER_NAME = "SystemView";
    static constexpr const char* CLASS_NAME = "menu.system";
    static constexpr const char* BUNDLE_FILE = "menu.bundle";
    static constexpr const char* ROUTE_BIND_WEIBO = "main.bindHandler.bindWeibo";
    static constexpr const char* ROUTE_BIND_QQ = "main.bindHandler.bindQQ";

    static constexpr unsigned WEIBO_NOT_BOUND = 10;
    static constexpr unsigned WEIBO_BOUND_SELF_MAPPED = 100;
    static constexpr unsigned WEIBO_BOUND_OTHER_MAPPED = 200;
    static constexpr unsigned QQ_NOT_BOUND = 20;
    static constexpr unsigned QQ_BOUND_SELF_MAPPED = 120;
    static constexpr unsigned QQ_BOUND_OTHER_MAPPED = 220;

    // The speeds offered, each on its pair of buttons "speed<suffix>Btn" (choose) and "speed<suffix>OnBtn" (chosen).
    static constexpr std::pair<double, const char*> SPEEDS[] = {{1, "1"}, {1.5, "1_5"}, {2, "2"}};

    SystemView(unsigned weiboState, unsigned qqState, std::optional<std::string> weiboNickname = std::nullopt,
               std::optional<std::string> qqNickname = std::nullopt, bool lite = false);
    // From the reply of the binding query: "weiboStatus", "qqStatus", "weiboNickname", "qqNickname".
    static std::shared_ptr<SystemView> fromBindInfo(const Json& reply);
    ~SystemView() override;
    std::string className() const override { return LAYER_NAME; }
    void dispose() override;

    unsigned weiboState() const { return _weiboState; }
    unsigned qqState() const { return _qqState; }
    // The running binding's sign-in, while one was started.
    MicroBlog* microBlog() const { return _microBlog.get(); }
    QQLoginView* qqLogin() const { return _qqLogin.get(); }

protected:
    void _initView(const CClass::ClassRef& cls) override;

private:
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    void wire(const std::string& name, platform::Listener& l, std::function<void()> action);
    void showBound(const char* button, const char* text, const char* key, const std::string& nickname);
    void showSpeed();
    void chooseSpeed(double speed);
    void bindWeibo();
    void bindQQ();
    void onWeiboCode(const Json& result);
    void onQQCode(const Json& result);
    void onWeiboBound(const Json& reply);
    void onQQBound(const Json& reply);

    unsigned _weiboState;
    unsigned _qqState;
    std::optional<std::string> _weiboNickname;
    std::optional<std::string> _qqNickname;
    bool _lite;
    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<platform::display::Sprite> _liteCover;
    std::shared_ptr<platform::display::Sprite> _liteMask;
    std::shared_ptr<MicroBlog> _microBlog;
    std::shared_ptr<QQLoginView> _qqLogin;
    platform::Listener _onWeiboBtn, _onQQBtn, _onWeiboResult, _onQQResult, _onLiteClick;
    platform::Listener _onSpeed[3];
    bool _disposedHere = false;
    platform::Guard _guard;
};

}  // namespace zentrove
