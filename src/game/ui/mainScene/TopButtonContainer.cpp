/*
 * Fills the hub's row of offer and notice buttons and keeps it laid out. initialize() sends two
 * server requests and adds the local VIP check; checkAnswered() counts both replies and one direct
 * call, and the last of the three adds the recharge button and the notice board. Entries live in
 * _row, but a change to it shows only after layout(), which rebuilds the children from the sorted
 * row. Buttons taken out of the row stay in their members, so they can come back without being
 * built again. The dig chest is no row entry: onDigInfo() places it whenever dig data arrives.
 */
#include "game/ui/mainScene/TopButtonContainer.h"

#include <algorithm>
#include <cstdio>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolDataStore.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolString.h"
#include "game/data/TableValue.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/module/dig/DigManager.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/mainScene/BgButton.h"
#include "game/ui/shop/FirstChargeBox.h"
#include "game/ui/shop/NewerGiftBox.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;

namespace {

// Two server replies plus the direct call at the end of initialize(). Another awaited check has to
// raise this number, or the row is completed before its answer is in.
constexpr int CHECKS = 3;

// The sprite is looked up in the bundle, the given name is then set on the created skin, and the
// key follows the uid in the name of the first-tap record.
struct Kind {
    int index;
    const char* sprite;
    const char* given;
    const char* key;
};

// makeButton() uses the row it finds without a null check, so an index passed to it must have a
// row here.
constexpr Kind KINDS[] = {
    {TopButtonContainer::QUICK_CHARGE, "spr_ms_cz2", "spr_ms_cz22", "quickChargeBtnClick"},
    {TopButtonContainer::BE_VIP, "spr_ms_vip", "spr_ms_vip1", "beVipBtnClick"},
    {TopButtonContainer::NOTICE, "spr_ms_notice", "spr_ms_notice1", "noticeBtnClick"},
    {TopButtonContainer::FIRST_CHARGE, "spr_ms_cz", "spr_ms_cz1", "firstChargeBtnClick"},
    {TopButtonContainer::NEW_PLAYER, "spr_ms_gift", "spr_ms_gift1", "newPlayerBtnClick"},
};

// An index without a row, such as 3, yields null.
const Kind* kindOf(int index) {
    for (const auto& k : KINDS) {
        if (k.index == index) return &k;
    }
    return nullptr;
}

// Yields null for a missing parent or one that holds no children; the cast is valid only after
// that test.
DisplayObjectPtr childNamed(const DisplayObjectPtr& parent, const std::string& name) {
    if (!parent || !parent->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*parent).getChildByName(name);
}

// Accepts null, so the result of childNamed() can be handed straight in when the art lacks the
// part.
void setShown(const DisplayObjectPtr& node, bool on) {
    if (node) node->setVisible(on);
}

// A reply that came back without a failure.
bool succeeded(const Json& reply) { return reply.is_object() && !reply.contains("errcode"); }

// A level that can't be read as a number falls back to 0, which counts as "no VIP yet" and brings
// up the offer.
int vipLevel() {
    const Json vip = CEngine::getData("CDataUserVipInfo");
    return TableValue::wholeInt(TableValue::numberOr(TableValue::cell(vip, "viplevel"), 0));
}

}  // namespace

TopButtonContainer::TopButtonContainer() { setName("TopButtonContainer"); }

// Prefix of the first-tap records, which keeps them apart for each account on the device.
std::string TopButtonContainer::uid() const {
    return CToolString::toText(TableValue::cell(CEngine::getData("CDataUserInfo"), "uid"));
}

// From one full day on it shows days and hours, below that hours and minutes with two digits.
// 90061000 ms is 1 day, 1 hour and 61 seconds and gives "1天1小时"; 3900000 ms gives "01小时05分" in the
// other colour. Seconds are cut off, not rounded.
TopButtonContainer::CountdownText TopButtonContainer::countdownText(double ms) {
    // Negative values count as 0 and read "00小时00分".
    const long long t = ms > 0 ? static_cast<long long>(ms) : 0;
    const long long days = t / 86400000;
    const long long hours = (t % 86400000) / 3600000;
    const long long minutes = (t % 3600000) / 60000;
    CountdownText out;
    if (days >= 1) {
        out.text = std::to_string(days) + "天" + std::to_string(hours) + "小时";
        out.colour = DAYS_COLOUR;
    } else {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%02lld", hours);
        out.text = buf;
        out.text += "小时";
        std::snprintf(buf, sizeof buf, "%02lld", minutes);
        out.text += buf;
        out.text += "分";
        out.colour = HOURS_COLOUR;
    }
    return out;
}

// The counters are reset before the first request goes out, so a reply is counted correctly
// however early it comes.
void TopButtonContainer::initialize() {
    _row.clear();
    _asked = CHECKS;
    _answered = 0;

    CRemoteCall::o().request("main.userAccountHandler.isNewPlayer", Json::object(),
                             _timers.wrap([this](const Json& reply) {
                                 const Json& np = TableValue::cell(reply, "isNewPlayer");
                                 // The gift button needs a successful reply that marks the player
                                 // as new; the remaining time is in milliseconds.
                                 if (succeeded(reply) && TableValue::flag(TableValue::cell(np, "isNew"))) {
                                     _giftBtn = makeButton(NEW_PLAYER);
                                     addEntry(_giftBtn);
                                     _leftTime = TableValue::numberOr(TableValue::cell(np, "leftTime"), 0);
                                     showLeftTime();
                                     // Ends a countdown that may still run, so that two timers
                                     // never shorten _leftTime together.
                                     stopCountdown();
                                     _timer = _timers.every(TICK_MS, [this] { tick(); });
                                 }
                                 // Counts a failed reply as well; otherwise one failure would keep
                                 // the row from being completed.
                                 checkAnswered();
                             }));

    CRemoteCall::o().request("main.shopHandler.isFirstCharge", Json::object(), _timers.wrap([this](const Json& reply) {
        const Json& taken = TableValue::cell(reply, "isGetFirstChargeAward");
        // A missing field is not read as "not yet taken", so the offer stays away when the state
        // is unknown. The claimed flag covers a gift claimed while this request was on its way.
        if (succeeded(reply) && !taken.is_null() && !TableValue::flag(taken) && !_firstChargeClaimed) {
            _firstChargeBtn = makeButton(FIRST_CHARGE);
            addEntry(_firstChargeBtn);
        }
        checkAnswered();
    }));

    if (vipLevel() == 0) {
        if (!_vipBtn) _vipBtn = makeButton(BE_VIP);
        addEntry(_vipBtn);
    }

    auto& bus = CEventBus::sharedBus();
    _bus.listen(bus, CDataEventConsts::KDataVipInfo, [this] { onVipInfo(); });
    _bus.listen(bus, CDataEventConsts::KDataDigInfo, [this](platform::Event&, const Json& d) { onDigInfo(d); });
    _bus.listen(bus, CEventConsts::KReconnectedToServer, [this] { onReconnected(); });
    _bus.listen(bus, CEventConsts::KEVENT_BOARD_TUTORIAL_ALL_CLEAR, [this] { onBoardAllClear(); });

    // The third count, for the local part. Because it comes last, the row can't be completed
    // before the VIP entry and the subscriptions are in place.
    checkAnswered();
}

void TopButtonContainer::checkAnswered() {
    // Only the call that brings the count exactly to _asked goes on; earlier and later ones return
    // here.
    if (++_answered != _asked) return;
    _quickBtn = makeButton(QUICK_CHARGE);
    const Json& tip = ShopMainMenuTip::data;
    setShown(childNamed(_quickBtn->skin, "czfl"), !tip.is_null() && TableValue::flag(TableValue::cell(tip, "payback")));
    addEntry(_quickBtn);
    // Has to run before setNewFlag(), which does nothing until the notice button has been made.
    setButtonVisible();
    setNewFlag(CEngine::getData("CDataBoard"));
    layout();
}

// Builds a button without putting it in the row; addEntry() does that. The result is never null,
// as a missing sprite is replaced by an empty one.
std::shared_ptr<TopButtonContainer::Btn> TopButtonContainer::makeButton(int index) {
    auto btn = std::make_shared<Btn>();
    btn->index = index;
    const Kind* kind = kindOf(index);
    btn->key = kind->key;
    auto bundle = GpuBundleManager::o().getBundle(CModuleMainSceneGpu::commonAsset());
    btn->skin = bundle ? bundle->createSprite(kind->sprite) : nullptr;
    if (!btn->skin) {
        // Without its art the button still takes its place and its taps.
        CToolLog::o().error(std::string("top row: no sprite ") + kind->sprite + " in " +
                            CModuleMainSceneGpu::commonAsset());
        btn->skin = std::make_shared<platform::gpu::GpuSprite>();
    }
    btn->skin->setName(kind->given);
    // The entry owns the button and the button holds this callback, so a shared pointer here would
    // form a cycle that never frees either.
    std::weak_ptr<Btn> weak = btn;
    btn->button = BgButton::create(btn->skin, _timers.wrap([this, weak] {
        if (auto b = weak.lock()) tapped(b);
    }),
                                   PRESS_SCALE);
    btn->picture = btn->button->getUI();
    // The light stays on until the account's first tap on this button has been recorded.
    const auto light = childNamed(btn->skin, "light");
    setShown(light, false);
    if (!CToolDataStore::instance().loadData(uid() + btn->key)) setShown(light, true);
    return btn;
}

// Puts the light out and records the first tap, then opens what the index stands for. Only the
// presence of the record is tested later; its content has no meaning.
void TopButtonContainer::tapped(const std::shared_ptr<Btn>& btn) {
    setShown(childNamed(btn->skin, "light"), false);
    const std::string key = uid() + btn->key;
    auto& store = CToolDataStore::instance();
    if (!store.loadData(key)) store.saveData(std::make_shared<Json>(Json{{"x", 1}}), key);
    switch (btn->index) {
        case QUICK_CHARGE: CEngine::enterModule("CModuleShop", {{"showRecharge", true}}); break;
        case BE_VIP: CEngine::enterModule("CModuleShop", {{"showVip", true}}); break;
        case NOTICE:
            CEngine::enterModule("CModuleBoard", {{"defaultView", 1}});
            UmengameManager::Event("EVENT_BOARD_CLICK");
            break;
        case FIRST_CHARGE: FirstChargeBox::pop(); break;
        case NEW_PLAYER: NewerGiftBox::pop(); break;
        default: break;
    }
}

// Compares the index, not the pointer, so two objects of one kind count as the same entry.
bool TopButtonContainer::inRow(int index) const {
    return std::any_of(_row.begin(), _row.end(), [index](const auto& b) { return b->index == index; });
}

// Ignores null and a kind already in the row, which makes repeated calls harmless. The place in
// the vector doesn't matter, since layout() sorts.
void TopButtonContainer::addEntry(const std::shared_ptr<Btn>& btn) {
    if (!btn || inRow(btn->index)) return;
    _row.push_back(btn);
}

// Takes the entry out of the row only. It stays on the stage until the next layout(), and its
// member keeps it for reuse.
void TopButtonContainer::removeEntry(int index) {
    _row.erase(std::remove_if(_row.begin(), _row.end(), [index](const auto& b) { return b->index == index; }),
               _row.end());
}

std::vector<int> TopButtonContainer::rowIndexes() const {
    std::vector<int> out;
    for (const auto& b : _row) out.push_back(b->index);
    return out;
}

// Searches the members instead of the row, so a button that was made and later removed is still
// found.
DisplayObjectPtr TopButtonContainer::buttonOf(int index) const {
    for (const auto* b : {&_quickBtn, &_vipBtn, &_noticeBtn, &_firstChargeBtn, &_giftBtn}) {
        if (*b && (*b)->index == index) return (*b)->button;
    }
    return nullptr;
}

DisplayObjectPtr TopButtonContainer::digButton() const { return _digBtn; }

// Builds the notice button at the first unlock and reuses it after that.
void TopButtonContainer::setButtonVisible() {
    if (_disposed) return;
    if (ButtonService::inst().noticeUnlocked()) {
        if (!_noticeBtn) _noticeBtn = makeButton(NOTICE);
        addEntry(_noticeBtn);
    } else {
        removeEntry(NOTICE);
    }
    layout();
}

// The flag is set before the early return, because the claim may come before the start-up reply
// that would add the button.
void TopButtonContainer::hideFirstChargeBtn() {
    _firstChargeClaimed = true;
    if (_disposed || !inRow(FIRST_CHARGE)) return;
    removeEntry(FIRST_CHARGE);
    layout();
}

// Runs from START_X to the left, each step being the next picture's width plus a gap. With
// pictures 80 wide, the recharge, VIP and notice buttons stand at 870, 775 and 675, the notice
// having the wider gap.
void TopButtonContainer::layout() {
    // This takes the dig chest off as well.
    removeChildren();
    std::stable_sort(_row.begin(), _row.end(), [](const auto& a, const auto& b) { return a->index < b->index; });
    auto pictureOf = [](const Btn& b) -> const DisplayObject& { return *b.picture; };
    double x = START_X;
    int line = 1;
    for (size_t i = 0; i < _row.size(); ++i) {
        const Btn& b = *_row[i];
        auto& ui = b.button;
        ui->setX(x);
        if (i + 1 < _row.size()) {
            const Btn& next = *_row[i + 1];
            x -= pictureOf(next).width() + (next.index == NOTICE ? GAP_BEFORE_NOTICE : GAP);
        }
        // Lines up the bottom edges: a picture 80 high gets y 20 in the first line and 120 in the
        // second.
        ui->setY(LINE_HEIGHT * line - pictureOf(b).height());
        // By now x belongs to the next entry, so the wrap moves that one and not the current one:
        // 435 stays in the line, 425 starts a new line at 870.
        if (x < WRAP_X) {
            x = START_X;
            ++line;
        }
    }
    // Added from the end, so that earlier entries lie above later ones where they overlap.
    for (auto it = _row.rbegin(); it != _row.rend(); ++it) addChild((*it)->button);
    // Asks for the dig data again so that onDigInfo() can put the chest back. For that reason
    // onDigInfo() must not call layout(), or the two would keep triggering each other.
    CEngine::getRemoteData("CDataDigInfo");
}

void TopButtonContainer::showLeftTime() {
    if (!_giftBtn) return;
    auto* tf = dynamic_cast<platform::gpu::GpuTextField*>(childNamed(_giftBtn->skin, "leftTimeTxt").get());
    if (!tf) return;
    const CountdownText shown = countdownText(_leftTime);
    tf->setFontName(CApplicationConfig::o().FONT_NAME);
    tf->setText(shown.text);
    tf->setColor(shown.colour);
}

// Removes the gift button once less than a whole step is left: 1500 ms becomes 500 on one tick,
// and the next tick ends it. Exactly 1000 becomes 0 and is still shown for one step.
void TopButtonContainer::tick() {
    if (_leftTime - TICK_MS < 0) {
        stopCountdown();
        removeEntry(NEW_PLAYER);
        layout();
        return;
    }
    _leftTime -= TICK_MS;
    showLeftTime();
}

// The zero is what countdownRunning() reads as "no countdown".
void TopButtonContainer::stopCountdown() {
    _timers.cancel(_timer);
    _timer = 0;
}

// Takes either the stored board data or the reconnect reply, as both are read for the same fields.
// One of the three being set is enough, but a locked notice board shows no flag.
void TopButtonContainer::setNewFlag(const Json& board) {
    if (!_noticeBtn) return;
    const auto flag = childNamed(_noticeBtn->skin, "newflag");
    if (!ButtonService::inst().noticeUnlocked()) {
        setShown(flag, false);
        return;
    }
    setShown(flag, TableValue::flag(TableValue::cell(board, "hasNewMission")) ||
                       TableValue::flag(TableValue::cell(board, "hasNewActivity")) ||
                       TableValue::flag(TableValue::cell(board, "hasNewSysAnnounce")));
}

void TopButtonContainer::onBoardAllClear() {
    if (_noticeBtn) setShown(childNamed(_noticeBtn->skin, "newflag"), false);
}

// Acts only when the level and the row disagree, so a repeated event with the same level causes no
// new layout.
void TopButtonContainer::onVipInfo() {
    const int level = vipLevel();
    if (level > 0 && inRow(BE_VIP)) {
        removeEntry(BE_VIP);
        layout();
    } else if (level == 0 && !inRow(BE_VIP)) {
        if (!_vipBtn) _vipBtn = makeButton(BE_VIP);
        addEntry(_vipBtn);
        layout();
    }
}

// Builds the chest when a dig is first done and keeps it when it leaves the stage. If the clip is
// missing, _digBtn stays empty and the next dig event tries again.
void TopButtonContainer::onDigInfo(const Json& dig) {
    if (DigManager::isDone(dig)) {
        if (!_digBtn) {
            auto bundle = GpuBundleManager::o().getBundle(CModuleMainSceneGpu::commonAsset());
            DisplayObjectPtr clip = bundle ? bundle->createMovieClip("mc_ms_dig") : nullptr;
            if (!clip) {
                CToolLog::o().error(std::string("top row: no clip mc_ms_dig in ") + CModuleMainSceneGpu::commonAsset());
                return;
            }
            clip->setName("mc_ms_dig");
            _digBtn = BgButton::create(clip, _timers.wrap([this] { tapDig(); }));
        }
        _digBtn->setX(DIG_X);
        _digBtn->setY(DIG_Y);
        addChild(_digBtn);
    } else if (_digBtn) {
        removeChild(_digBtn);
    }
}

// Reads the data at the moment of the tap and looks up the chapter by the dig's id; without data
// the tap does nothing.
void TopButtonContainer::tapDig() {
    const Json dig = CEngine::getData("CDataDigInfo");
    if (!dig.is_object() || dig.empty()) return;
    const Json row = DigManager::getDigConfigInfo(CToolString::toText(TableValue::cell(dig, "digid")));
    CEngine::enterModule("CModuleDig", {{"chapter", TableValue::cell(row, "chapter")}});
}

// A failed board reply leaves both the flag and the stored board data as they were.
void TopButtonContainer::onReconnected() {
    CRemoteCall::o().request("main.guideHandler.hasBoardNewEvent", Json::object(),
                             _timers.wrap([this](const Json& reply) {
                                 if (!succeeded(reply)) return;
                                 setNewFlag(reply);
                                 CEngine::setData("CDataBoard", reply);
                             }));
    CRemoteCall::o().request("main.shopHandler.getMainMenuTip", Json::object(),
                             _timers.wrap([](const Json& reply) { ShopMainMenuTip::setFromReply(reply); }));
}

// Callbacks are ended first, so none of them runs into a control the base class is taking down.
void TopButtonContainer::dispose() {
    release();
    Control::dispose();
}

// A second call does nothing. _timer is only zeroed here because cancelAll() ends the countdown
// itself; the flag stops later calls that would rebuild the row.
void TopButtonContainer::release() {
    if (_disposed) return;
    _disposed = true;
    _bus.clear();
    _timer = 0;
    _timers.cancelAll();
}

}  // namespace zentrove
