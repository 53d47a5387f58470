/*
 * Four parts are collected in whichever order they arrive: the view's clip from the bundle, the
 * spent exp, the hero record and the finished achievements. Each answer handler stores its part,
 * sets its flag and calls completionTest, which builds the view and pushes its scene once all four
 * flags are set. A refused request or a missing clip goes to fail instead. The callbacks run
 * through the _entry guard, so resetting it is what ends an entry, on failure, exit and
 * destruction alike.
 */
#include "game/module/heroCard/CModuleHeroCardUpgrade.h"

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
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/heroCard/tree/CardHeroUpgradeView.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleHeroCardUpgrade] ") + what); }

}  // namespace

CModuleHeroCardUpgrade::CModuleHeroCardUpgrade() : CModuleBase(NAME) {}

// The callbacks capture this as a bare pointer, so the guard goes before the members they would
// touch.
CModuleHeroCardUpgrade::~CModuleHeroCardUpgrade() {
    _entry.reset();
    _loading.exit();
}

void CModuleHeroCardUpgrade::onEnter(const Params& params) {
    if (isEnter()) {
        // One tree at a time: a second enter keeps the shown one.
        CModuleBase::onEnter(params);
        return;
    }
    CModuleBase::onEnter(params);
    // Answers still out from an earlier entry lose their guard before the state is cleared, so
    // they cannot fill the new one.
    _entry.reset();
    _clipLoaded = _costExpLoaded = _heroLoaded = _achievementsLoaded = false;
    _clip.reset();
    _view.reset();
    _achievementIds.clear();
    _hero.reset();
    _playerData.reset();
    if (params.is_object()) {
        _hero = ParamRef::get<CHeroCardInfo>(TableValue::cell(params, "heroCard"));
        _playerData = ParamRef::get<CAccountInfo>(TableValue::cell(params, "playerData"));
        if (!_hero) logError("the parameter holds no hero record: the hero card is asked for");
    }
    // A handed-over record counts as loaded: the hero request below is skipped and three answers
    // remain to wait for.
    _heroLoaded = static_cast<bool>(_hero);

    // While this is set, fail only notes the failure, and each later step checks that note before
    // it starts. A bundle that answers at once cannot finish the entry early, because the
    // spent-exp flag is still false.
    _entering = true;
    _failedEntering = false;
    CClass::loadBundle({BUNDLE}, nullptr, [fn = _entry.wrap([this] { onClass(); })]() mutable { fn(); });
    // A loaded bundle or a lost connection answers at once: a failure there ends the flow.
    if (!_failedEntering) _loading = LoadingHold::enter();
    auto& remote = CRemoteCall::o();
    if (!_failedEntering)
        remote.request(ROUTE_COST_EXP, Json::object(), _entry.wrap([this](const Json& r) { onCostExp(r); }));
    if (!_failedEntering && !_heroLoaded)
        remote.request(ROUTE_HERO_CARD, Json::object(), _entry.wrap([this](const Json& r) { onHeroCard(r); }));
    if (!_failedEntering)
        remote.request(ROUTE_ACHIEVEMENTS, Json::object(), _entry.wrap([this](const Json& r) { onAchievements(r); }));
    _entering = false;
}

void CModuleHeroCardUpgrade::enter(const Params& params) {
    // The flag is read and cleared in one step: onEnter returns early for a module already entered
    // without touching it, so a stale value would make that call leave the module.
    CModuleBase::enter(params);
    // A failure inside the enter hook could not leave yet: the base marks the module entered after it.
    if (std::exchange(_failedEntering, false)) CEngine::exitModule(NAME);
}

void CModuleHeroCardUpgrade::onClass() {
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    // Covers both a class that was not found and a create that gave nothing.
    if (!_clip) {
        logError(std::string("no ") + CLASS_NAME + " in " + BUNDLE + ": the skill tree is not shown");
        fail("");
        return;
    }
    _clipLoaded = true;
    completionTest();
}

void CModuleHeroCardUpgrade::onCostExp(const Json& reply) {
    if (HeroReply::failed(reply)) {
        logError("the spent exp was refused: " + reply.dump());
        // Only this failure hands over a text to show; the other handlers pass an empty one and
        // leave without a message.
        fail(HeroReply::messageOrNetwork(reply));
        return;
    }
    if (_costExpLoaded) return;
    const auto& cost = TableValue::cell(reply, "costExp");
    // A reply without costExp is logged but does not end the entry: both counters are then read
    // from a null value.
    if (!cost.is_object()) logError("a spent-exp reply without costExp: " + reply.dump());
    // These totals are statics of CHeroCard, so they outlive this module.
    CHeroCard::attriCostExp = HeroReply::counter(cost.is_object() ? TableValue::cell(cost, "attrcostexp") : Json());
    CHeroCard::skillCostExp = HeroReply::counter(cost.is_object() ? TableValue::cell(cost, "skillcostexp") : Json());
    _costExpLoaded = true;
    completionTest();
}

void CModuleHeroCardUpgrade::onHeroCard(const Json& reply) {
    if (HeroReply::failed(reply)) {
        logError("the hero card was refused: " + reply.dump());
        fail("");
        return;
    }
    const auto& data = TableValue::cell(reply, "heroCard");
    // Unlike a missing costExp or achData, a missing hero record ends the entry.
    if (!data.is_object()) {
        logError("a hero-card reply without heroCard: " + reply.dump());
        fail("");
        return;
    }
    _hero = std::make_shared<CHeroCardInfo>();
    _hero->initWithData(data);
    _heroLoaded = true;
    // The data module, when there is one, gets its card before completionTest, so it is up to date
    // by the time the view is built.
    if (auto* hero = CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard"))
        hero->setCard(_hero->convertToCard(), false);
    completionTest();
}

void CModuleHeroCardUpgrade::onAchievements(const Json& reply) {
    if (HeroReply::failed(reply)) {
        logError("the achievements were refused: " + reply.dump());
        fail("");
        return;
    }
    if (_achievementsLoaded) return;
    _achievementIds.clear();
    const auto& list = TableValue::cell(reply, "achData");
    if (list.is_array()) {
        for (const auto& entry : list) {
            // An entry that is no object, or whose aid gives no number, is logged and skipped; the
            // others still count. A null achData leaves the list empty without a log line, and the
            // flag is set in each of these cases.
            const auto aid = entry.is_object() ? TableValue::number(TableValue::cell(entry, "aid")) : std::nullopt;
            if (aid) _achievementIds.push_back(TableValue::wholeInt(*aid));
            else logError("an achievement without aid: " + entry.dump());
        }
    } else if (!list.is_null()) {
        logError("achData is no list: " + reply.dump());
    }
    _achievementsLoaded = true;
    completionTest();
}

void CModuleHeroCardUpgrade::completionTest() {
    // With a handed-over hero, for example, clip and spent exp leave this waiting, and the
    // achievements reply then passes it.
    if (!(_clipLoaded && _costExpLoaded && _heroLoaded && _achievementsLoaded)) return;
    _loading.exit();
    // One view per entry: a further call after the scene is up builds nothing.
    if (_view) return;
    _view = std::make_shared<CardHeroUpgradeView>(_clip, _achievementIds);
    _scene = std::make_shared<QCpuLayerScene>("heroCardUpgradeScene");
    _scene->normalLayer().addChild(_view);
    QELDirector::o().pushScene(_scene);
}

void CModuleHeroCardUpgrade::fail(const std::string& message) {
    // The player stays on the growth screen with no module of this one left entered.
    _entry.reset();
    _loading.exit();
    if (!message.empty()) MessageBox::popWithData(message);
    // Inside onEnter the leaving is left to enter; a reply that comes later leaves from here.
    if (_entering) _failedEntering = true;
    else CEngine::exitModule(NAME);
}

void CModuleHeroCardUpgrade::onExit(const Params& params) {
    // An exit without an enter skips both the base hook and the cleanup.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    takeDown();
}

// Runs from onExit and again from onDestroy; the second pass finds no scene and drops nothing. The
// hero record, the achievement ids and the four flags are kept until the next entry clears them.
void CModuleHeroCardUpgrade::takeDown() {
    _entry.reset();
    _loading.exit();
    _clip.reset();
    // The member is emptied before the scene is dropped, so a call that comes back here meanwhile
    // cannot drop it twice.
    auto scene = std::move(_scene);
    _scene.reset();
    // The frame is forgotten once its scene is off the stack.
    if (scene) QELDirector::o().dropScene(scene);
    _view.reset();
}

void CModuleHeroCardUpgrade::onDestroy(const Params& params) {
    takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
