/*
 * Runs the awakening screen: the player picks one material card from a list, and the server is
 * asked to awaken the shown card with it. The rows live in _dataProvider; the paired GPU view is
 * handed them after each change and reports taps back to _onSelect. A choice sets the material's
 * ids and the price together, and the awaken button checks them before it sends the request. A
 * good reply removes the material, plays the animation and ends in a message whose callback closes
 * the screen. Do-not-disturb mode is on from the request until that message is up or the request
 * has failed.
 */
#include "game/ui/cardUpgrade/CardAwakenViewAlt.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CSelectListItemTypeConsts.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolNumberChange.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/scrollSelector/CModuleScrollSelector.h"
#include "game/ui/card/CardView.h"
#include "game/ui/card/SelectSortMenu.h"
#include "game/ui/cardUpgrade/CardUpgradeViewAlt.h"
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"
#include "game/ui/cardUpgrade/anim/CardAwakenAnimationView.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/common/NoMoneyDialog.h"
#include "game/ui/common/RewardBox.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;
using C = CSelectListItemTypeConsts;
using R = CardUpgradeRules;

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[CardAwakenViewAlt] " + what); }

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageString(key); }

// NaN is caught because llround has no defined result for it. Other values go to the nearest whole
// number, so 2.6 gives 3.
int64_t wholeOf(double v) { return std::isnan(v) ? 0 : static_cast<int64_t>(std::llround(v)); }

// Gives null, with a warning, when the class is missing or makes nothing, so callers have to
// check.
display::DisplayObjectPtr make(const std::string& cls) {
    auto ref = CClass::getClassDirect(cls, CardAwakenViewAlt::BUNDLE);
    auto clip = ref ? ref->create() : nullptr;
    if (!clip) warn("no class " + cls + " in " + CardAwakenViewAlt::BUNDLE);
    return clip;
}

double coinOf(const Json& account) { return LooseValue::numberOr(LooseValue::field(account, "coin"), 0); }

// The picker's options in order; level rising is the order the rows come in.
constexpr int SORTS[] = {C::SSLIST_SORT_LEVEL_HL,  C::SSLIST_SORT_LEVEL_LH,      C::SSLIST_SORT_RARITY_HL,
                         C::SSLIST_SORT_RARITY_LH, C::SSLIST_SORT_LEADERSHIP_HL, C::SSLIST_SORT_LEADERSHIP_LH,
                         C::SSLIST_SORT_POWER_HL,  C::SSLIST_SORT_POWER_LH};

std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that itself contains the
    // placeholder is not replaced again. The searched text must not be empty, or the loop would
    // not end.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

}  // namespace

CardAwakenViewAlt::CardAwakenViewAlt(std::shared_ptr<UserCardData> card, const R::List& materials,
                                     std::shared_ptr<CardUpgradeViewGpu> gpu)
    : QCpuLayer(NAME), _record(std::move(card)), _gpu(gpu) {
    // Null entries are dropped here, so the later loops can dereference each material without a
    // check.
    for (const auto& m : materials)
        if (m) _materials.push_back(m);
    if (_record) {
        _cardId = static_cast<int>(wholeOf(_record->cardId));
        _cardOrderId = wholeOf(_record->cardOrderId);
    }
    // Needs _cardId from the record above. A result of 0 or less is treated as having no awakened
    // form.
    _awakenedId = CardDataManager::getAwakendCardId(_cardId);
    if (gpu) gpu->setOnSelect(_guard.wrap([this](bool selected, const Json& row) { _onSelect(selected, row); }));
}

CardAwakenViewAlt::~CardAwakenViewAlt() = default;

void CardAwakenViewAlt::onInitialize() { _initView(); }

void CardAwakenViewAlt::onDispose() {
    _listening.clear();
    _guard.reset();
    // A request may still be open, and its reply is bound to the guard just reset, so the loading
    // hold has to be released here.
    _loading.exit();
    // Taken down while the animation played: the dialogs held for it may open now.
    _doNotDisturb(false);
}

display::DisplayObjectPtr CardAwakenViewAlt::part(const std::string& name) const {
    // _part3 is searched first and wins if both clips hold a part of the same name.
    for (const auto& root : {_part3, _part4})
        if (auto found = display::findDescendant(root, name)) return found;
    return nullptr;
}

std::string CardAwakenViewAlt::text(const std::string& name) const {
    auto tf = std::dynamic_pointer_cast<display::TextField>(part(name));
    return tf ? tf->text() : std::string();
}

Card CardAwakenViewAlt::_cardOf(int cardid) const {
    Card c;
    // A failed lookup is only logged; the caller still gets a card object.
    if (!c.initWithCardid(cardid)) warn("no card " + std::to_string(cardid) + " in the card table");
    return c;
}

void CardAwakenViewAlt::_initView() {
    // A second initialization would add the art again and double the listeners.
    if (_built) return;
    _built = true;
    // Added before the other clip, so it lies beneath it.
    _part4 = make(PART4);
    if (_part4) addChild(_part4);
    _part3 = make(PART3);
    if (_part3) addChild(_part3);
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(part("cardPos").get())) {
        _cardView = std::make_shared<CardView>();
        _cardView->setName("awakenCardView");
        _cardView->setScaleX(FACE_SCALE);
        _cardView->setScaleY(FACE_SCALE);
        pos->addChild(_cardView);
    } else {
        warn("the art lacks cardPos; no preview");
    }
    // The signs only tell; they take no presses.
    for (const char* n : {"nocardMC", "awakenSkill"})
        if (auto sign = part(n)) {
            sign->setMouseEnabled(false);
            if (auto* c = dynamic_cast<display::DisplayObjectContainer*>(sign.get())) c->setMouseChildren(false);
        }
    if (auto rules = part("ruleContent")) rules->setVisible(false);
    // Comes after the preview is made, since _wire listens on it only if it exists.
    _wire();

    if (_awakenedId > 0) {
        const Json skill = CardDataManager::getCardSkillText(_cardOf(_awakenedId));
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("awakenSkill")))
            tf->setText(LooseValue::text(LooseValue::field(skill, "short")));
    } else {
        warn("card " + std::to_string(_cardId) + " has no awakened form");
    }
    // The card's present form shows until a material is chosen.
    _showPreview(false);
    _refreshUserCoin(CEngine::getData("CDataUserInfo"));
    // Keeps the shown balance up to date when the account changes while the screen is open.
    _listening.listen(CEventBus::sharedBus(), CDataEventConsts::KDataUserInfo_RemoteData,
                      [this](platform::Event&, const Json& account) { _refreshUserCoin(account); });
    _coinCost = 0;
    _refreshCoin();

    std::vector<Json> rows;
    for (const auto& m : _materials) {
        Json row = R::rowOf(*m);
        // A material without a table row is left out of the list but stays in _materials.
        if (row.is_null()) warn("material " + std::to_string(wholeOf(m->cardOrderId)) + " has no card-table row");
        else rows.push_back(std::move(row));
    }
    // Level rising has to match the entry marked as current in the sort list below, or the menu
    // would show an order the rows are not in.
    R::sortRows(rows, "level", false);
    _dataProvider = Json(std::move(rows));
    if (auto gpu = _gpu.lock()) {
        gpu->RefreshListViewWithData(_dataProvider);
        gpu->SetPart2Visible(false);
    }
    _refreshNoCard();

    // The sort list and its callback are members because the sort button hands both to the picker
    // by reference.
    _sortList = SelectSortMenu::sortEntries(SORTS, C::SSLIST_SORT_LEVEL_LH);
    _sortHandle = ParamRef::callback(_guard.wrap([this](const Json& e) { _onSortListChanged(e); }));
}

void CardAwakenViewAlt::_wire() {
    // Binds a click on a named part. A part the art lacks costs only that one button and a
    // warning.
    auto on = [this](const std::string& name, std::function<void()> fn) {
        if (auto b = part(name)) _listening.listen(*b, display::MouseEvent::CLICK, [fn = std::move(fn)] { fn(); });
        else warn("the art lacks " + name);
    };
    on("closeButton", [this] { _onCloseButtonClicked(); });
    on("awakenButton", [this] { _onAwakenButtonClicked(); });
    on("sortButton", [this] {
        CEngine::enterModule(CModuleScrollSelector::NAME,
                             {{"data", ParamRef::ref(_sortList)}, {"callback", ParamRef::ref(_sortHandle)}});
    });
    on("ruleBtn", [this] {
        if (auto rules = part("ruleContent")) rules->setVisible(true);
    });
    on("okBtn", [this] {
        if (auto rules = part("ruleContent")) rules->setVisible(false);
    });
    if (auto rules = part("ruleContent")) {
        // While the rules show, nothing under them takes a touch.
        for (const char* type : {display::MouseEvent::MOUSE_DOWN, display::MouseEvent::CLICK})
            _listening.listen(*rules, type, [](platform::Event& e) { e.stopPropagation(); });
    }
    if (_cardView)
        _listening.listen(*_cardView, display::MouseEvent::CLICK, [this] {
            CSoundManager::getInstance().playClickSound();
            // The details open for the form on show, which is the awakened one while a material is
            // chosen. With showUpgrade false they offer neither upgrading nor awakening.
            CEngine::enterModule("CModuleCardShow", {{"card", _previewCard.toJson()}, {"showUpgrade", false}});
        });
}

void CardAwakenViewAlt::_showPreview(bool awakened) {
    // Falls back to the present form when the awakened one is asked for but does not exist.
    _previewCard = _cardOf(awakened && _awakenedId > 0 ? _awakenedId : _cardId);
    if (_cardView) _cardView->refreshWithData(_previewCard);
}

void CardAwakenViewAlt::_refreshUserCoin(const Json& account) {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("userCoin")))
        tf->setText(CToolNumberChange::numberToString(coinOf(account), 10000000));
}

void CardAwakenViewAlt::_refreshCoin() {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("coin"))) tf->setText(std::to_string(_coinCost));
}

void CardAwakenViewAlt::_refreshNoCard() {
    if (auto sign = part("nocardMC")) sign->setVisible(_dataProvider.empty());
}

// The three values belong together: an order id of 0 means nothing is chosen, and the price then
// has to be 0 as well.
void CardAwakenViewAlt::_clearChoice() {
    _chosenOid = 0;
    _chosenCardId = 0;
    _coinCost = 0;
}

void CardAwakenViewAlt::_onSelect(bool selected, const Json& row) {
    const int64_t oid = R::num(row, "cardorderid");
    // One material at most: the tapped row takes the flag, every other row loses it.
    for (auto& r : _dataProvider) r["isSelected"] = selected && R::num(r, "cardorderid") == oid;
    if (auto gpu = _gpu.lock()) gpu->RefreshListViewWithData(_dataProvider, true, false);
    if (selected) {
        _chosenOid = oid;
        _chosenCardId = static_cast<int>(R::num(row, "cardid"));
        // The price follows the material that is used up, not the card being awakened.
        _coinCost = CardDataManager::getAwakenCoinCost(_chosenCardId);
    } else {
        _clearChoice();
    }
    _refreshCoin();
    // The preview shows the awakened form while a material is chosen and the present one again
    // when it is let go.
    _showPreview(_chosenOid != 0);
}

void CardAwakenViewAlt::_onSortListChanged(const Json& entry) {
    std::string key;
    bool desc = false;
    // An entry without a type reads as -1. A type that gives no sort key leaves the rows in their
    // present order.
    if (!R::sortKeyOf(LooseValue::whole(LooseValue::field(entry, "type"), -1), key, desc)) {
        warn("a sort choice of no order: " + entry.dump());
        return;
    }
    // The rows are copied with their isSelected flags, so a choice made before sorting stays
    // marked in its new place.
    std::vector<Json> rows(_dataProvider.begin(), _dataProvider.end());
    R::sortRows(rows, key, desc);
    _dataProvider = Json(std::move(rows));
    if (auto gpu = _gpu.lock()) {
        gpu->ScrollToDisplayIndex(0);
        gpu->RefreshListViewWithData(_dataProvider, true, true);
    }
}

void CardAwakenViewAlt::_doNotDisturb(bool on) {
    // The mode is passed on only when it changes. Calls from the failure path, the animation's end
    // and onDispose can overlap, and a screen that never switched it on does not switch it off.
    if (_dndOn == on) return;
    _dndOn = on;
    RewardBox::SetDoNotDisturbMode(on);
}

void CardAwakenViewAlt::_onAwakenButtonClicked() {
    // The coins first: with nothing chosen the price is 0 and this passes.
    if (_coinCost > coinOf(CEngine::getData("CDataUserInfo"))) {
        NoMoneyDialog::popNoCoinDialog();
        return;
    }
    if (_chosenOid == 0) {
        MessageBox::popWithData(lang("CARD_UPGRADE_ERR_CARD"));
        return;
    }
    // Back to the present form while the request and the animation run; _onAnimationEnd shows the
    // awakened one.
    _showPreview(false);
    _doNotDisturb(true);
    _loading = LoadingHold::enter();
    // The ids are copied into the callback, so the reply removes the material that was sent even
    // if the choice changes meanwhile.
    const int64_t oid = _chosenOid;
    const int consumed = _chosenCardId;
    CRemoteCall::o().request(
        ROUTE_AWAKEN, {{"cardOid", _cardOrderId}, {"costCardOid", oid}},
        _guard.wrap([this, oid, consumed](const Json& reply) { _onAwakenReply(reply, oid, consumed); }));
}

void CardAwakenViewAlt::_onAwakenReply(const Json& reply, int64_t oid, int consumedCardId) {
    _loading.exit();
    // On failure the rows and the choice stay as they were, so the player can try again.
    // Do-not-disturb has to end here too, because the animation that would lead to its release
    // never starts.
    if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
        warn(std::string(ROUTE_AWAKEN) + " failed: " + reply.dump());
        MessageBox::popWithData(lang("CARD_UPGRADE_ERR"));
        _doNotDisturb(false);
        return;
    }
    int removedAt = -1;
    Json rows = Json::array();
    for (const auto& r : _dataProvider) {
        if (R::num(r, "cardorderid") == oid) {
            // Only kept rows have been counted so far, so the size equals the old index of the
            // removed row.
            removedAt = static_cast<int>(rows.size());
            continue;
        }
        rows.push_back(r);
    }
    _dataProvider = std::move(rows);
    // Keeps the material records in step with the rows.
    _materials.erase(std::remove_if(_materials.begin(), _materials.end(),
                                    [oid](const auto& m) { return wholeOf(m->cardOrderId) == oid; }),
                     _materials.end());
    _refreshNoCard();
    if (auto gpu = _gpu.lock()) {
        // Scrolls to the row before the gap: removing row 5 shows row 4. Removing row 0, or
        // finding no such row (-1), gives 0.
        gpu->ScrollToDisplayIndex(std::max(0, removedAt - 1));
        gpu->RefreshListViewWithData(_dataProvider, true, true);
    }
    auto done = _guard.wrap([this] { _onAnimationEnd(); });
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!pair || !pair->gpuScene) {
        warn("no paired scene for the awakening animation");
        // Without a scene to play in, the ending runs at once, so the message still comes and
        // do-not-disturb is still released.
        done();
        return;
    }
    auto overlay = std::make_shared<CardAwakenAnimationView>();
    pair->gpuScene->aboveLayer().addChild(overlay);
    // The overlay takes itself down after its end tap's callback.
    overlay->PlayAnimation(_cardId, consumedCardId, std::move(done));
}

void CardAwakenViewAlt::_onAnimationEnd() {
    // The chosen material is used up, so its id and price must not remain for another press of the
    // button.
    _clearChoice();
    _refreshCoin();
    _showPreview(true);
    const std::string type = _cardOf(_cardId).text("cardtype");
    const std::string name = lang("CARD_NAME_" + type);
    MessageBox::popWithData(
        lang("COMMON_CONGRATULATION") + "\n" + replaceAll(lang("CARD_UPGRADE_MSG_AWAKEN"), "{0}", name),
        _guard.wrap([this] { _onCloseButtonClicked(); }));
    // Released only after the message has been put up, so the dialogs held back do not come before
    // it.
    _doNotDisturb(false);
}

// Reached from the close button and from the closing message alike. The guard and the loading hold
// are handed over to the exit routine of CardUpgradeViewAlt.
void CardAwakenViewAlt::_onCloseButtonClicked() { CardUpgradeViewAlt::rereadCardsAndExit(_guard, _loading); }

}  // namespace zentrove
