/*
 * Runs one visit to the card draw: entry loads the art under an overlay, _show builds the view and
 * its scene, and draws go out as server requests through _ask. Callbacks that touch the module are
 * wrapped in _entry, so resetting that guard cuts off whatever is still pending. getTowerAward
 * decides by _drawCount whether to ask about the cost, and _requestDraw raises that count once the
 * server accepts. Leaving reports completion to the server unless _keepAward is set, then
 * _takeDown releases everything.
 */
#include "game/module/getCard/CModuleGetCard.h"

#include <string>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/getCard/GetCardMainView.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleGetCard] ") + what); }

// 0 for a reply without an error.
int errcodeOf(const Json& reply) {
    // A reply that is no object counts as failure -1. An object without a readable code counts as
    // success: {"cards": []} gives 0, {"errcode": 2002} gives 2002.
    if (!reply.is_object()) return -1;
    const auto code = TableValue::number(TableValue::cell(reply, "errcode"));
    return code ? TableValue::wholeInt(*code) : 0;
}

std::string errmsgOf(const Json& reply) {
    const auto& msg = TableValue::cell(reply, "errmsg");
    return msg.is_null() ? std::string() : TableValue::text(msg);
}

// 2002 offers the recharge; any other failure says what the server said.
void showFailure(const Json& reply) {
    if (errcodeOf(reply) == CModuleGetCard::ERR_NO_DIAMOND) {
        NoMoneyDialog::popNoDiamondDialog();
        return;
    }
    logError("the server refused: " + reply.dump());
    MessageBox::popWithData(errmsgOf(reply));
}

}  // namespace

CModuleGetCard::CModuleGetCard() : CModuleBase(NAME) {}

CModuleGetCard::~CModuleGetCard() {
    _entry.reset();
    _loading.exit();
    _waits.clear();
}

void CModuleGetCard::onEnter(const Params& params) {
    if (isEnter()) {
        // One screen at a time: a second enter keeps the shown one.
        CModuleBase::onEnter(params);
        return;
    }
    CModuleBase::onEnter(params);
    _entry.reset();
    _drawCount = 0;
    _params = params.is_object() ? params : Json::object();
    _loading = LoadingHold::enter();
    CClass::loadBundle({BUNDLE}, nullptr, [fn = _entry.wrap([this] { _show(); })]() mutable { fn(); });
}

void CModuleGetCard::_show() {
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    auto art = cls ? cls->create() : nullptr;
    if (!art) {
        // Without its screen the draw cannot be made: it stays on the server for the next visit.
        logError(std::string("no ") + CLASS_NAME + " in " + BUNDLE + "; the card draw is not shown");
        _loading.exit();
        _entry.reset();
        // Raised only around exitModule, so that onExit, run within that call, skips
        // ROUTE_COMPLETE while later exits report as usual.
        _keepAward = true;
        CEngine::sharedEngine().moduleManager().exitModule(NAME);
        _keepAward = false;
        return;
    }
    _view = std::make_shared<GetCardMainView>(art);
    _scene = std::make_shared<QCpuGpuScene>();
    _scene->cpuScene->normalLayer().addChild(_view);
    _loading.exit();
    QELDirector::o().pushScene(_scene, _entry.wrap([this] {
        if (_view) _view->show(_params);
        CEngine::playBackgroundMusic();
    }));
}

void CModuleGetCard::getTowerAward(CardsCallback callback, int index) {
    if (!isEnter()) return;
    // Only accepted draws count, so after a refused first draw the next try still goes out without
    // a question.
    if (_drawCount == 0) {
        _requestDraw(callback, index);
        return;
    }
    const std::string question = "再次抽卡需要花费" + std::to_string(againDiamond) + "晶钻,是否继续?";
    QuestionBox::popWithData(question, _entry.wrap([this, callback, index] { _requestDraw(callback, index); }));
}

void CModuleGetCard::_requestDraw(const CardsCallback& callback, int index) {
    _ask(ROUTE_DRAW, {{"index", index}}, [this, callback](const Json& reply) {
        if (errcodeOf(reply) != 0) {
            showFailure(reply);
            return;
        }
        // Counted as soon as errcode is 0, even if the cards turn out to be missing, so the next
        // draw asks first. A reply with diamond 20 makes that question name 20; one without it
        // leaves the earlier cost.
        ++_drawCount;
        if (const auto cost = TableValue::number(TableValue::cell(reply, "diamond")))
            againDiamond = TableValue::wholeInt(*cost);
        const auto& cards = TableValue::cell(reply, "cards");
        if (!cards.is_array() || cards.empty()) {
            logError("a draw without cards: " + reply.dump());
            return;
        }
        if (callback) callback(cards);
    });
}

void CModuleGetCard::getAwardGetted(CardsCallback callback) {
    if (!isEnter()) return;
    _ask(ROUTE_DRAWN, Json::object(), [callback](const Json& reply) {
        if (errcodeOf(reply) != 0) {
            showFailure(reply);
            return;
        }
        const auto& cards = TableValue::cell(reply, "cards");
        // Only a non-array is rejected: an empty list still reaches the callback, while
        // _requestDraw treats it as an error.
        if (!cards.is_array()) {
            logError("drawn entries without cards: " + reply.dump());
            return;
        }
        if (callback) callback(cards);
    });
}

void CModuleGetCard::_ask(const char* route, const Json& msg, std::function<void(const Json&)> onReply) {
    // Each request holds its own overlay under its own id, so overlapping requests do not lift
    // each other's: with 5 and 6 open, the answer to 5 leaves the hold of 6 in the map. The hold
    // is stored before the request goes out, so the reply finds it to erase.
    const uint64_t id = ++_nextWait;
    _waits.emplace(id, LoadingHold::enter());
    CRemoteCall::o().request(route, msg, _entry.wrap([this, id, onReply = std::move(onReply)](const Json& reply) {
        _waits.erase(id);
        onReply(reply);
    }));
}

void CModuleGetCard::onExit(const Params& params) {
    // A module that is not entered must not report a draw as complete.
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    // The reply is not looked at.
    if (!_keepAward) CRemoteCall::o().request(ROUTE_COMPLETE, Json::object(), [](const Json&) {});
    _takeDown();
}

void CModuleGetCard::_takeDown() {
    _entry.reset();
    _loading.exit();
    _waits.clear();
    _params = nullptr;
    // The members are empty before dropScene runs, so a second _takeDown, as from onDestroy after
    // onExit, has nothing left to drop.
    auto scene = std::move(_scene);
    _scene.reset();
    _view.reset();
    // Covered by a screen opened over it, or never shown: only this scene goes.
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleGetCard::onDestroy(const Params& params) {
    // Destruction takes the screen down without sending ROUTE_COMPLETE; that request belongs to
    // onExit.
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
