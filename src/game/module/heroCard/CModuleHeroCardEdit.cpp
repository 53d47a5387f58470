/*
 * Opens the hero editing screen after five parallel tasks: the screen's art, the portrait bundle
 * and three requests. Their results come back by position, and one completion callback turns them
 * into the record, the shared card data, the view and the scene. An error reported by a task leads
 * to _failed, which exits the module so that the next enter starts over. _pending covers the time
 * up to completion and _scene the time after it; together they turn away a second enter.
 */
#include "game/module/heroCard/CModuleHeroCardEdit.h"

#include <utility>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/module/ParamRef.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolAsync.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/data/heroCard/CHeroCard.h"
#include "game/data/heroCard/CHeroCardInfo.h"
#include "game/data/heroCard/HeroReply.h"
#include "game/module/playerInfo/CAccountInfo.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/heroCard/edit/CardHeroEditView.h"

namespace zentrove {

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[CModuleHeroCardEdit] ") + what); }

// Loads the bundle and looks for the class; a missing class is logged only,
// since the screen itself does not need it.
CToolAsync::Task preloadTask(const char* cls, const char* bundle, platform::Guard& guard) {
    // The guard is captured by reference, so the task must not run after the module that owns it
    // is gone.
    return [cls, bundle, &guard](CToolAsync::Callback cb) {
        CClass::loadBundle({bundle}, nullptr, [fn = guard.wrap([cls, bundle, cb] {
                               if (!CClass::getClassDirect(cls, bundle))
                                   logError(std::string("no ").append(cls).append(" in ").append(bundle));
                               // Called whether or not the class was found; a null first entry
                               // means no error.
                               cb({nullptr});
                           })]() mutable { fn(); });
    };
}

// Turns a route into a task. The callback takes the error first and the result second: a failed
// reply becomes {error}, a good one {null, reply}.
CToolAsync::Task requestTask(const char* route, platform::Guard& guard) {
    return [route, &guard](CToolAsync::Callback cb) {
        CRemoteCall::o().request(route, Json::object(), guard.wrap([route, cb](const Json& reply) {
            if (HeroReply::failed(reply)) {
                logError(std::string(route).append(" failed: ").append(reply.dump()));
                cb({HeroReply::asError(reply)});
                return;
            }
            cb({nullptr, reply});
        }));
    };
}

}  // namespace

CModuleHeroCardEdit::CModuleHeroCardEdit() : CModuleBase(NAME) {}

CModuleHeroCardEdit::~CModuleHeroCardEdit() {
    _entry.reset();
    _loading.exit();
}

void CModuleHeroCardEdit::onEnter(const Params& params) {
    if (isEnter() && (_pending || _scene)) {
        // A second tap while the screen loads or is up would stack a second screen.
        CToolLog::o().debug("CModuleHeroCardEdit: already shown");
        return;
    }
    CModuleBase::onEnter(params);
    // Cuts off callbacks of an earlier attempt before new ones are wrapped.
    _entry.reset();
    _callback = nullptr;
    // Only an array holding exactly one reference counts as a callback; other parameters are
    // ignored.
    if (params.is_array() && params.size() == 1 && ParamRef::isRef(params[0])) _callback = params[0];
    _account = std::make_shared<CAccountInfo>();
    _account->initWithData(CEngine::getData("CDataUserInfo"));
    _pending = true;
    _loading = LoadingHold::enter();
    // The art is held here while the other tasks finish (the results carry references to it).
    auto arts = std::make_shared<std::vector<platform::display::DisplayObjectPtr>>();
    // The order of the pushes fixes the places in the results: 0 art, 1 portrait bundle, 2 free
    // resets, 3 costs, 4 hero card. A task put in between shifts those after it, and the reads by
    // index below must follow.
    std::vector<CToolAsync::Task> tasks;
    tasks.push_back([this, arts](CToolAsync::Callback cb) {
        CClass::loadBundle({BUNDLE}, nullptr, [fn = _entry.wrap([arts, cb] {
                               auto ref = CClass::getClassDirect(CLASS_NAME, BUNDLE);
                               auto art = ref ? ref->create() : nullptr;
                               if (!art) {
                                   // Shaped like an error reply, so that _failed can take its
                                   // message in the same way.
                                   cb({Json{{"errcode", -1}, {"errmsg", std::string("no ").append(CLASS_NAME)}}});
                                   return;
                               }
                               arts->push_back(art);
                               cb({nullptr});
                           })]() mutable { fn(); });
    });
    // Only loaded here, for the portrait view opened from the screen.
    tasks.push_back(preloadTask(PHOTO_CLASS, PHOTO_BUNDLE, _entry));
    tasks.push_back(requestTask(ROUTE_FREE_RESETS, _entry));
    tasks.push_back(requestTask(ROUTE_COST_EXP, _entry));
    tasks.push_back(requestTask(ROUTE_HERO_CARD, _entry));
    CToolAsync::parallel(std::move(tasks), _entry.wrap([this, arts](const CToolAsync::Args& args) {
        // Done before the error check, so the hold is released and _pending cleared on the failing
        // paths too.
        _loading.exit();
        _pending = false;
        if (CToolAsync::isError(args)) {
            _failed(args.front());
            return;
        }
        // front() below must not be called on an empty vector.
        if (arts->empty()) {
            _failed(Json{{"errcode", -1}, {"errmsg", ""}});
            return;
        }
        std::vector<Json> results;
        if (args.size() > 1 && args[1].is_array())
            for (const auto& r : args[1]) results.push_back(r);
        // Padded to five places, so results[2] to results[4] can be read even when fewer came
        // back.
        results.resize(5);
        _view.reset();
        _record = std::make_shared<CHeroCardInfo>();
        const auto& freeReply = results[2];
        const auto status = TableValue::number(TableValue::cell(freeReply, "status"));
        // Status -1 means none left. With 200 the count is leftTimes, so {"status": 200,
        // "leftTimes": 2} gives 2, and a missing leftTimes gives 0. Another status, or none,
        // leaves _freeResets as it was.
        if (status && *status == -1) _freeResets = 0;
        else if (status && *status == 200)
            _freeResets = TableValue::wholeInt(TableValue::numberOr(TableValue::cell(freeReply, "leftTimes"), 0));
        const auto& cost = TableValue::cell(results[3], "costExp");
        // Both costs are static members of CHeroCard, so they are shared and outlast this visit.
        CHeroCard::attriCostExp = HeroReply::counter(TableValue::cell(cost, "attrcostexp"));
        CHeroCard::skillCostExp = HeroReply::counter(TableValue::cell(cost, "skillcostexp"));
        const auto& hero = TableValue::cell(results[4], "heroCard");
        // A missing hero card is logged but does not stop the screen, which then works with the
        // record as constructed.
        if (hero.is_object()) _record->initWithData(hero);
        else logError("getHeroCard without a hero card: " + results[4].dump());
        if (auto* data = CEngine::sharedEngine().dataManager().getDataModuleAs<CHeroCard>("CHeroCard"))
            data->setCard(_record->convertToCard(), false);
        _view = std::make_shared<CardHeroEditView>(arts->front(), _account, _record, _freeResets);
        _scene = std::make_shared<QCpuLayerScene>("HeroCardEditScene");
        _scene->normalLayer().addChild(_view);
        QELDirector::o().pushScene(_scene);
        // Called after the push and only on success.
        if (!_callback.is_null()) ParamRef::call(_callback);
    }));
}

// Ends a visit whose tasks failed. The exit leads to _takeDown, which clears _callback, so the
// caller's callback is not run for it.
void CModuleHeroCardEdit::_failed(const Json& error) {
    const std::string msg = HeroReply::message(error);
    logError("the hero screen is not shown: " + error.dump());
    // Nothing stays entered, so the next tap starts afresh.
    CEngine::exitModule(NAME);
    if (!msg.empty()) MessageBox::popWithData(msg);
}

void CModuleHeroCardEdit::onExit(const Params& params) {
    if (!isEnter()) return;
    CModuleBase::onExit(params);
    _takeDown();
}

void CModuleHeroCardEdit::_takeDown() {
    _entry.reset();
    _loading.exit();
    _pending = false;
    _callback = nullptr;
    // Both members are emptied before the drop, so code that runs during it finds no scene here,
    // while the locals keep the two objects until this method returns.
    auto scene = std::move(_scene);
    _scene.reset();
    auto view = std::move(_view);
    _view.reset();
    // Only this scene goes, also when a screen opened from it lies above it.
    if (scene) QELDirector::o().dropScene(scene);
}

void CModuleHeroCardEdit::onDestroy(const Params& params) {
    // Covers a destroy that no exit came before; after an exit there is no scene left to drop.
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
