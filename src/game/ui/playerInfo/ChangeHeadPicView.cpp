/*
 * Fills and slides the panel from which a player picks a head. show() asks the server for the card
 * catalogue, and only its reply builds the entries, cuts them into rows, reloads the list and
 * starts the slide; hide() may come at any time in between. _isShow carries the wanted state
 * across that wait. The rows live in one shared Json that the list also holds as its data
 * provider.
 */
#include "game/ui/playerInfo/ChangeHeadPicView.h"

#include <memory>
#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/loading/LoadingHold.h"
#include "game/ui/handbook/HandBookData.h"
#include "game/ui/playerInfo/HeadListItem.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[ChangeHeadPicView] " + what); }

constexpr int GRID_W = 544, GRID_H = 540, ITEM_W = 544, ITEM_H = 118, GAP_X = 10, GAP_Y = 20;
constexpr double GRID_X = 35, GRID_Y = 75, SHOW_SECONDS = 0.3, HIDE_SECONDS = 0.4;

}  // namespace

std::vector<std::string> ChangeHeadPicView::headEntries(double gender, const Json& catalogue) {
    // Any gender other than 0 gets the female head. This entry is there even when the catalogue is
    // unusable, so the result is never empty.
    std::vector<std::string> heads{gender == 0 ? HERO_HEAD_MALE : HERO_HEAD_FEMALE};
    if (!catalogue.is_object()) return heads;
    for (const auto& [type, ids] : catalogue.items()) {
        if (!ids.is_array() || ids.empty()) continue;
        // The last id stands for the whole type: the level and awakening tests below look at its
        // row alone.
        const int last = LooseValue::whole(ids.back(), -1);
        const Json* row = CardDataManager::getCardBaseInfoByCardID(last);
        if (!row) {
            warn("catalogue card " + LooseValue::text(ids.back()) + " of type " + type + " has no card row");
            continue;
        }
        const int top = CardDataManager::getCardMaxReachableLevel(type);
        const int awakened = CardDataManager::getAwakendCardId(last);
        // Say a type's last id is 13. If 13 has an awakened id and its row is marked awaken, the
        // head of the type's first card goes in, then 13's own. Otherwise 13's head goes in only
        // when its level equals the type's top: level 3 of 3 adds one head, level 3 of 5 adds
        // none.
        if (awakened != -1 && LooseValue::whole(LooseValue::field(*row, "awaken")) == 1) {
            const auto all = CardDataManager::getAllCardIdWithType(type);
            if (!all.empty())
                if (const Json* lowest = CardDataManager::getCardBaseInfoByCardID(LooseValue::whole(Json(all.front()))))
                    heads.push_back(LooseValue::text(LooseValue::field(*lowest, "headpic")));
            heads.push_back(LooseValue::text(LooseValue::field(*row, "headpic")));
        } else if (LooseValue::whole(LooseValue::field(*row, "level")) == top) {
            heads.push_back(LooseValue::text(LooseValue::field(*row, "headpic")));
        }
    }
    return heads;
}

Json ChangeHeadPicView::rowsOf(const std::vector<std::string>& entries) {
    Json rows = Json::array();
    for (size_t i = 0; i < entries.size(); ++i) {
        // A new row opens at 0, 4, 8 and so on, so nine entries give rows of 4, 4 and 1, and no
        // entries give no rows.
        if (i % PER_ROW == 0) rows.push_back(Json::array());
        rows.back().push_back(entries[i]);
    }
    return rows;
}

ChangeHeadPicView::ChangeHeadPicView(DisplayObjectPtr clip) : QCpuLayer("ChangeHeadPicView"), _clip(std::move(clip)) {
    if (_clip) {
        _clip->setX(0);
        _clip->setY(0);
        addChild(_clip);
    }
    setX(OFF_STAGE_X);
    setVisible(false);
    _list = std::make_shared<CReuseScrollGrid>(GRID_W, GRID_H, 2, 1, ITEM_W, ITEM_H, GAP_X, GAP_Y);
    _list->setName("headList");
    _list->setX(GRID_X);
    _list->setY(GRID_Y);
    _list->itemRenderClass = [] { return std::make_shared<HeadListItem>(); };
    _list->initReuseItem(POOL);
    _list->dataProvider = _rows;
    addChild(_list);
}

ChangeHeadPicView::~ChangeHeadPicView() = default;

void ChangeHeadPicView::show() {
    _isShow = true;
    // The hold is shared so that the callback can keep it until the reply; exit() comes first
    // there, so the refused and the closed-again paths release it too.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(ROUTE_HANDBOOK, Json::object(), _guard.wrap([this, hold](const Json& reply) {
        hold->exit();
        if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
            warn("the catalogue was refused: " + LooseValue::text(reply));
            _isShow = false;
            return;
        }
        // Closed again while the catalogue came: it stays closed.
        if (!_isShow) return;
        const HandBookData catalogue(reply);
        const double gender =
            LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "gender"), 0);
        *_rows = rowsOf(headEntries(gender, catalogue.cards()));
        _list->dataProvider = _rows;
        _list->reload();
        setVisible(true);
        // The panel moves left by its own width: with a clip 600 wide it stops at 960 - 600 = 360.
        _slideTo(OFF_STAGE_X - (_clip ? _clip->width() : 0), SHOW_SECONDS);
    }));
}

void ChangeHeadPicView::hide() {
    _isShow = false;
    setVisible(false);
    // The panel is already invisible; this unseen slide takes it back to the edge, where the next
    // opening starts.
    _slideTo(OFF_STAGE_X, HIDE_SECONDS);
}

void ChangeHeadPicView::_slideTo(double x, double seconds) {
    platform::TweenLib::killTweensOf(this);
    // shared_from_this needs an object owned by a shared_ptr, so this cannot be called from the
    // constructor. The tween gets a weak pointer and does not keep the panel alive.
    std::weak_ptr<platform::PropertyObject> self = std::static_pointer_cast<platform::PropertyObject>(
        std::static_pointer_cast<ChangeHeadPicView>(shared_from_this()));
    platform::TweenLib::to(self, seconds, {.props = {{"x", x}}});
}

void ChangeHeadPicView::onDispose() {
    _guard.reset();
    platform::TweenLib::killTweensOf(this);
    if (_list) _list->destroy();
}

}  // namespace zentrove
