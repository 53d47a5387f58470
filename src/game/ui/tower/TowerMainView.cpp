/*
 * Draws one tower progress record into the screen's art and keeps it current. show() takes the
 * record; the towerNewLevel and power pushes and afterReset() then edit that same copy in _record
 * and redraw just what changed. The energy panel is apart from this: it reads the user info and
 * follows its change event. Play and reset go out through the tower module, with a reset first
 * asking the server for its price and the player for consent. Pushes, replies and answers pass
 * through _guard, which onDispose resets before it takes the listeners off.
 */
#include "game/ui/tower/TowerMainView.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"
#include "game/data/story/CDataStory.h"
#include "game/data/userinfo/AccountDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/energy/CEnergyManager.h"
#include "game/module/loading/LoadingHold.h"
#include "game/module/tower/CModuleTower.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBox.h"
#include "game/ui/common/RuleBox.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

// The colours of the power meter's bands, chosen in powerColor().
constexpr uint32_t WHITE = 0xFFFFFF;
constexpr uint32_t GREEN = 0x32FE98;
constexpr uint32_t PURPLE = 0x6633FF;
constexpr uint32_t ORANGE = 0xFE6500;

void logError(const std::string& what) { CToolLog::o().error("[TowerMainView] " + what); }

// A null field, or one that is no TextField, is passed over, so callers can hand in the result of
// part() unchecked and missing art costs one text, not the whole refresh.
void setText(DisplayObject* field, const std::string& text) {
    if (auto* tf = dynamic_cast<TextField*>(field)) CFontUtils::setEmbeddedFonts(*tf, text);
}

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

// A whole number of a record field (cut toward zero), or none.
std::optional<int64_t> wholeOf(const Json& v) {
    // 3.9 gives 3 and -3.9 gives -3. No value means that nothing numeric could be read, which lets
    // showPower() tell a text from a 0.
    auto n = LooseValue::number(v);
    if (!n) return std::nullopt;
    return static_cast<int64_t>(std::trunc(*n));
}

int64_t wholeOr(const Json& record, const char* key, int64_t fallback) {
    return wholeOf(LooseValue::field(record, key)).value_or(fallback);
}

// Looked up at each use and not kept, since the question box may be answered long after it was
// opened. Callers check for null.
CModuleTower* towerModule() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleTower>(CModuleTower::NAME);
}

}  // namespace

// The clip joins the layer hidden, because its texts hold nothing of the record until show() has
// filled them. It may be null; part() then finds nothing.
TowerMainView::TowerMainView(DisplayObjectPtr clip) : QCpuLayer(NAME), _clip(std::move(clip)) {
    if (_clip) {
        _clip->setVisible(false);
        addChild(_clip);
    }
}

TowerMainView::~TowerMainView() = default;

// The bands are 0 to 20, 21 to 50 and 51 to 120; above 120, below 0 or without a number it is
// orange. Cutting to a whole number first closes the gaps between the bands: "20.9" becomes 20 and
// stays white, "35" is green.
uint32_t TowerMainView::powerColor(const std::string& shown) {
    auto n = LooseValue::number(Json(shown));
    if (!n) return ORANGE;
    const double power = std::trunc(*n);
    if (power >= 0 && power <= 20) return WHITE;
    if (power >= 21 && power <= 50) return GREEN;
    if (power >= 51 && power <= 120) return PURPLE;
    return ORANGE;
}

std::string TowerMainView::resetQuestion(double cost, double left) {
    if (cost > 0) return "重置要花费" + CToolString::numberToText(cost) + "晶钻，是否要重置？";
    return "确定要重置吗？您今天还有" + CToolString::numberToText(left) + "次免费重置机会。";
}

const Json& TowerMainView::record() const {
    static const Json none = Json::object();
    return _record ? *_record : none;
}

// With 0 floors, a progress of 0 already counts as passed in refresh() and onPlay(), so no battle
// starts.
int TowerMainView::floors() const {
    auto* story = CEngine::sharedEngine().dataManager().getDataModuleAs<CDataStory>("CDataStory");
    if (!story) {
        logError("no story table: the tower has no floors");
        return 0;
    }
    return story->getNumOfTowerLevel(static_cast<int>(wholeOr(record(), "mapStageId", 0)));
}

// Walks the path one child at a time: "actionPanel/actionImg/maskMC" takes three steps. It ends
// with null at the first missing name or at a parent that holds no children. The pointer is
// borrowed from the display tree, so use it at once and don't keep it.
DisplayObject* TowerMainView::part(const std::string& path) const {
    DisplayObject* at = _clip.get();
    std::istringstream names(path);
    for (std::string name; at && std::getline(names, name, '/');) {
        auto* c = dynamic_cast<DisplayObjectContainer*>(at);
        at = c ? c->getChildByName(name).get() : nullptr;
    }
    return at;
}

// Slots count from 1 as in the art's names, the array from 0. Another slot gets the static empty
// pointer, as a reference needs something lasting to refer to.
const std::shared_ptr<HeadImageLoader>& TowerMainView::groupPicture(int slot) const {
    static const std::shared_ptr<HeadImageLoader> none;
    return slot >= 1 && slot <= 2 ? _groups[slot - 1] : none;
}

void TowerMainView::wire(const std::string& path, std::function<void()> action) {
    auto* target = part(path);
    if (!target) {
        logError("the tower art has no " + path);
        return;
    }
    // The actions hold a plain this, so their listeners belong in _clicks, which onDispose clears.
    _clicks.listen(*target, MouseEvent::CLICK, [action = std::move(action)] { action(); });
}

void TowerMainView::onInitialize() {
    // With the mouse off for the text and its children, a click on it reaches what lies beneath.
    if (auto* level = part("levelTxt")) {
        level->setMouseEnabled(false);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(level)) c->setMouseChildren(false);
    }
    // The bar shows as far as its mask reaches.
    if (auto* img = dynamic_cast<DisplayObjectContainer*>(part("actionPanel/actionImg"))) {
        auto bar = img->getChildByName("bar");
        auto mask = img->getChildByName("maskMC");
        if (bar && mask) {
            // Only the link is made here. showEnergy() later sets the width of maskMC, and so how
            // much of the bar is seen.
            bar->setMask(mask);
            mask->setVisible(false);
        }
    }
    wire("playBtn", [this] { onPlay(); });
    wire("resetBtn", [this] { onReset(); });
    wire("closeBtn", [] { CEngine::exitModule(CModuleTower::NAME); });
    wire("shopBtn", [] { CEngine::enterModule("CModuleShop"); });
    wire("cardBtn", [] { CEngine::enterModule("CModuleCardGroup"); });
    wire("actionPanel/addEnergyBtn", [] { CEnergyManager::popBuyEnergy(); });
    wire("powerBtn", [] { RuleBox::popWithData(lang("TOWER_POWER_DESC")); });
    _onUserInfo = {CEventBus::sharedBus(), CDataEventConsts::KDataUserInfo,
                   platform::listener(_guard.wrap([this] { showEnergy(); }))};
    auto& remote = CRemoteCall::o();
    // The three push handlers are kept as members because onDispose must hand the same ones back
    // to remove them.
    _pushNewLevel = CRemoteCall::pushAction(_guard.wrap([this](const Json& body) { onNewLevel(body); }));
    _pushPowerEmpty = CRemoteCall::pushAction(_guard.wrap([this](const Json&) { onPowerEmpty(); }));
    _pushPowerAdd = CRemoteCall::pushAction(_guard.wrap([this](const Json& body) { onPowerAdd(body); }));
    remote.addEventListener(PUSH_NEW_LEVEL, _pushNewLevel);
    remote.addEventListener(PUSH_POWER_EMPTY, _pushPowerEmpty);
    remote.addEventListener(PUSH_POWER_ADD, _pushPowerAdd);
    QCpuLayer::onInitialize();
}

void TowerMainView::onDispose() {
    // First, so that nothing wrapped by the guard runs on a half-dismantled view.
    _guard.reset();
    _clicks.clear();
    _onUserInfo.reset();
    auto& remote = CRemoteCall::o();
    // The handlers are empty if onInitialize never ran.
    if (_pushNewLevel) remote.removeEventListener(PUSH_NEW_LEVEL, _pushNewLevel);
    if (_pushPowerEmpty) remote.removeEventListener(PUSH_POWER_EMPTY, _pushPowerEmpty);
    if (_pushPowerAdd) remote.removeEventListener(PUSH_POWER_ADD, _pushPowerAdd);
    _pushNewLevel.reset();
    _pushPowerEmpty.reset();
    _pushPowerAdd.reset();
    _groups[0].reset();
    _groups[1].reset();
    QCpuLayer::onDispose();
}

void TowerMainView::show(const Json& record) {
    // Anything but an object is stored as an empty one. hasRecord() is true from here on, and the
    // buttons and pushes start to act.
    _record = record.is_object() ? record : Json::object();
    refresh();
    if (_clip) _clip->setVisible(true);
    showEnergy();
    showGroups();
}

// Redraws what depends on progress, chapter, power and resets, but not the energy or the card
// groups. A progress of 3 in a tower of 10 floors shows "3/10" and names floor 4.
void TowerMainView::refresh() {
    const Json& r = record();
    const int64_t total = floors();
    const int64_t progress = wholeOr(r, "progress", 0);
    const std::string chapter = LooseValue::text(LooseValue::field(r, "mapStageId"));
    setText(part("progressTxt"), std::to_string(progress) + "/" + std::to_string(total));
    setText(part("levelTxt"),
            progress >= total ? std::string(PASSED) : lang("TOWER_LEVEL", {{"value1", progress + 1}}));
    setText(part("descTxt"), lang("TOWER_" + chapter + "_DESC"));
    setText(part("towerNameTxt"), lang("TOWER_" + chapter + "_NAME"));
    showPower();
    const int64_t free = wholeOr(r, "freeReset", 0);
    // Held at 0 so that a count of used resets above the free ones doesn't show a negative number:
    // 2 free and 3 used give "0/2".
    const int64_t left = std::max<int64_t>(0, free - wholeOr(r, "resetNum", 0));
    setText(part("leftNum"), std::to_string(left) + "/" + std::to_string(free));
}

void TowerMainView::showPower() {
    const Json& power = LooseValue::field(record(), "power");
    const auto whole = wholeOf(power);
    // A numeric power loses its fraction, 12.7 showing as "12"; anything else is shown as its
    // text.
    const std::string shown = whole ? std::to_string(*whole) : LooseValue::text(power);
    auto* tf = dynamic_cast<TextField*>(part("powerTxt"));
    if (!tf) return;
    CFontUtils::setEmbeddedFonts(*tf, shown);
    // The colour follows what the meter says, so a text the server sent shows as out of range.
    tf->setTextColor(powerColor(tf->text()));
}

// Also runs on each user info event, even before the first record, as it needs nothing from
// _record.
void TowerMainView::showEnergy() {
    const double energy = LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "energy"), 0);
    setText(part("actionPanel/actionTxt"),
            CToolString::numberToText(energy) + "/" + std::to_string(AccountDataManager::Max_Energy));
    if (auto* mask = part("actionPanel/actionImg/maskMC"))
        mask->setWidth(AccountDataManager::energyBarLength(energy, BAR_WIDTH));
}

// Called from show() only, so pushes and resets leave the groups alone. At most two are drawn, and
// without an array the slots stay as they are.
void TowerMainView::showGroups() {
    const Json& groups = LooseValue::field(record(), "cardGroup");
    if (!groups.is_array()) return;
    for (size_t i = 0; i < 2 && i < groups.size(); ++i) {
        const std::string id = LooseValue::text(groups[i]);
        const std::string slot = std::to_string(i + 1);
        setText(part("groupName" + slot), lang("GROUP_NAME_" + id));
        auto* holder = dynamic_cast<DisplayObjectContainer*>(part("groupPos" + slot));
        if (!holder) {
            logError("the tower art has no groupPos" + slot);
            continue;
        }
        auto& picture = _groups[i];
        // One loader per slot, made on first need and reused. A later show() only changes its
        // image and doesn't stack a second picture in the holder.
        if (!picture) {
            picture = std::make_shared<HeadImageLoader>(GROUP_WIDTH, GROUP_HEIGHT);
            picture->setName("groupPicture");
            holder->addChild(picture);
        }
        picture->setImageSource("group_s" + id + ".png");
    }
}

// Brings the local record in line with a reset without a new one from the server. With 2 free and
// 1 used, the count goes to 2 and none are left; the next reset finds 2 < 2 false and keeps it
// there.
void TowerMainView::afterReset() {
    if (!_record) return;
    Json& r = *_record;
    r["progress"] = 0;
    const int64_t used = wholeOr(r, "resetNum", 0);
    // A paid reset, made when no free one was left, leaves the count of free ones alone.
    if (used < wholeOr(r, "freeReset", 0)) r["resetNum"] = used + 1;
    refresh();
    if (_clip) _clip->setVisible(true);
    showEnergy();
}

void TowerMainView::onPlay() {
    if (!_record) return;
    const int64_t progress = wholeOr(*_record, "progress", 0);
    // progress counts floors passed, so the floor to fight is progress + 1, and none remains once
    // it equals the total.
    if (progress >= floors()) {
        MessageBox::popWithData(lang("TOWER_RESET3"));
        return;
    }
    auto* module = towerModule();
    if (!module) {
        logError("no tower module to start the floor's battle");
        return;
    }
    // Switched on only after both early returns, so a refused play doesn't leave it on.
    RewardBox::SetDoNotDisturbMode(true);
    module->changlle(static_cast<int>(wholeOr(*_record, "mapStageId", 0)), static_cast<int>(progress + 1));
}

// Runs in steps: the price request, the question, the module's reset, then afterReset(). Nothing
// in the record changes before the last one.
void TowerMainView::onReset() {
    if (!_record) return;
    // Shared because callbacks are copied, and whichever copy runs must end this same hold. It
    // ends before the reply is examined, so a failed reply releases it too.
    auto hold = std::make_shared<LoadingHold>(LoadingHold::enter());
    CRemoteCall::o().request(
        CModuleTower::ROUTE_RESET_COST, Json::object(), _guard.wrap([this, hold](const Json& reply) {
            hold->exit();
            if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
                // No question without a price.
                logError(std::string(CModuleTower::ROUTE_RESET_COST) + " failed: " + LooseValue::text(reply));
                return;
            }
            const double cost = LooseValue::numberOr(LooseValue::field(reply, "cost"), 0);
            const double left = LooseValue::numberOr(LooseValue::field(reply, "left"), 0);
            QuestionBox::popWithData(resetQuestion(cost, left), _guard.wrap([this] {
                auto* module = towerModule();
                // Checked on the answer and not when the question opens, as time passes between
                // the two.
                if (!module || !_record) return;
                module->reset(_guard.wrap([this] { afterReset(); }), *_record);
            }));
        }));
}

void TowerMainView::onNewLevel(const Json& body) {
    if (!_record) return;
    const Json& data = LooseValue::field(body, "data");
    // Only the fields present are copied: {"progress": 4} keeps the old mapStageId. A new
    // mapStageId also changes the floor total and the names, hence the full refresh.
    for (const char* key : {"progress", "mapStageId"})
        if (const Json* v = LooseValue::find(data, key)) (*_record)[key] = *v;
    refresh();
}

void TowerMainView::onPowerEmpty() {
    if (!_record) return;
    (*_record)["power"] = 0;
    showPower();
}

void TowerMainView::onPowerAdd(const Json& body) {
    if (!_record) return;
    // The push carries a change, not a total: 45 with a delta of 10 becomes 55 and the meter turns
    // from green to purple. A missing delta adds 0, and a power that is no number counts as 0.
    const int64_t delta = wholeOf(LooseValue::field(LooseValue::field(body, "data"), "delta")).value_or(0);
    (*_record)["power"] = wholeOr(*_record, "power", 0) + delta;
    showPower();
}

}  // namespace zentrove
