/*
 * Fills a scrolling list with the rank bands of a local table and opens a second screen with rows
 * asked from the server. The constructor builds the art and the grid over an empty _rows;
 * onInitialize fills _rows, reloads the grid, writes the player's rank and connects the buttons. A
 * tap on the season button runs onSeason, whose good reply goes sorted to showSeason. onDispose
 * undoes the listeners, the loading hold and the season screen.
 */
#include "game/ui/hall/HallLadderRewardView.h"

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/ladder/CDataLadderMyScore.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/hall/HallLadderRewardItem.h"
#include "game/ui/hall/HallLadderSeasonRewardView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

void logError(const std::string& what) { CToolLog::o().error(std::string("[HallLadderRewardView] ") + what); }

// The table's rows in its order; none when the table is missing or no list.
Json tableRows() {
    auto table = JsonManager::o().getJson(HallLadderRewardView::TABLE, false);
    Json out = Json::array();
    if (!table || !table->is_array()) {
        logError(std::string("no table ") + HallLadderRewardView::TABLE + "; the list is empty");
        return out;
    }
    for (const auto& row : *table) {
        // A row that is no object is dropped without a log, so the list's indexes can differ from
        // the table's.
        if (row.is_object()) out.push_back(row);
    }
    return out;
}

}  // namespace

HallLadderRewardView::HallLadderRewardView(display::DisplayObjectPtr clip)
    : QCpuLayer(NAME), _clip(std::move(clip)), _rows(std::make_shared<Json>(Json::array())) {
    if (_clip) {
        CFontUtils::setEmbeddedFontsInTree(_clip);
        addChild(_clip);
    } else {
        logError(std::string("no ") + ART + "; the list shows without its art");
    }
    _list = std::make_shared<CReuseScrollGrid>(GRID_W, GRID_H, 2, 1, ROW_W, ROW_H, 0, 0);
    _list->setName("rewardList");
    _list->itemRenderClass = [] { return std::make_shared<HallLadderRewardItem>(); };
    _list->initReuseItem(POOL);
    // The grid gets the shared pointer while the array is still empty. Later changes must write
    // into *_rows, as onInitialize does; pointing _rows at a new array would leave the grid with
    // the old one.
    _list->dataProvider = _rows;
    auto pos = _clip ? display::findDescendant(_clip, "listPos") : nullptr;
    // Inside listPos the grid takes its place from the art. If listPos is missing or is no
    // container, the grid hangs on the view itself.
    if (auto* box = dynamic_cast<display::DisplayObjectContainer*>(pos.get())) box->addChild(_list);
    else {
        // Logged only with a clip, as the missing art was already logged above.
        if (_clip) logError("the art has no listPos; the list goes at the corner");
        addChild(_list);
    }
}

HallLadderRewardView::~HallLadderRewardView() = default;

void HallLadderRewardView::onInitialize() {
    *_rows = tableRows();
    // The rows were replaced in place, so the grid has to be told to draw them.
    _list->reload();
    const Json record = CEngine::getData(CDataLadderMyScore::NAME);
    // Absent, empty or 0: the player has no rank yet.
    const Json* rank = LooseValue::find(record, "rank");
    const std::string rankText = rank ? LooseValue::text(*rank) : std::string();
    // Without a rank the text field keeps what the art put there.
    if (!rankText.empty() && rankText != "0") {
        auto* text =
            dynamic_cast<display::TextField*>((_clip ? display::findDescendant(_clip, "myRankText") : nullptr).get());
        if (text)
            CFontUtils::setEmbeddedFonts(
                *text, CToolLanguage::o().getLanguageString("LADDER_REWARD_RANK", Json{{"rank", rankText}}));
    }
    const std::pair<const char*, bool> buttons[] = {{"closeButton", false}, {"seasonButton", true}};
    for (const auto& [name, season] : buttons) {
        auto node = _clip ? display::findDescendant(_clip, name) : nullptr;
        // A missing button is logged and skipped, so the other one still gets its listener.
        if (!node) {
            logError(std::string("the art has no ") + name);
            continue;
        }
        auto l = season ? platform::listener([this] { onSeason(); })
                        : platform::listener([] { CEngine::exitModule("CModuleHallLadderReward"); });
        node->addEventListener(display::MouseEvent::CLICK, l);
        // Removal needs the same listener object that was added, so it is kept beside its node.
        // The node is a raw pointer and relies on _clip to keep the art alive until onDispose.
        _taps.emplace_back(node.get(), std::move(l));
    }
}

void HallLadderRewardView::onSeason() {
    // One request at a time: further taps do nothing while the hold is on.
    if (_loading.held()) return;
    _loading = LoadingHold::enter();
    // The callback uses this, so it is wrapped by _guard, which onDispose resets.
    CRemoteCall::o().request(ROUTE_SEASON, Json::object(), _guard.wrap([this](const Json& reply) {
        // Released before the reply is judged, so a failed request also lets the button work
        // again.
        _loading.exit();
        // A true result from checkObjectData means failure here, and so does a reply that is no
        // array. The message box opens only when the reply brings an errmsg.
        if (NetWorkCheckUtil::checkObjectData(reply) || !reply.is_array()) {
            logError(std::string(ROUTE_SEASON) + " failed: " + reply.dump() + "; no season screen");
            const std::string message = LooseValue::text(LooseValue::field(reply, "errmsg"));
            if (!message.empty()) MessageBox::popWithData(message);
            return;
        }
        showSeason(HallLadderSeasonRewardView::sortedByRank(reply));
    }));
}

void HallLadderRewardView::showSeason(const Json& rows) {
    auto scene = std::dynamic_pointer_cast<QCpuLayerScene>(QELDirector::o().runningScene());
    if (!scene) {
        logError("the running scene is no classic layer scene; no season screen");
        return;
    }
    auto season = std::make_shared<HallLadderSeasonRewardView>([] {});
    scene->normalLayer().addChild(season);
    _season = season;
    // Must follow addChild, since the card face is built on the stage. The rows are already in
    // rank order, which decides whose card is shown.
    season->refreshWithData(rows);
}

void HallLadderRewardView::onDispose() {
    _guard.reset();
    _loading.exit();
    for (auto& [node, l] : _taps) node->removeEventListener(display::MouseEvent::CLICK, l);
    _taps.clear();
    // The season screen is not a child of this view, so it has to be closed by hand. The lock
    // gives null when the player has already closed it and nothing else holds it.
    if (auto season = _season.lock()) season->close();
    if (_list) _list->destroy();
}

}  // namespace zentrove
