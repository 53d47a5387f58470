/*
 * Extends the battle settings panel with a notification switch, account binding for the microblog
 * and QQ, and the choice of battle speed. The bind states come from a server reply or the
 * constructor and decide, for each account, whether a button or the bound nickname shows. Pressing
 * a bind button opens a login page, whose code goes to the server, and the server's answer updates
 * the panel. The lite form shows only a band of the panel and closes on a click. Callbacks pass
 * through _guard, which dispose resets before it takes anything apart.
 */
#include "game/ui/menu/SystemView.h"

#include <cmath>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/systemSetting/CSystemSetting.h"
#include "game/data/systemSetting/CSystemSettingManager.h"
#include "game/microblog/MicroBlog.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/login/QQLoginView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Screen.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[SystemView] " + what); }

std::string lang(const char* key) { return CToolLanguage::o().getLanguageString(key); }

// A state as the server sent it: a number or a numeric text; anything else is "not bound".
unsigned stateOf(const Json& reply, const char* key) {
    auto n = LooseValue::number(LooseValue::field(reply, key));
    // NaN, infinite and negative values are sorted out before the cast, because converting them to
    // unsigned is undefined in C++. A fraction is cut off: 2.9 gives 2, while -1 gives 0.
    if (!n || !std::isfinite(*n) || *n < 0) return 0;
    return static_cast<unsigned>(*n);
}

std::optional<std::string> nicknameOf(const Json& reply, const char* key) {
    const Json& v = LooseValue::field(reply, key);
    // Null means that there is no nickname; _initView then shows an empty line in its place.
    if (v.is_null()) return std::nullopt;
    return LooseValue::text(v);
}

std::shared_ptr<platform::display::Stage> screenStage() {
    // Without a current screen the result is null, and it is passed to the login pages as it is.
    auto* screen = platform::display::Screen::current();
    return screen ? screen->stagePtr() : nullptr;
}

}  // namespace

SystemView::SystemView(unsigned weiboState, unsigned qqState, std::optional<std::string> weiboNickname,
                       std::optional<std::string> qqNickname, bool lite)
    : BattleSettingView(LAYER_NAME, CLASS_NAME, BUNDLE_FILE),
      _weiboState(weiboState),
      _qqState(qqState),
      _weiboNickname(std::move(weiboNickname)),
      _qqNickname(std::move(qqNickname)),
      _lite(lite) {
    // Off: no reminders are scheduled when the game goes to the background.
    _addSwitch("notify", CSystemSetting::NOTIFICATION_KEY);
}

std::shared_ptr<SystemView> SystemView::fromBindInfo(const Json& reply) {
    // Both states are unsigned and both nicknames are optional strings, so swapping the two
    // accounts would still compile: the microblog comes first in each pair. The lite argument is
    // left at its default.
    return std::make_shared<SystemView>(stateOf(reply, "weiboStatus"), stateOf(reply, "qqStatus"),
                                        nicknameOf(reply, "weiboNickname"), nicknameOf(reply, "qqNickname"));
}

SystemView::~SystemView() = default;

DisplayObjectPtr SystemView::part(const std::string& name) const {
    // The cast gives null for an unset _clip too, so a call before _initView or after dispose logs
    // a warning and returns null. Callers have to test the result.
    auto* holder = dynamic_cast<DisplayObjectContainer*>(_clip.get());
    DisplayObjectPtr c = holder ? holder->getChildByName(name) : nullptr;
    if (!c) warn("the panel has no " + name);
    return c;
}

void SystemView::wire(const std::string& name, platform::Listener& l, std::function<void()> action) {
    auto target = part(name);
    if (!target) return;
    // The listener is stored in the caller's member. These button listeners are not taken off in
    // dispose; it is the guard around the action that ends their effect. If the part is missing,
    // the member stays unchanged.
    l = platform::listener([fn = _guard.wrap(std::move(action))]() mutable { fn(); });
    target->addEventListener(MouseEvent::CLICK, l);
}

void SystemView::_initView(const CClass::ClassRef& cls) {
    // The base call has to come first, because _clip is taken from _reel straight after it.
    // Without a clip nothing below is built or wired.
    BattleSettingView::_initView(cls);
    _clip = _reel;
    if (!_clip) return;
    const auto& config = CApplicationConfig::o();
    if (_lite) {
        // A fully transparent sheet the size of the stage, added after the clip and so lying above
        // it. It takes the clicks meant for the panel, and any of them removes the view.
        _liteCover = std::make_shared<platform::display::Sprite>();
        _liteCover->setName("liteCover");
        _liteCover->graphics().beginFill(0x000000, 0);
        _liteCover->graphics().drawRect(0, 0, config.STAGE_WIDTH, config.STAGE_HEIGHT);
        _liteCover->graphics().endFill();
        addChild(_liteCover);
        _onLiteClick = platform::listener([fn = _guard.wrap([this] { removeFromParent(true); })]() mutable { fn(); });
        _liteCover->addEventListener(MouseEvent::CLICK, _onLiteClick);
    }
    wire("bindQQBtn", _onQQBtn, [this] { bindQQ(); });
    wire("bindWeiboBtn", _onWeiboBtn, [this] { bindWeibo(); });
    for (const char* name : {"weibotxt", "qqtxt"})
        if (auto* tf = dynamic_cast<TextField*>(part(name).get())) CFontUtils::setEmbeddedFonts(*tf);
    // Only the state bound to this player hides the button and shows a nickname. Every other
    // value, including an account bound elsewhere, leaves the button available.
    if (_weiboState == WEIBO_BOUND_SELF_MAPPED) {
        showBound("bindWeiboBtn", "weibotxt", "WEIBO_BIND_MSG_SELF_BIND", _weiboNickname.value_or(""));
    } else {
        if (auto t = part("weibotxt")) t->setVisible(false);
        if (auto b = part("bindWeiboBtn")) b->setVisible(true);
    }
    // The same rule as for the microblog, decided by the QQ state alone, so one account can show
    // its name while the other shows its button.
    if (_qqState == QQ_BOUND_SELF_MAPPED) {
        showBound("bindQQBtn", "qqtxt", "QQ_BIND_MSG_SELF_BIND", _qqNickname.value_or(""));
    } else {
        if (auto t = part("qqtxt")) t->setVisible(false);
        if (auto b = part("bindQQBtn")) b->setVisible(true);
    }
    for (size_t i = 0; i < std::size(SPEEDS); ++i) {
        const double speed = SPEEDS[i].first;
        // Each speed has its own listener slot and carries its own copy of the value. Only the
        // "Btn" parts are wired; the "OnBtn" part that marks the chosen speed has no click action
        // here.
        wire(std::string("speed") + SPEEDS[i].second + "Btn", _onSpeed[i], [this, speed] { chooseSpeed(speed); });
    }
    showSpeed();
    if (_lite) {
        _liteMask = std::make_shared<platform::display::Sprite>();
        _liteMask->graphics().beginFill(0x000000, 1);
        // The visible band starts a third of the way down and is half the stage high: on a stage
        // 600 high it runs from 200 to 500. Dividing by 3.0 and 2.0 keeps fractions if the height
        // is a whole number.
        _liteMask->graphics().drawRect(0, config.STAGE_HEIGHT / 3.0, config.STAGE_WIDTH, config.STAGE_HEIGHT / 2.0);
        _liteMask->graphics().endFill();
        // Beneath the cover: a mask still takes presses, and every click must reach the cover.
        addChildAt(_liteMask, getChildIndex(_liteCover.get()));
        _clip->setMask(_liteMask);
    }
}

void SystemView::showBound(const char* button, const char* text, const char* key, const std::string& nickname) {
    // The button and the text share the place for one account, so one is hidden as the other
    // appears. Used both when the panel is built and after a successful binding.
    if (auto b = part(button)) b->setVisible(false);
    auto t = part(text);
    if (auto* tf = dynamic_cast<TextField*>(t.get())) {
        CFontUtils::setEmbeddedFonts(*tf, lang(key) + "\n" + nickname);
        tf->setVisible(true);
    }
}

void SystemView::showSpeed() {
    const double current = CSystemSettingManager::getBattleSpeed();
    for (const auto& [speed, suffix] : SPEEDS) {
        // The comparison is exact, so the stored speed must equal an entry of SPEEDS. If it
        // matches none, no speed is marked and all the plain buttons stay visible.
        const bool chosen = speed == current;
        if (auto b = part(std::string("speed") + suffix + "Btn")) b->setVisible(!chosen);
        if (auto b = part(std::string("speed") + suffix + "OnBtn")) b->setVisible(chosen);
    }
}

void SystemView::chooseSpeed(double speed) {
    // Through the panel's own copy of the record, so a later switch does not put the old speed back.
    _storeSetting("battleSpeed", speed);
    // showSpeed reads the speed back from the settings manager, so it has to follow the store.
    showSpeed();
}

void SystemView::bindWeibo() {
    // A repeated press first takes the listener off the earlier login, so that a late result from
    // it is not handled beside the new one.
    if (_microBlog) _microBlog->removeEventListener(MicroBlog::LOGIN_RESULT, _onWeiboResult);
    _microBlog = MicroBlog::fromSettings();
    _onWeiboResult = platform::listener([fn = _guard.wrap([this](const Json& result) { onWeiboCode(result); })](
                                            platform::Event&, const Json& data) mutable { fn(data); });
    // Attached before the page opens, so the result cannot come ahead of its listener.
    _microBlog->addEventListener(MicroBlog::LOGIN_RESULT, _onWeiboResult);
    _microBlog->webviewLogin(screenStage());
}

void SystemView::onWeiboCode(const Json& result) {
    // The overlay ends with the reply even when the view is gone by then.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    // Only the part that touches the view is guarded. The hold is captured separately, so it can
    // be ended without the view.
    auto shown = _guard.wrap([this](const Json& reply) { onWeiboBound(reply); });
    CRemoteCall::o().request(ROUTE_BIND_WEIBO, Json{{"code", LooseValue::text(LooseValue::field(result, "code"))}},
                             [hold, shown](const Json& reply) mutable {
                                 // The hold ends before the reply is examined, so a failed reply
                                 // releases the overlay as well, and a message box opens after it
                                 // is gone.
                                 hold->exit();
                                 shown(reply);
                             });
}

void SystemView::onWeiboBound(const Json& reply) {
    // A failed binding leaves the panel and the stored state unchanged, with no message from here.
    if (!reply.is_object() || reply.contains("errcode")) return;
    const unsigned state = stateOf(reply, "state");
    // Success updates the state, tells the player and swaps the button for the nickname. An
    // account bound to someone else brings only a message and keeps the button for another try;
    // other states do nothing.
    if (state == WEIBO_BOUND_SELF_MAPPED) {
        _weiboState = state;
        MessageBox::popWithData(lang("WEIBO_BIND_MSG_OK"));
        showBound("bindWeiboBtn", "weibotxt", "WEIBO_BIND_MSG_SELF_BIND",
                  LooseValue::text(LooseValue::field(reply, "nickname")));
    } else if (state == WEIBO_BOUND_OTHER_MAPPED) {
        MessageBox::popWithData(lang("WEIBO_BIND_MSG_OTHER_BIND"));
    }
}

void SystemView::bindQQ() {
    // As in bindWeibo, the previous login loses its listener before it is replaced, so only the
    // latest attempt can deliver a code.
    if (_qqLogin) _qqLogin->removeEventListener(QQLoginEvent::LOGIN_SUCCESSFUL, _onQQResult);
    _qqLogin = QQLoginView::fromSettings();
    _onQQResult = platform::listener([fn = _guard.wrap([this](const Json& result) { onQQCode(result); })](
                                         platform::Event&, const Json& data) mutable { fn(data); });
    _qqLogin->addEventListener(QQLoginEvent::LOGIN_SUCCESSFUL, _onQQResult);
    _qqLogin->webviewLogin(screenStage());
}

void SystemView::onQQCode(const Json& result) {
    // No loading hold is entered for this request, so the whole reply handler can sit behind the
    // guard.
    auto shown = _guard.wrap([this](const Json& reply) { onQQBound(reply); });
    CRemoteCall::o().request(ROUTE_BIND_QQ, Json{{"code", LooseValue::text(LooseValue::field(result, "code"))}},
                             [shown](const Json& reply) mutable { shown(reply); });
}

void SystemView::onQQBound(const Json& reply) {
    if (!reply.is_object() || reply.contains("errcode")) return;
    const unsigned state = stateOf(reply, "state");
    // Follows the same cases as onWeiboBound. Both accounts share the success text
    // WEIBO_BIND_MSG_OK, so changing it affects both, while the text for an account bound
    // elsewhere is separate.
    if (state == QQ_BOUND_SELF_MAPPED) {
        _qqState = state;
        MessageBox::popWithData(lang("WEIBO_BIND_MSG_OK"));
        showBound("bindQQBtn", "qqtxt", "QQ_BIND_MSG_SELF_BIND",
                  LooseValue::text(LooseValue::field(reply, "nickname")));
    } else if (state == QQ_BOUND_OTHER_MAPPED) {
        MessageBox::popWithData(lang("QQ_BIND_MSG_OTHER_BIND"));
    }
}

void SystemView::dispose() {
    // A second call would run the base class's dispose again, so it stops here.
    if (_disposedHere) return;
    _disposedHere = true;
    // Reset first, so that a click, login result or reply arriving during or after the steps below
    // no longer reaches the view.
    _guard.reset();
    // The listeners come off while the login objects still exist; after the resets below there
    // would be nothing left to remove them from.
    if (_microBlog) _microBlog->removeEventListener(MicroBlog::LOGIN_RESULT, _onWeiboResult);
    if (_qqLogin) _qqLogin->removeEventListener(QQLoginEvent::LOGIN_SUCCESSFUL, _onQQResult);
    // Dropping them closes a page still open.
    _microBlog.reset();
    _qqLogin.reset();
    if (_liteCover) _liteCover->removeEventListener(MouseEvent::CLICK, _onLiteClick);
    // The clip is let go before the base class disposes, and from then on part finds nothing.
    _clip.reset();
    BattleSettingView::dispose();
}

}  // namespace zentrove
