/*
 * Takes the player through one hero choice: it loads two bundles, builds the screen off the stack,
 * asks for the heroes and pushes the scene only when there are some to offer. chooseHero sends a
 * pick and reports success through its callback; it does not exit the module itself. On exit the
 * scene is dropped first and the "cb" of the entry parameter runs after that. The callbacks go
 * through _entry, so takeDown cuts off late ones.
 */
#include "game/module/heroCard/CModuleChooseHero.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/heroCard/choose/ChooseHeroView.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleChooseHero] ") + what); }

// The reply's own words win; the language key is looked up only when they are empty.
std::string textOr(const std::string& text, const char* key) {
    return text.empty() ? CToolLanguage::o().getLanguageStringOrEmpty(key) : text;
}

}  // namespace

CModuleChooseHero::CModuleChooseHero() : CModuleBase(NAME) {}

CModuleChooseHero::~CModuleChooseHero() {
    _entry.reset();
    _loading.exit();
    _choiceWait.exit();
}

// The presence of errcode decides, not its value: {"errcode": 0} counts as failed, while
// {"err_msg": ""} without a code does not. A lone errmsg is no sign of failure here, although
// failureText reads it.
bool CModuleChooseHero::failed(const Json& reply) {
    if (!reply.is_object() || reply.contains("errcode")) return true;
    const auto& msg = TableValue::cell(reply, "err_msg");
    return !msg.is_null() && !TableValue::text(msg).empty();
}

// An empty err_msg does not end the search: {"err_msg": "", "errmsg": "full"} gives "full".
std::string CModuleChooseHero::failureText(const Json& reply) {
    for (const char* key : {"err_msg", "errmsg"}) {
        const auto& msg = TableValue::cell(reply, key);
        if (msg.is_null()) continue;
        std::string text = TableValue::text(msg);
        if (!text.empty()) return text;
    }
    return {};
}

void CModuleChooseHero::onEnter(const Params& params) {
    if (isEnter()) {
        // One choice at a time: a second enter keeps the visit under way.
        CModuleBase::onEnter(params);
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    // Kept for onExit, which reads "cb" from it; anything but an object is replaced by an empty
    // one.
    _params = params.is_object() ? params : Json::object();
    _loading = LoadingHold::enter();
    CClass::loadBundle({BUNDLE, CARD_BUNDLE}, nullptr, [fn = _entry.wrap([this] { build(); })]() mutable { fn(); });
}

// Runs once the bundles are in. The scene is made before the list is asked for, so onList has only
// to push it.
void CModuleChooseHero::build() {
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    auto art = cls ? cls->create() : nullptr;
    if (!art) {
        // Nothing to show: the visit ends at once, and the caller goes on.
        logError(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; the hero choice is not shown");
        _loading.exit();
        CEngine::exitModule(NAME);
        return;
    }
    _view = std::make_shared<ChooseHeroView>(art);
    _scene = std::make_shared<QCpuLayerScene>("ChooseHeroScene");
    _scene->normalLayer().addChild(_view);
    CRemoteCall::o().request(ROUTE_LIST, Json::object(), _entry.wrap([this](const Json& reply) { onList(reply); }));
}

void CModuleChooseHero::onList(const Json& reply) {
    _loading.exit();
    const auto& list = TableValue::cell(reply, "heroList");
    if (failed(reply) || !list.is_array() || list.empty()) {
        // The screen offers no way out, so without offers it is never shown.
        logError(std::string("no heroes to offer: ").append(reply.dump()));
        giveUp(textOr(failureText(reply), KEY_NO_OFFERS));
        return;
    }
    // list is captured as a copy: outside the lambda it is a reference tied to reply, which may be
    // gone when the push calls back.
    QELDirector::o().pushScene(_scene, _entry.wrap([this, list] {
        if (!_view) return;
        _view->setHeroData(list);
        _view->refreshUI();
    }));
}

void CModuleChooseHero::giveUp(const std::string& text) {
    auto leave = _entry.wrap([] { CEngine::exitModule(NAME); });
    // A false result means no box will call leave, so it runs here; otherwise the visit would stay
    // open.
    if (!MessageBox::popWithData(text, leave)) leave();
}

// _choosing admits one pick at a time: a second one sent during the wait is dropped and its
// callback is not called. A refusal clears the flag, so the player can pick again.
void CModuleChooseHero::chooseHero(int cardid, Callback callback) {
    if (!isEnter() || _choosing) return;
    _choosing = true;
    _choiceWait = LoadingHold::enter();
    CRemoteCall::o().request(ROUTE_CHOOSE, {{"cardid", cardid}},
                             _entry.wrap([this, cardid, callback = std::move(callback)](const Json& reply) {
                                 _choiceWait.exit();
                                 _choosing = false;
                                 if (failed(reply)) {
                                     logError(std::string("the choice of ")
                                                  .append(std::to_string(cardid))
                                                  .append(" was refused: ")
                                                  .append(reply.dump()));
                                     MessageBox::popWithData(textOr(failureText(reply), KEY_CHOICE_FAILED));
                                     return;
                                 }
                                 // Comes before the callback, so the guide step has been passed by
                                 // the time the caller goes on.
                                 GuideService::inst().updateGuide2(GUIDE);
                                 if (callback) callback();
                             }));
}

void CModuleChooseHero::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    // Copied before takeDown sets _params to null; the lambda carries its own copy because the
    // drop may call back later.
    const Json cb = TableValue::cell(_params, "cb");
    takeDown([cb] { ParamRef::call(cb); });
}

void CModuleChooseHero::takeDown(const std::function<void()>& then) {
    _entry.reset();
    _loading.exit();
    _choiceWait.exit();
    _choosing = false;
    _params = nullptr;
    auto scene = std::move(_scene);
    _scene.reset();
    // The scene holds the view until it is disposed.
    _view.reset();
    // A visit that ends while the bundles still load has no scene yet; then has to run all the
    // same, or the caller would wait for its cb.
    if (!scene) {
        if (then) then();
        return;
    }
    QELDirector::o().dropScene(scene, [then] {
        if (then) then();
    });
}

void CModuleChooseHero::onDestroy(const Params& params) {
    // A destroy passes no continuation, so the caller's cb is not run from here.
    takeDown(nullptr);
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
