/*
 * Shows ladder players in a scrolling grid and switches it between two server lists, one opened at
 * its first row, the other at the player's own. A tab tap goes through switchTo, whose reply fills
 * _rows by refreshWithData and then scrolls. The grid shares _rows as its data provider, so new
 * rows are written into that same Json and followed by a reload. _loading keeps requests to one at
 * a time.
 */
#include "game/ui/hall/HallLadderRankView.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/auth/AuthManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/hall/HallLadderRankItem.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

namespace display = platform::display;

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[HallLadderRankView] ") + what); }

}  // namespace

HallLadderRankView::HallLadderRankView(display::DisplayObjectPtr clip)
    : QCpuLayer(NAME), _clip(std::move(clip)), _rows(std::make_shared<Json>(Json::array())) {
    if (_clip) {
        CFontUtils::setEmbeddedFontsInTree(_clip);
        addChild(_clip);
    } else {
        logError(std::string("no ") + ART + "; the list shows without its art");
    }
    _list = std::make_shared<CReuseScrollGrid>(GRID_W, GRID_H, 2, 1, ROW_W, ROW_H, GAP_X, GAP_Y);
    _list->setName("rankList");
    _list->itemRenderClass = [] { return std::make_shared<HallLadderRankItem>(); };
    _list->initReuseItem(POOL);
    _list->dataProvider = _rows;
    _list->reload();
    auto pos = _clip ? display::findDescendant(_clip, "listPos") : nullptr;
    if (auto* box = dynamic_cast<display::DisplayObjectContainer*>(pos.get())) box->addChild(_list);
    else {
        if (_clip) logError("the art has no listPos; the list goes at the corner");
        addChild(_list);
    }
}

HallLadderRankView::~HallLadderRankView() = default;

void HallLadderRankView::onInitialize() {
    const std::pair<const char*, void (HallLadderRankView::*)()> buttons[] = {
        {"closeButton", nullptr},
        {"myRankButton", &HallLadderRankView::onMyRank},
        {"topRankButton", &HallLadderRankView::onTopRank}};
    for (const auto& [name, fn] : buttons) {
        auto node = _clip ? display::findDescendant(_clip, name) : nullptr;
        if (!node) {
            logError(std::string("the art has no ") + name);
            continue;
        }
        // A null fn marks the close button, whose listener needs no view. The others capture this,
        // so onDispose has to take them off again.
        auto l = fn ? platform::listener([this, fn = fn] { (this->*fn)(); })
                    : platform::listener([] { CEngine::exitModule("CModuleHallLadderRank"); });
        node->addEventListener(display::MouseEvent::CLICK, l);
        // The node is kept as a raw pointer for removal only; the tree under _clip is what holds
        // it.
        _taps.emplace_back(node.get(), std::move(l));
    }
}

// The new list is built in full before it replaces the old one. Rows [object, 5, object] leave
// two, and anything but an array empties the list.
void HallLadderRankView::refreshWithData(const Json& rows) {
    Json shown = Json::array();
    if (rows.is_array()) {
        for (const auto& row : rows) {
            if (row.is_object()) shown.push_back(HallLadderRankItem::withDefaults(row));
            else logError("a row that is no object is left out: " + row.dump());
        }
    } else {
        logError("the rows are no list: " + rows.dump());
    }
    *_rows = std::move(shown);
    // The assignment went through the shared pointer, so the grid already sees the new rows;
    // pointing _rows at another Json would leave it on the old ones.
    _list->reload();
}

void HallLadderRankView::scrollToFirst() { _list->scrollToIndex(0, 0, 0); }

int HallLadderRankView::mineIndex() const {
    const std::string uid = AuthManager::getUid();
    for (size_t i = 0; i < _rows->size(); ++i) {
        const Json* own = LooseValue::find((*_rows)[i], "uid");
        // A numeric uid equals its text form.
        if (own && !own->is_null() && LooseValue::text(*own) == uid) return static_cast<int>(i);
    }
    return -1;
}

void HallLadderRankView::scrollToMine() {
    const int at = mineIndex();
    // The -1 for a player not in the list must stop here, as the cast to unsigned would turn it
    // into a huge index.
    if (at < 0) return;
    _list->scrollToIndex(static_cast<unsigned>(at), 0, 0);
}

void HallLadderRankView::onMyRank() {
    // A tap on the tab already shown only scrolls back and sends no request.
    if (_currentState == STATE_MINE) {
        scrollToMine();
        return;
    }
    switchTo(STATE_MINE, ROUTE_NEIGHBOURS, Json::object());
}

void HallLadderRankView::onTopRank() {
    if (_currentState == STATE_TOP) {
        scrollToFirst();
        return;
    }
    switchTo(STATE_TOP, ROUTE_TOP, Json{{"num", TOP_COUNT}});
}

void HallLadderRankView::switchTo(int state, const char* route, const Json& msg) {
    // One tab request at a time: a second tap while one waits is not a second request.
    if (_loading.held()) return;
    _loading = LoadingHold::enter();
    CRemoteCall::o().request(route, msg, _guard.wrap([this, state, route = std::string(route)](const Json& reply) {
        // The hold ends before the reply is judged, so a failed request does not block the next
        // tap.
        _loading.exit();
        if (NetWorkCheckUtil::checkObjectData(reply) || !reply.is_array()) {
            logError(route + " failed: " + reply.dump() + "; the list stays");
            const std::string message = LooseValue::text(LooseValue::field(reply, "errmsg"));
            if (!message.empty()) MessageBox::popWithData(message);
            return;
        }
        // The state changes only after a good reply. If a switch from the top list fails,
        // STATE_TOP stays, and the next tap on the other tab asks again.
        _currentState = state;
        refreshWithData(reply);
        // The scroll has to follow the refresh, because mineIndex searches the rows just stored.
        if (state == STATE_MINE) scrollToMine();
        else scrollToFirst();
    }));
}

void HallLadderRankView::onDispose() {
    // A request may still be waiting here; its callback uses this, so the guard it was wrapped in
    // is reset first, and the hold is then ended in its place.
    _guard.reset();
    _loading.exit();
    for (auto& [node, l] : _taps) node->removeEventListener(display::MouseEvent::CLICK, l);
    _taps.clear();
    if (_list) _list->destroy();
}

}  // namespace zentrove
