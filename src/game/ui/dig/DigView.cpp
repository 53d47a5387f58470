/*
 * Builds the dig screen from the clips of its bundle and switches it between a free, a digging and
 * an accept state. Data runs in a loop: a button sends a request through _ask, the digInfo of a
 * successful reply is stored with CEngine::setData, and the KDataDigInfo event brings it back to
 * refreshWithData, which picks the state to draw. A repeating timer runs the countdown and, at its
 * end, stores the record as done. While speech bubbles are up, incoming records are only kept, and
 * the stored one is drawn after the last bubble.
 */
#include "game/ui/dig/DigView.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "engine/asset/JsonManager.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/dig/CDataDigInfo.h"
#include "game/data/userinfo/AccountDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/dig/DigManager.h"
#include "game/module/energy/CEnergyManager.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/QuestionBox.h"
#include "game/ui/common/RewardBox.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using display::MouseEvent;
using display::TextField;

namespace {

constexpr const char* MODULE = "CModuleDig";

void warn(const std::string& what) { CToolLog::o().warn("[DigView] " + what); }

std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageString(key, std::move(params));
}

std::string twoDigits(long long n) { return n < 10 ? std::string("0").append(std::to_string(n)) : std::to_string(n); }

// Gives null, after a warning, when the class is not found or no clip comes of it, so callers test
// the result and leave that piece of the screen out.
display::DisplayObjectPtr make(const std::string& cls) {
    auto ref = CClass::getClassDirect(cls, DigView::BUNDLE);
    auto clip = ref ? ref->create() : nullptr;
    if (!clip) warn("no class " + cls + " in " + DigView::BUNDLE);
    return clip;
}

display::DisplayObjectContainer* containerOf(const display::DisplayObjectPtr& object) {
    return dynamic_cast<display::DisplayObjectContainer*>(object.get());
}

// The slot after the "_" of a digid ("1_3" -> 3); 0 when there is none.
int slotOf(const Json& digid) {
    const std::string id = CToolString::toText(digid);
    const auto at = id.find('_');
    if (at == std::string::npos) return 0;
    return LooseValue::whole(Json(id.substr(at + 1)));
}

}  // namespace

std::string DigView::timeText(double ms) {
    // NaN, infinite, zero and negative times count as 0 seconds, and the cap on the next line
    // keeps the conversion to long long in range. 3,725,000 ms gives 3725 s, shown as "01:02:05".
    const double whole = std::isfinite(ms) && ms > 0 ? std::floor(ms / 1000) : 0;
    const auto seconds = static_cast<long long>(std::min(whole, 9.0e15));
    return twoDigits(seconds / 3600) + ":" + twoDigits(seconds % 3600 / 60) + ":" + twoDigits(seconds % 60);
}

int DigView::speedupCost(const Json& dig, double remainingMs) {
    const double perTime = LooseValue::numberOr(LooseValue::field(dig, "costPerTime"), 0);
    const double period = LooseValue::numberOr(LooseValue::field(dig, "costPeriod"), 0);
    // A started period is charged in full: with costPerTime 5, costPeriod 600000 and 1,500,000 ms
    // left, 2.5 periods round up to 3 and the cost is 15. With no time left and a positive period
    // the cost is 0.
    const double periods = period > 0 ? std::ceil(std::max(0.0, remainingMs) / period) : 1;
    const double cost = perTime * periods;
    // A NaN, infinite or negative cost becomes 0, and the cap stays below the largest 32-bit int,
    // so the cast can't overflow.
    return std::isfinite(cost) && cost > 0 ? static_cast<int>(std::min(cost, 2.0e9)) : 0;
}

DigView::DigView() : QCpuLayer(NAME) { _build(); }

DigView::~DigView() = default;

// Slots count from 1 while the array counts from 0. Slot 0, which slotOf gives for a digid without
// a slot, yields null, and so does a slot whose clip couldn't be made.
DigView::DisplayObjectPtr DigView::character(int slot) const {
    return slot >= 1 && slot <= SLOTS ? _characters[static_cast<size_t>(slot - 1)] : nullptr;
}

// Looks in the above clip first, then in the status bar. The diggers aren't searched: they share
// part names with each other, so their parts are looked up from the digger's own clip.
DigView::DisplayObjectPtr DigView::part(const std::string& name) const {
    for (const auto& root : {_above, _statusbar})
        if (auto found = display::findDescendant(root, name)) return found;
    return nullptr;
}

// Children are added from back to front: diggers, above clip, status bar. Wiring comes last
// because it looks up parts in the clips made here. A clip that can't be made leaves its pointer
// null and the rest is still built.
void DigView::_build() {
    for (int k = 1; k <= SLOTS; ++k) {
        auto clip = make(CHARACTER_CLASS + std::to_string(k));
        if (!clip) continue;
        clip->setName("character" + std::to_string(k));
        clip->setX((k - 1) * SLOT_SPACING);
        addChild(clip);
        _characters[static_cast<size_t>(k - 1)] = clip;
    }
    _above = make(ABOVE_CLASS);
    if (_above) {
        _above->setName("above");
        addChild(_above);
    }
    _statusbar = make(STATUSBAR_CLASS);
    if (_statusbar) {
        _statusbar->setName("statusbar");
        addChild(_statusbar);
    }
    // The tip lies in front of the diggers, so it must let clicks through for a digger beneath it
    // to be selected.
    if (auto tip = part("selectTip")) {
        tip->setMouseEnabled(false);
        if (auto* c = containerOf(tip)) c->setMouseChildren(false);
    }
    _wire();
}

void DigView::_wire() {
    for (int k = 1; k <= SLOTS; ++k) {
        const auto& clip = character(k);
        if (!clip) continue;
        _listening.listen(*clip, MouseEvent::CLICK, [this, k] {
            // Only a greyed digger takes the tap itself: its parts take none then.
            auto* c = containerOf(character(k));
            // _setDigger turns mouseChildren off for a grey digger and on for a coloured one, so a
            // click bubbling up from a coloured digger's button doesn't select it again. During
            // the speeches a grey digger can be selected whatever the state is.
            if (c && !c->mouseChildren() && (_state == State::Free || _speakIndex > 0)) _select(k);
        });
        if (auto dig = display::findDescendant(clip, "digButton"))
            _listening.listen(*dig, MouseEvent::CLICK, [this, k] { _startDig(k); });
        if (auto accept = display::findDescendant(clip, "acceptButton"))
            _listening.listen(*accept, MouseEvent::CLICK, [this] { _accept(); });
    }
    auto on = [this](const std::string& name, std::function<void()> fn) {
        if (auto b = part(name)) _listening.listen(*b, MouseEvent::CLICK, [fn = std::move(fn)] { fn(); });
        else warn("the art lacks " + name);
    };
    on("closeButton", [this] {
        if (isGuide) UmengameManager::Event("EVENT_DIGGUIDE_CLOSE");
        CEngine::exitModule(MODULE);
    });
    on("speedupButton", [this] { _askSpeedup(); });
    on("addEnergyButton", [] { CEnergyManager::popBuyEnergy(); });
    on("addDiamondButton", [] { CEngine::enterModule(SHOP_MODULE, {{"showRecharge", true}}); });
}

void DigView::onInitialize() {
    // The events report later changes, so the account already stored is drawn once by hand. The
    // dig record isn't drawn here; that waits for refreshWithData or showSpeak.
    _drawAccount(CEngine::getData(CDataUserInfo::NAME));
    auto& bus = CEventBus::sharedBus();
    // Both end with the screen's disposal (the subscriptions go with it).
    _listening.listen(bus, CDataEventConsts::KDataUserInfo,
                      [this](platform::Event&, const Json& account) { _drawAccount(account); });
    _listening.listen(bus, CDataEventConsts::KDataDigInfo, [this](platform::Event&, const Json& dig) {
        // The bubbles keep the screen until the last one, which then draws the stored record.
        if (_speakIndex == 0) refreshWithData(dig);
        else _record = dig;
    });
}

// Request replies and the speed-up answer are wrapped in _guard, so it is reset along with the
// timers and listeners to cut late callbacks off from the view. The overlay hold is let go too, as
// a request may still be waiting for its reply.
void DigView::onDispose() {
    _listening.clear();
    _timers.cancelAll();
    _tick = 0;
    _guard.reset();
    _waiting.exit();
}

void DigView::_setText(const DisplayObjectPtr& root, const std::string& name, const std::string& text, bool font) {
    auto tf = std::dynamic_pointer_cast<TextField>(display::findDescendant(root, name));
    if (!tf) {
        warn("the art lacks the text " + name);
        return;
    }
    if (font) CFontUtils::setEmbeddedFonts(*tf, text);
    else tf->setText(text);
}

void DigView::initData(const Json& params) {
    const double chapter = LooseValue::numberOr(LooseValue::field(params, "chapter"), 0);
    // A missing, non-finite or below-1 chapter falls back to 1.
    _chapter = std::isfinite(chapter) && chapter >= 1 ? LooseValue::wholeOf(chapter) : 1;
    for (const char* name : {"timeText", "vipTipText"})
        if (auto tf = std::dynamic_pointer_cast<TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf);
    for (const char* name : {"energyText", "diamondText"})
        if (auto tf = std::dynamic_pointer_cast<TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf);

    // The chapter's rows keep their table order, and a row's place in this list decides its slot:
    // the third matching row fills slot 3. Reordering the table therefore changes which digger
    // shows which exp and coins.
    std::vector<Json> rows;
    if (auto table = JsonManager::o().getJson("dig", false); table && table->is_array())
        for (const auto& row : *table)
            if (LooseValue::whole(TableValue::cell(row, "chapter")) == _chapter) rows.push_back(row);
    if (rows.size() < SLOTS)
        warn("the dig table has " + std::to_string(rows.size()) + " rows for chapter " + std::to_string(_chapter));
    for (int k = 1; k <= SLOTS; ++k) {
        const auto& clip = character(k);
        if (!clip) continue;
        _setText(clip, "tipText", lang("DIG_INTRO_" + std::to_string(k)));
        // A slot past the last row gets a null row, so the lookups below never index beyond the
        // vector.
        const Json row = static_cast<size_t>(k) <= rows.size() ? rows[static_cast<size_t>(k - 1)] : Json();
        _setText(clip, "expText", std::string("x").append(CToolString::toText(TableValue::cell(row, "exp"))));
        _setText(clip, "coinText", std::string("x").append(CToolString::toText(TableValue::cell(row, "coin"))));
    }
}

void DigView::_drawAccount(const Json& account) {
    const Json& diamond = LooseValue::field(account, "diamond");
    const double energy = LooseValue::numberOr(LooseValue::field(account, "energy"), 0);
    _setText(_statusbar, "diamondText",
             CToolNumberChange::numberToString(diamond.is_null() ? Json(0) : diamond,
                                               static_cast<double>(CToolNumberChange::DIAMOND_CHANGE_MIN)),
             true);
    _setText(_statusbar, "energyText",
             "体力值：" + CToolString::numberToText(energy) + "/" + std::to_string(AccountDataManager::Max_Energy),
             true);
    // The bar is filled by changing the width of its mask, and the background gives the full
    // length, so both parts must exist.
    auto bg = part("energyBarBg");
    if (auto mask = part("energyBarMask"); bg && mask)
        mask->setWidth(AccountDataManager::energyBarLength(energy, bg->width()));
}

// Colour and clicks change together: a coloured digger passes clicks on to its buttons, a grey one
// takes them itself, which the handler in _wire relies on. The panels exclude each other, and a
// null panel hides all three.
void DigView::_setDigger(int slot, bool colour, const char* panel) {
    const auto& clip = character(slot);
    if (!clip) return;
    clip->setFilters(colour ? CImageUtils::Filters{} : CImageUtils::GetGreyFilter());
    if (auto* c = containerOf(clip)) c->setMouseChildren(colour);
    for (const char* name : {"freePanel", "diggingPanel", "donePanel"})
        if (auto p = display::findDescendant(clip, name)) p->setVisible(panel && std::string(panel) == name);
}

// Opening one digger's free panel greys the others and closes theirs, so tapping another grey
// digger moves the choice.
void DigView::_select(int slot) {
    _selected = slot;
    for (int k = 1; k <= SLOTS; ++k) _setDigger(k, k == slot, k == slot ? "freePanel" : nullptr);
    if (auto tip = part("selectTip")) tip->setVisible(false);
}

void DigView::refreshWithData(const Json& dig) {
    _record = dig;
    if (DigManager::isDigging(dig)) _showDigging();
    else if (DigManager::isDone(dig)) _showAccept();
    else _showFree();
}

// Zeroing _tick is what makes counting() report false; cancelling alone would leave the old id in
// it.
void DigView::_stopCount() {
    _timers.cancel(_tick);
    _tick = 0;
}

void DigView::_showFree() {
    _state = State::Free;
    _stopCount();
    _selected = 0;
    if (auto bar = part("remainTimeBar")) bar->setVisible(false);
    if (auto tip = part("selectTip")) tip->setVisible(true);
    for (int k = 1; k <= SLOTS; ++k) _setDigger(k, false, nullptr);
}

void DigView::_showDigging() {
    _state = State::Digging;
    _selected = 0;
    if (auto bar = part("remainTimeBar")) bar->setVisible(true);
    if (auto tip = part("selectTip")) tip->setVisible(false);
    const double vip = LooseValue::numberOr(LooseValue::field(_record, "viplevel"), 0);
    if (auto vipTip = part("vipTipText")) {
        vipTip->setVisible(vip > 0);
        if (vip > 0) {
            // vipRatio is a fraction: 0.25 is shown as 25%, rounded to a whole percent.
            const double ratio = LooseValue::numberOr(LooseValue::field(_record, "vipRatio"), 0) * 100;
            _setText(
                _above, "vipTipText",
                "VIP" + CToolString::numberToText(vip) + "加速" + CToolString::numberToText(std::round(ratio)) + "%",
                true);
        }
    }
    // A digid of "1_3" lights slot 3. Without a slot in the digid this is 0, which matches no k,
    // and all diggers stay grey.
    const int slot = slotOf(LooseValue::field(_record, "digid"));
    for (int k = 1; k <= SLOTS; ++k) _setDigger(k, k == slot, k == slot ? "diggingPanel" : nullptr);
    _remaining = LooseValue::numberOr(LooseValue::field(_record, "remaintime"), 0);
    const Json row = DigManager::getDigConfigInfo(CToolString::toText(LooseValue::field(_record, "digid")));
    // The period is taken as minutes: 30 becomes 1,800,000 ms, the full length of the bar.
    _total = LooseValue::numberOr(TableValue::cell(row, "period"), 0) * 60 * 1000;
    // Entering the state again restarts the count, never a second one.
    _stopCount();
    _tick = _timers.every(TICK_MS, [this] { _countDown(); });
    // Drawn at once, or the first time text would wait a whole tick. The timer id must be stored
    // before this call, since a record with no time left makes _countDown cancel the timer through
    // _tick.
    _countDown();
}

// Each call draws the time left and then takes off one tick, so the end comes on the call after
// the value reaches 0 or less. From 2500 ms it draws 2, 1 and 0 seconds, and the fourth call ends
// the count.
void DigView::_countDown() {
    if (_remaining <= 0) {
        _stopCount();
        // The stored record is done now: its announcement draws the accept state here and on the hub.
        Json done = CEngine::getData(CDataDigInfo::NAME);
        if (!done.is_object()) done = _record;
        done["remaintime"] = 0;
        CEngine::setData(CDataDigInfo::NAME, done);
        // If the announcement has already redrawn the screen, the state has left Digging and this
        // is skipped; otherwise the view draws the finished record itself.
        if (_state == State::Digging) refreshWithData(done);
        return;
    }
    _setText(_above, "timeText", timeText(_remaining), true);
    // The mask shrinks with the time: 450,000 of 1,800,000 ms on a background 400 wide leaves 100.
    // The clamp covers a remaintime longer than the configured period, and a total of 0 gives an
    // empty bar instead of a division by zero.
    auto bg = part("barbg");
    if (auto mask = part("barmask"); bg && mask)
        mask->setWidth(_total > 0 ? std::clamp(bg->width() * _remaining / _total, 0.0, bg->width()) : 0);
    _remaining -= TICK_MS;
}

void DigView::_showAccept() {
    _state = State::Accept;
    _stopCount();
    _selected = 0;
    if (auto bar = part("remainTimeBar")) bar->setVisible(false);
    if (auto tip = part("selectTip")) tip->setVisible(false);
    const int slot = slotOf(LooseValue::field(_record, "digid"));
    for (int k = 1; k <= SLOTS; ++k) _setDigger(k, k == slot, k == slot ? "donePanel" : nullptr);
}

void DigView::showSpeak() {
    // A running countdown could end in refreshWithData and redraw the diggers under a bubble, so
    // it stops first. Drawing the record after the last bubble starts it again if a dig is still
    // running.
    _stopCount();
    _speakIndex = 0;
    _nextSpeak();
}

// Each call removes the current bubble and shows the next. The call after the fourth sets
// _speakIndex back to 0 and draws the record from the data module, which covers what was announced
// during the speeches.
void DigView::_nextSpeak() {
    if (_speak) {
        removeChild(_speak);
        _speak.reset();
    }
    if (++_speakIndex > SLOTS) {
        _speakIndex = 0;
        UmengameManager::Event("EVENT_DIGGUIDE_SPEAKEND");
        refreshWithData(CEngine::getData(CDataDigInfo::NAME));
        return;
    }
    const int n = _speakIndex;
    // The speaker alone is coloured and no panel is open, so a digger selected during the previous
    // bubble loses its selection here.
    for (int k = 1; k <= SLOTS; ++k) _setDigger(k, k == n, nullptr);
    _selected = 0;
    if (auto tip = part("selectTip")) tip->setVisible(false);
    if (auto bar = part("remainTimeBar")) bar->setVisible(false);
    _speak = make(SPEAK_CLASS);
    if (!_speak) {
        // Without the bubble art the speech is skipped; the screen still works.
        _speakIndex = SLOTS;
        // With the index at the last slot, this call steps past it straight into the ending
        // branch, so the recursion goes one level deep.
        _nextSpeak();
        return;
    }
    _speak->setName("speak");
    _setText(_speak, "nameText", lang("DIG_NICK_" + std::to_string(n)));
    _setText(_speak, "introText", lang("DIG_SPEEK_" + std::to_string(n)));
    // Over the speaker's panel, kept on the screen.
    _speak->setX(std::clamp((n - 1) * SLOT_SPACING - 30, 10.0, 960 - 10 - _speak->width()));
    _speak->setY(400);
    if (auto* c = containerOf(_speak)) c->setMouseChildren(false);
    _listening.listen(*_speak, MouseEvent::CLICK, [this] {
        // The bubble goes after this tap's own handling.
        _timers.after(0, [this] { _nextSpeak(); });
    });
    addChild(_speak);
}

// An onRefused that returns true has told the player itself, which suppresses the errmsg box. On
// success onSuccess runs before the digInfo is stored, so a reward box is requested before the new
// state is announced. The view doesn't draw that state here: the listener from onInitialize does
// so when the record is announced.
void DigView::_ask(const char* route, const Json& msg, std::function<bool(const Json& reply)> onRefused,
                   std::function<void(const Json& reply)> onSuccess) {
    _waiting.exit();
    _waiting = LoadingHold::enter();
    CRemoteCall::o().request(route, msg,
                             _guard.wrap([this, route, onRefused = std::move(onRefused),
                                          onSuccess = std::move(onSuccess)](const Json& reply) {
                                 // Released first, so the overlay is let go before a message,
                                 // dialog or reward box opens.
                                 _waiting.exit();
                                 if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
                                     warn(std::string(route) + " refused: " + LooseValue::text(reply));
                                     if (onRefused && onRefused(reply)) return;
                                     const std::string errmsg = LooseValue::text(LooseValue::field(reply, "errmsg"));
                                     if (!errmsg.empty()) MessageBox::popWithData(errmsg);
                                     return;
                                 }
                                 if (onSuccess) onSuccess(reply);
                                 const Json& dig = LooseValue::field(reply, "digInfo");
                                 if (dig.is_object()) CEngine::setData(CDataDigInfo::NAME, dig);
                                 else warn(std::string(route) + " answered without a digInfo: " + reply.dump());
                             }));
}

void DigView::_startDig(int slot) {
    // During the speeches a dig may be started too, whatever state was drawn before them.
    if (_state != State::Free && _speakIndex == 0) return;
    // Chapter 2 and slot 3 make "2_3"; slotOf later takes the 3 back out of the record.
    const std::string digid = std::to_string(_chapter) + "_" + std::to_string(slot);
    if (isGuide) UmengameManager::EventWithAttributes("EVENT_DIGGUIDE_DIG", {{"digid", digid}});
    _ask(ROUTE_DIG, {{"digid", digid}}, [](const Json& reply) {
        // Energy isn't checked before sending, so this refusal is what opens the no-energy dialog.
        // Other refusals return false and fall back to the errmsg box.
        if (LooseValue::whole(LooseValue::field(reply, "errcode")) != NO_ENERGY) return false;
        NoMoneyDialog::popNoEnergyDialog();
        return true;
    });
}

void DigView::_askSpeedup() {
    if (_state != State::Digging) return;
    // The cost is worked out once, when the question opens, and passed to _speedup, so the balance
    // is checked against the price the player saw although the countdown runs on.
    const int cost = speedupCost(CEngine::getData(CDataDigInfo::NAME), _remaining);
    QuestionBox::popWithData(lang("DIG_SPEEDUP", {{"diamond", cost}}), _guard.wrap([this, cost] { _speedup(cost); }));
}

void DigView::_speedup(int cost) {
    const double diamonds =
        LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "diamond"), 0);
    // A balance equal to the cost is enough. The server may still refuse with NO_DIAMOND, and that
    // leads to the same dialog.
    if (diamonds < cost) {
        NoMoneyDialog::popNoDiamondDialog();
        return;
    }
    _ask(ROUTE_SPEEDUP, Json::object(), [](const Json& reply) {
        if (LooseValue::whole(LooseValue::field(reply, "errcode")) != NO_DIAMOND) return false;
        NoMoneyDialog::popNoDiamondDialog();
        return true;
    });
}

void DigView::_accept() {
    if (_state != State::Accept) return;
    _ask(ROUTE_ACCEPT, Json::object(), nullptr,
         [](const Json& reply) { RewardBox::popWithData("", LooseValue::field(reply, "reward")); });
}

}  // namespace zentrove
