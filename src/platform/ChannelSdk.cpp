/*
 * Answers the client's login, logout, payment and exit requests from settings. Logins, logouts,
 * exits and refused payments go through later, which puts the answer on a zero-delay timer so that
 * it does not run inside the request itself. A failed login takes one more step: showLoginFailure
 * puts up a box, and its button gives the answer. A payment in notify mode is answered by the HTTP
 * result instead. release ends all of this and sets _released, which login, logout and pay check;
 * init clears it again.
 */
#include "platform/ChannelSdk.h"

#include <algorithm>
#include <utility>

#include "platform/Diagnostics.h"
#include "platform/Json.h"
#include "platform/Runtime.h"
#include "platform/Settings.h"
#include "platform/Timers.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Screen.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/net/HttpClient.h"

namespace zentrove::platform {

// The settings are held by reference and read at each request, so they must outlive this object,
// and a changed value counts from the next request on.
ChannelSdk::ChannelSdk(const Settings& settings, Timers* timers) : _settings(settings), _timers(timers) {}

// Defined here because the header only forward-declares HttpClient, and the unique_ptr needs the
// full type to delete it.
ChannelSdk::~ChannelSdk() = default;

void ChannelSdk::init() {
    if (_init) return;
    _init = true;
    _released = false;
    notice(
        "[ChannelSdk] desktop stand-in for the channel SDK: login answers with the account of the settings "
        "channel.account.*, payments as the setting channel.pay says, no exit dialog of its own");
}

std::string ChannelSdk::getMetaDataConfig(const std::string& key) const {
    const std::string fallback = key == "UMENG_CHANNEL" ? "guanfang" : "";
    return _settings.getString("channel.metadata." + key, fallback);
}

void ChannelSdk::later(std::function<void()> fn) {
    // Without timers of its own the object looks up the runtime at each answer, so it may be built
    // before a runtime exists.
    Timers* timers = _timers;
    if (!timers) {
        if (auto* rt = Runtime::current()) timers = &rt->timers();
    }
    if (!timers) {
        notice("[ChannelSdk] no loop to answer on: the answer is dropped");
        return;
    }
    // Wrapped by the guard so that release can drop an answer that is already queued; the queued
    // functions of login and logout use this.
    timers->setTimeout(0, _guard.wrap(std::move(fn)));
}

void ChannelSdk::login() {
    if (_released) {
        notice("[ChannelSdk] login after release: ignored");
        return;
    }
    if (_settings.getBool("channel.loginFails", false)) {
        const std::string reason = _settings.getString("channel.loginFailReason", "login refused by the channel");
        notice("[ChannelSdk] login fails: " + reason);
        later([this, reason] { showLoginFailure(reason); });
        return;
    }
    ChannelUser user;
    user.userID = _settings.getString("channel.account.userID");
    user.username = _settings.getString("channel.account.username");
    user.token = _settings.getString("channel.account.token");
    user.channelID = _settings.getString("channel.account.channelID");
    user.channelUserID = _settings.getString("channel.account.channelUserID");
    user.productCode = _settings.getString("channel.account.productCode");
    notice("[ChannelSdk] login as " + user.username + " (" + user.userID + ")");
    // The account is copied into the answer, so settings changed before the next loop turn do not
    // alter it. The callback itself is looked up only when the answer runs.
    later([this, user] {
        if (_user.onLoginSuccess) _user.onLoginSuccess(user);
    });
}

void ChannelSdk::logout() {
    if (_released) return;
    later([this] {
        if (_user.onLogout) _user.onLogout();
    });
}

namespace {
// Off in the client: a record that only tests read would grow for as long as it runs.
bool g_keepRoleData = false;
// Both switches are shared by all ChannelSdk objects. Turning one off stops further recording but
// leaves what was already kept.
bool g_keepPayments = false;
}  // namespace

void ChannelSdk::pay(int total, const std::string& unitName, int count, const std::string& callBackInfo,
                     const std::string& callBackUrl, PayCallback callback) {
    const std::string mode = _settings.getString(PAY_SETTING, PAY_REFUSE);
    std::string line = "[ChannelSdk] pay ";
    line.append(std::to_string(total)).append(" for ").append(std::to_string(count)).append(" ").append(unitName);
    line.append(" (").append(callBackInfo).append(", notice ").append(callBackUrl).append("): ");
    // Any value other than "hold" and "notify" is logged as a refusal, because that is how it is
    // handled below.
    line.append(mode == PAY_HOLD || mode == PAY_NOTIFY ? mode : std::string(NO_PAYMENT));
    notice(line);
    // The callback has to be copied here, before the branches below move it away. Only hold mode
    // keeps it, as nothing else will answer that payment.
    if (g_keepPayments)
        _payments.push_back(
            {total, unitName, count, callBackInfo, callBackUrl, mode == PAY_HOLD ? callback : PayCallback{}});
    // Checked after the logging and recording, so a payment asked for after release still leaves
    // its trace but gets no answer.
    if (_released) return;
    if (mode == PAY_HOLD) return;  // the payment screen stays up; the player never finishes
    if (mode != PAY_NOTIFY) {
        if (callback) later([callback = std::move(callback)] { callback(false, NO_PAYMENT); });
        return;
    }
    // The channel's own service tells the game server, as the real one does after a payment.
    const Json info = Json::parse(callBackInfo, nullptr, false);
    // Gives a string value as it is and any other value as its JSON text: {"eid":"7","uid":42}
    // yields "7" and "42". A missing key, or info that is no JSON object, yields an empty text.
    auto field = [&info](const char* key) {
        if (!info.is_object() || !info.contains(key)) return std::string();
        const Json& v = info[key];
        return v.is_string() ? v.get<std::string>() : v.dump();
    };
    HttpRequest request;
    request.method = "POST";
    request.url = callBackUrl;
    request.form = {{"eid", field("eid")},
                    {"uid", field("uid")},
                    {"total", std::to_string(total)},
                    {"count", std::to_string(count)}};
    request.timeoutMs = 10000;
    // Made for the first notify payment, and again for the first one after a release.
    if (!_http) _http = std::make_unique<HttpClient>();
    _http->send(request, _guard.wrap([callback = std::move(callback)](const HttpResult& r) {
        // Only status 200 counts as paid. A 500 answers false with the response body, and a
        // request that got no response answers false with the transport error.
        const bool ok = r.ok && r.status == 200;
        notice(std::string("[ChannelSdk] payment ") + (ok ? "recorded" : "refused") + ": " +
               (r.ok ? std::to_string(r.status) + " " + r.text() : r.error));
        if (callback) callback(ok, ok ? r.text() : (r.ok ? r.text() : r.error));
    }));
}

void ChannelSdk::keepRoleData(bool on) { g_keepRoleData = on; }

void ChannelSdk::keepPayments(bool on) { g_keepPayments = on; }

void ChannelSdk::setExtRoleData(const std::string& json) {
    notice("[ChannelSdk] role data " + json);
    if (g_keepRoleData) _roleData.push_back(json);
}

void ChannelSdk::exit(ExitCallback callback) {
    if (!callback) return;
    // Read at the time of the request, so a later change of the setting does not affect an answer
    // on its way.
    const bool own = _settings.getBool("channel.ownExitDialog", false);
    later([callback = std::move(callback), own] { callback(own); });
}

namespace {

std::shared_ptr<display::TextField> label(const char* name, const std::string& text, double size, uint32_t colour,
                                          double x, double y, double width, double height) {
    auto tf = std::make_shared<display::TextField>();
    tf->setName(name);
    tf->setSize(size);
    tf->setTextColor(colour);
    tf->setAlign("center");
    tf->setWordWrap(true);
    tf->setWidth(width);
    tf->setHeight(height);
    tf->setX(x);
    tf->setY(y);
    tf->setText(text);
    // The text takes no mouse input, which leaves the press to the sprite it lies on.
    tf->setMouseEnabled(false);
    return tf;
}

}  // namespace

void ChannelSdk::showLoginFailure(const std::string& reason) {
    // A box still up from an earlier login is answered first: one answer per request.
    if (_dialog) {
        // Copied because _dialogReason is overwritten further down with the new reason.
        const std::string earlier = _dialogReason;
        closeDialog();
        if (_user.onLoginFailed) _user.onLoginFailed(earlier);
    }
    auto* screen = display::Screen::current();
    // With no screen there is no button to wait for, so the failure is answered at once.
    if (!screen) {
        if (_user.onLoginFailed) _user.onLoginFailed(reason);
        return;
    }
    display::Stage& stage = screen->stage();
    const double w = stage.stageWidth(), h = stage.stageHeight();
    // The box keeps 20 units free on each side of a narrow stage and stops growing at 420. A stage
    // of 480 by 800 gives boxW 420, bx 30 and by 290; a width of 400 gives boxW 360 and bx 20.
    const double boxW = std::min(w - 40, 420.0), boxH = 220;
    const double bx = (w - boxW) / 2, by = (h - boxH) / 2;

    auto box = std::make_shared<display::Sprite>();
    box->setName(DIALOG_NAME);
    // The shade takes every press: the client's screen beneath waits for the channel's answer.
    box->graphics().beginFill(0x000000, 0.5);
    box->graphics().drawRect(0, 0, w, h);
    box->graphics().endFill();
    auto panel = std::make_shared<display::Shape>();
    panel->setName("panel");
    panel->graphics().beginFill(0xf4f4f4);
    panel->graphics().drawRect(bx, by, boxW, boxH);
    panel->graphics().endFill();
    panel->graphics().beginFill(0x2b7de9);
    panel->graphics().drawRect(bx, by, boxW, 44);
    panel->graphics().endFill();
    box->addChild(panel);
    box->addChild(label("title", DIALOG_TITLE, 20, 0xffffff, bx, by + 10, boxW, 28));
    box->addChild(label("msg", reason, 18, 0x333333, bx + 20, by + 62, boxW - 40, 84));

    auto ok = std::make_shared<display::Sprite>();
    ok->setName("okBtn");
    ok->graphics().beginFill(0x2b7de9);
    ok->graphics().drawRect(0, 0, 140, 44);
    ok->graphics().endFill();
    // Centred in the panel, 16 units above its lower edge: with bx 30, by 290 and boxW 420 the
    // button stands at 170, 450.
    ok->setX(bx + (boxW - 140) / 2);
    ok->setY(by + boxH - 60);
    ok->addChild(label("okText", DIALOG_OK, 20, 0xffffff, 0, 10, 140, 28));
    ok->setMouseChildren(false);
    _dialogOk = listener([this] {
        const std::string why = _dialogReason;
        // Closed before the answer goes out, so a callback that asks for a new login finds no box
        // on show.
        closeDialog();
        if (_user.onLoginFailed) _user.onLoginFailed(why);
    });
    ok->addEventListener(display::MouseEvent::CLICK, _dialogOk);
    box->addChild(ok);

    // Kept so that closeDialog can find the box and the button can report the reason.
    _dialog = box;
    _dialogReason = reason;
    stage.addChild(box);
}

void ChannelSdk::closeDialog() {
    // The member is emptied first, so a repeated or nested call finds null and returns. No answer
    // is given here; that is left to the callers.
    auto box = std::exchange(_dialog, nullptr);
    if (!box) return;
    if (auto* parent = box->parent()) parent->removeFromParentOf(*box);
    _dialogOk.reset();
}

void ChannelSdk::release() {
    // The box goes without an answer, unlike a click on its button.
    closeDialog();
    _guard.reset();
    _http.reset();
    _released = true;
    // Lets a later init run in full and take requests again.
    _init = false;
    notice("[ChannelSdk] released");
}

}  // namespace zentrove::platform
