/*
 * Keeps the player's guide progress in memory and exchanges it with the server. getUserGuideInfo()
 * replaces the whole list, isGuide() reads it, and updateGuide2() raises one entry and has
 * ButtonService recompute its unlocks. nextGuide() builds on updateGuide2() and then reports the
 * step. Local state leads: a step counts as passed before the server has answered.
 */
#include "game/ui/guide/GuideService.h"

#include <limits>
#include <memory>
#include <stdexcept>

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/ButtonService.h"

namespace zentrove {

namespace {
std::unique_ptr<GuideService>& slot() {
    static std::unique_ptr<GuideService> s;
    return s;
}
bool& exists() {
    static bool e = false;
    return e;
}
void showMessage(const std::string& text) { MessageBox::popWithData(text); }
GuideService::MessageBoxFn& messageBox() {
    static GuideService::MessageBoxFn fn = showMessage;
    return fn;
}
}  // namespace

// A missing or non-numeric step gives 0, so the guide is listed but not begun; only a missing or
// empty name rejects the entry.
std::optional<GuideProgress> GuideProgress::fromJson(const Json& entry) {
    if (!entry.is_object() || !entry.contains("guideName")) return std::nullopt;
    GuideProgress p;
    p.guideName = TableValue::text(entry["guideName"]);
    if (p.guideName.empty()) return std::nullopt;
    auto step = entry.contains("step") ? TableValue::number(entry["step"]) : std::nullopt;
    // A server's step beyond int's range is held at its end, never wrapped round.
    p.step = step ? TableValue::wholeInt(*step) : 0;
    return p;
}

GuideService& GuideService::inst() {
    if (!slot()) slot() = std::make_unique<GuideService>();
    return *slot();
}

void GuideService::reset() { slot().reset(); }

GuideService::GuideService() {
    if (exists()) throw std::logic_error("singlenton Error");
    exists() = true;
}

GuideService::~GuideService() { exists() = false; }

// An empty function restores the common message box, so messageBox() can be called without a
// check.
void GuideService::setMessageBox(MessageBoxFn fn) { messageBox() = fn ? std::move(fn) : MessageBoxFn(showMessage); }

void GuideService::getUserGuideInfo(Callback cb, FailCallback onFail, Callback onFailClosed) {
    CEngine::enterModule(LOADING_MODULE);
    CRemoteCall::o().request(
        ROUTE_GET, Json::object(),
        _guard.wrap([this, cb = std::move(cb), onFail = std::move(onFail),
                     onFailClosed = std::move(onFailClosed)](const Json& reply) {
            if (!reply.is_object() || reply.contains("errcode")) {
                std::string text =
                    reply.is_object() && reply.contains("errmsg") ? TableValue::text(reply["errmsg"]) : "";
                if (text.empty()) text = UNKNOWN_ERROR;
                // With onFailClosed the common box is used directly, even when setMessageBox() has
                // installed another, because MessageBoxFn has no way to report closing.
                if (onFailClosed) MessageBox::popWithData(text, onFailClosed);
                else messageBox()(text);
                // Nobody else would take the overlay away: the caller waits for a reply that came.
                CEngine::exitModule(LOADING_MODULE);
                // Runs at once, while the message may still be open; onFailClosed is the one that
                // waits for the player.
                if (onFail) onFail(reply);
                return;
            }
            std::vector<GuideProgress> list;
            if (reply.contains("guides") && reply["guides"].is_array()) {
                for (const auto& entry : reply["guides"]) {
                    if (auto p = GuideProgress::fromJson(entry)) list.push_back(*p);
                    else CToolLog::o().warn(std::string("guide entry without a name skipped: ").append(entry.dump()));
                }
            } else {
                CToolLog::o().warn("guide info without a list of guides; none passed");
            }
            // Stored before cb, so cb can already ask isGuide(). A reply without a list still gets
            // here and leaves an empty list, not the old one.
            _guides = std::move(list);
            if (cb) cb();
        }));
}

// True once the stored step has reached the asked one: with step 2 stored, asking 2 gives true and
// 3 gives false. A guide not in the list gives false even for step 0, as does any question before
// the first load.
bool GuideService::isGuide(const std::string& guideName, int step) const {
    if (!_guides) return false;
    for (const auto& g : *_guides)
        if (g.guideName == guideName) return g.step >= step;
    return false;
}

void GuideService::updateGuide2(const std::string& guideName) {
    // Progress can be raised before the first load; a later successful load replaces this list,
    // including what was raised here.
    if (!_guides) _guides.emplace();
    bool found = false;
    for (auto& g : *_guides) {
        if (g.guideName == guideName) {
            if (g.step < std::numeric_limits<int>::max()) ++g.step;
            found = true;
            break;
        }
    }
    // Starts at 1, not 0, because this call itself passes the first step.
    if (!found) _guides->push_back({guideName, 1});
    ButtonService::inst().unlockButton();
}

// The local step is not taken back if the server refuses; the failure is only logged. The reply
// handler copies the name and uses no member, so it does not depend on this object's lifetime.
void GuideService::nextGuide(const std::string& guideName, Callback cb) {
    updateGuide2(guideName);
    if (cb) cb();
    CRemoteCall::o().request(ROUTE_OVER, {{"guide", guideName}}, [guideName](const Json& reply) {
        if (!reply.is_object() || reply.contains("errcode")) CToolLog::o().debug("引导提交失败,guideName:" + guideName);
    });
}

}  // namespace zentrove
