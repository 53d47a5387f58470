/*
 * Runs the fixed overlay of the chapter map: energy, chapter name, progress, income, and the
 * close, energy, shop and card buttons. The constructor builds the art, looks up its parts and
 * wires the buttons; onInitialize then draws the current energy and follows user info changes. The
 * state held by GuideService and ButtonService decides whether the shop and card buttons show and
 * glow, and taps on these two can move the guide forward before they open their modules. Parts
 * missing from the art stay null, and the code checks for that before it uses them.
 */
#include "game/ui/story/WorldMapChapterFrontView.h"

#include <sstream>
#include <vector>

#include "engine/engine/CEngine.h"
#include "engine/engine/CModules.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/loader/CClass.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/CToolString.h"
#include "engine/utils/LooseValue.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/data/userinfo/AccountDataManager.h"
#include "game/data/userinfo/CDataUserInfo.h"
#include "game/module/energy/CEnergyManager.h"
#include "game/module/story/CModuleWorldMapChapter.h"
#include "game/module/umeng/UmengameManager.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideList.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/TipEffectManager.h"
#include "game/ui/story/WorldMapChapterView.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::MovieClip;
using platform::display::TextField;

namespace {
constexpr int kGlowType = 2;
constexpr const char* kGuide1 = "guide1";

DisplayObjectPtr childOf(const DisplayObjectPtr& parent, const std::string& name) {
    auto* c = dynamic_cast<DisplayObjectContainer*>(parent.get());
    return c ? c->getChildByName(name) : nullptr;
}

// Takes the guide clip of that name (guide clips are named after their clip name) off its parent
// when it lies in `where`.
void takeOff(const std::string& clipName, const DisplayObject* where) {
    if (!where) return;
    auto clip = platform::display::findDescendant(where, clipName);
    if (clip && clip->parent()) clip->parent()->removeFromParentOf(*clip);
}
}  // namespace

WorldMapChapterFrontView::WorldMapChapterFrontView() : QCpuLayer("WorldMapChapterFrontView") { build(); }

WorldMapChapterFrontView::~WorldMapChapterFrontView() = default;

void WorldMapChapterFrontView::build() {
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    _ui = cls ? cls->createAs<MovieClip>() : nullptr;
    if (!_ui) {
        CToolLog::o().error(std::string("WorldMapChapterFrontView: no class ") + CLASS_NAME + " in " + BUNDLE);
        return;
    }
    // Only the overlay's parts take taps: where it shows nothing of its own
    // (its see-through cover) a tap reaches the map below.
    setMouseEnabled(false);
    _ui->setMouseEnabled(false);
    addChild(_ui);
    // Warns but goes on, so a missing part costs only what hangs on it. A missing panel is warned
    // about once for itself and once more for each part sought in it.
    auto need = [](const DisplayObjectPtr& parent, const std::string& name) {
        auto c = childOf(parent, name);
        if (!c) CToolLog::o().warn("WorldMapChapterFrontView: the overlay has no " + name);
        return c;
    };
    _closeBtn = need(_ui, "closeBtn");
    _chapterNameMC = std::dynamic_pointer_cast<MovieClip>(need(_ui, "chapterNameMC"));
    auto actionPanel = need(_ui, "actionPanel");
    _actionTxt = std::dynamic_pointer_cast<TextField>(need(actionPanel, "actionTxt"));
    auto actionImg = need(actionPanel, "actionImg");
    _maskMC = need(actionImg, "maskMC");
    // The mask's width is what drawEnergy changes, so the mask shows as much of the bar as there
    // is energy.
    if (auto bar = childOf(actionImg, "bar"); bar && _maskMC) {
        bar->setMask(_maskMC);
        _maskMC->setVisible(false);
    }
    _addEnergyBtn = need(actionPanel, "addEnergyBtn");
    _progressTxt = std::dynamic_pointer_cast<TextField>(need(_ui, "progressTxt"));
    _comeinTxt = std::dynamic_pointer_cast<TextField>(need(_ui, "comeinTxt"));
    auto shop = need(_ui, "myShopContainer");
    _shopBtn = need(shop, "shopBtn");
    _payBackTip = need(shop, "payBackTip");
    _discountTip = need(shop, "discountTip");
    _shopContainer = std::dynamic_pointer_cast<DisplayObjectContainer>(need(shop, "container"));
    auto card = need(_ui, "myCardContainer");
    _cardBtn = need(card, "cardBtn");
    _cardContainer = std::dynamic_pointer_cast<DisplayObjectContainer>(need(card, "container"));
    for (auto* badge : {_payBackTip.get(), _discountTip.get()}) {
        if (!badge) continue;
        badge->setMouseEnabled(false);
        if (auto* c = dynamic_cast<DisplayObjectContainer*>(badge)) c->setMouseChildren(false);
    }
    // Hears taps that bubble up from the parts. The shop and card handlers stop theirs on the way,
    // so those do not get here; the card handler calls removeGuide5 itself.
    _listening.listen(*this, MouseEvent::CLICK, [this] { removeGuide5(); });
    if (_closeBtn) _listening.listen(*_closeBtn, MouseEvent::CLICK, [this] { onClose(); });
    if (_addEnergyBtn) _listening.listen(*_addEnergyBtn, MouseEvent::CLICK, [this] { onBuyEnergy(); });
    if (_shopBtn) _listening.listen(*_shopBtn, MouseEvent::CLICK, [this](platform::Event& e) { onShopBtnClick(&e); });
    if (_cardBtn) _listening.listen(*_cardBtn, MouseEvent::CLICK, [this](platform::Event& e) { onCardBtnClick(&e); });
}

void WorldMapChapterFrontView::onInitialize() {
    // Draw once from the stored data, because the listener below hears only later changes. With no
    // energy stored the display starts at 0.
    drawEnergy(LooseValue::numberOr(LooseValue::field(CEngine::getData(CDataUserInfo::NAME), "energy"), 0));
    if (_shopBtn && _shopBtn->visible()) drawBadges();
    _listening.listen(CEventBus::sharedBus(), CDataEventConsts::KDataUserInfo,
                      _timers.wrap([this](platform::Event&, const Json& data) {
                          // A user info event may come without a numeric energy; the last drawn
                          // value then stays.
                          const Json& energy = LooseValue::field(data, "energy");
                          if (LooseValue::number(energy)) drawEnergy(*LooseValue::number(energy));
                      }));
}

void WorldMapChapterFrontView::onDispose() {
    // This drops the button listeners made in build as well as the user info one.
    _listening.clear();
    _timers.cancelAll();
}

void WorldMapChapterFrontView::addButtonSound(DisplayObject& object) {
    if (&object == this) return;  // the overlay's own tap only takes the hint away
    if (&object == _closeBtn.get()) {
        addCloseSound(object);
    } else {
        addClickSound(object);
    }
}

void WorldMapChapterFrontView::setChapterName(int chapter) {
    if (!_chapterNameMC) return;
    // Chapters map straight to frames, counted from 1: with 10 frames, 1 to 10 are taken, while 0
    // or 11 only warns and leaves the shown name as it is.
    if (chapter < 1 || chapter > _chapterNameMC->totalFrames()) {
        CToolLog::o().warn("WorldMapChapterFrontView: no chapter name for chapter " + std::to_string(chapter));
        return;
    }
    _chapterNameMC->gotoAndStop(chapter);
}

void WorldMapChapterFrontView::updateComeIn(int income) {
    if (_comeinTxt) _comeinTxt->setText(std::to_string(income));
}

void WorldMapChapterFrontView::updateProgress(int now, int total) {
    if (_progressTxt) _progressTxt->setText(std::to_string(now) + "/" + std::to_string(total));
}

void WorldMapChapterFrontView::drawEnergy(double energy) {
    if (_actionTxt)
        _actionTxt->setText(CToolString::numberToText(energy) + "/" + std::to_string(AccountDataManager::Max_Energy));
    if (_maskMC) _maskMC->setWidth(AccountDataManager::energyBarLength(energy, BAR_WIDTH));
}

double WorldMapChapterFrontView::energyBarWidth() const { return _maskMC ? _maskMC->width() : 0; }

std::string WorldMapChapterFrontView::energyText() const { return _actionTxt ? _actionTxt->text() : ""; }

// At most one badge shows, and payback goes first: with both flags set, discount is hidden. With
// neither set, both are.
void WorldMapChapterFrontView::drawBadges() {
    const Json& tip = ShopMainMenuTip::data;
    const bool payback = LooseValue::flag(LooseValue::field(tip, "payback"));
    const bool discount = !payback && LooseValue::flag(LooseValue::field(tip, "discount"));
    if (_payBackTip) _payBackTip->setVisible(payback);
    if (_discountTip) _discountTip->setVisible(discount);
}

// Brings the shop and card buttons in line with the guide's present state. It only adds glows and
// takes none away; the tap handlers and onClose do that, so a glow outlasts a later call in which
// its reason has gone.
void WorldMapChapterFrontView::checkGuide() {
    auto& guide = GuideService::inst();
    auto& flags = ButtonService::inst();
    if (_cardBtn) _cardBtn->setVisible(flags.cardUnlocked());
    const bool shopShown = guide.isGuide(GuideList::GUIDE_SHOP, 1);
    if (_shopBtn) _shopBtn->setVisible(shopShown);
    if (shopShown) {
        drawBadges();
    } else {
        // The badges are siblings of the button in the shop container, not its children, so hiding
        // the button does not hide them.
        if (_payBackTip) _payBackTip->setVisible(false);
        if (_discountTip) _discountTip->setVisible(false);
    }
    if (!guide.isGuide(GuideList::GUIDE_SHOP, 2) && shopShown) addShopTip();
    // Two reasons share one glow on the card button: the upgrade is unlocked but
    // GUIDE_CARD_UPGRADE does not hold at step 1, or GUIDE_EIGHT_UNLOCKED holds at step 1 but not
    // at step 2. When both apply, the glow is still added once.
    const bool upgradeDue =
        guide.isGuide(GuideList::GUIDE_CARD_UP_UNLOCK, 1) && !guide.isGuide(GuideList::GUIDE_CARD_UPGRADE, 1);
    const bool eightDue =
        guide.isGuide(GuideList::GUIDE_EIGHT_UNLOCKED, 1) && !guide.isGuide(GuideList::GUIDE_EIGHT_UNLOCKED, 2);
    if ((upgradeDue || eightDue) && _cardBtn && _cardContainer)
        TipEffectManager::addTipEffect(*_cardBtn, *_cardContainer, kGlowType);
}

void WorldMapChapterFrontView::addCardTip() {
    if (ButtonService::inst().cardUnlocked() && _cardBtn && _cardContainer)
        TipEffectManager::addTipEffect(*_cardBtn, *_cardContainer, kGlowType);
}

void WorldMapChapterFrontView::addShopTip() {
    if (_shopBtn && _shopContainer) TipEffectManager::addTipEffect(*_shopBtn, *_shopContainer, kGlowType);
}

// e may be null, so the tap can be run without an event. The GUIDE_HOME_SHOP_BTN test has to come
// before the GUIDE_SHOP block: it also asks that step 2 of GUIDE_SHOP does not hold, and the
// nextGuide of that block could change the answer.
void WorldMapChapterFrontView::onShopBtnClick(platform::Event* e) {
    if (e) e->stopPropagation();
    auto& guide = GuideService::inst();
    if (!guide.isGuide(GuideList::GUIDE_HOME_SHOP_BTN, 1) && ButtonService::inst().shopUnlocked() &&
        !guide.isGuide(GuideList::GUIDE_SHOP, 2)) {
        UmengameManager::Event("EVENT_C1_SHOP0");
        guide.nextGuide(GuideList::GUIDE_HOME_SHOP_BTN);
    }
    if (!guide.isGuide(GuideList::GUIDE_SHOP, 2)) {
        if (_shopBtn) TipEffectManager::removeTipEffect(*_shopBtn);
        guide.nextGuide(GuideList::GUIDE_SHOP);
    }
    CEngine::enterModule(CModules::SHOP);
}

// Each block below asks the guide service anew, so a nextGuide in one can change what the next
// ones find, and one tap may move several guides. Keep their order: the blocks for steps 2, 1 and
// 3 of GUIDE_HOME_CARD_BTN all move that same guide. The card module opens last, whatever the
// blocks did.
void WorldMapChapterFrontView::onCardBtnClick(platform::Event* e) {
    if (e) e->stopPropagation();
    auto& guide = GuideService::inst();
    auto& flags = ButtonService::inst();
    if (_cardBtn) TipEffectManager::removeTipEffect(*_cardBtn);
    if (!guide.isGuide(GuideList::GUIDE5, 1) && !guide.isGuide(GuideList::GUIDE_CARD_DECK_EDIT, 1) &&
        flags.cardEditUnlocked()) {
        // The callback uses this view, so it is wrapped by _timers, which onDispose cancels.
        guide.nextGuide(GuideList::GUIDE5, _timers.wrap([this] {
            removeGuide5();
            GuideManager::inst().unlock();
        }));
    }
    if (!guide.isGuide(GuideList::GUIDE_CARD_DECK_EDIT, 1) && !guide.isGuide(GuideList::GUIDE_HOME_CARD_BTN, 2) &&
        flags.cardEditUnlocked()) {
        UmengameManager::Event("EVENT_C1_EDITCARDDECK0");
        guide.nextGuide(GuideList::GUIDE_HOME_CARD_BTN);
    }
    if (!guide.isGuide(GuideList::GUIDE_CARD_UPGRADE, 1) && !guide.isGuide(GuideList::GUIDE_HOME_CARD_BTN, 1) &&
        flags.cardUpUnlocked()) {
        UmengameManager::Event("EVENT_C1_CARDTUTORIAL0");
        guide.nextGuide(GuideList::GUIDE_HOME_CARD_BTN);
    }
    if (!guide.isGuide(GuideList::GUIDE_HOME_CARD_BTN, 3) && flags.cardEightUnlocked()) {
        UmengameManager::Event("EVENT_C1_8CARD0");
        guide.nextGuide(GuideList::GUIDE_HOME_CARD_BTN);
    }
    if (guide.isGuide(GuideList::GUIDE_EIGHT_UNLOCKED, 1) && !guide.isGuide(GuideList::GUIDE_EIGHT_UNLOCKED, 2)) {
        if (_cardBtn) TipEffectManager::removeTipEffect(*_cardBtn);
        guide.nextGuide(GuideList::GUIDE_EIGHT_UNLOCKED);
    }
    if (!guide.isGuide(GuideList::GUIDE_FIRST_CARD, 1)) guide.nextGuide(GuideList::GUIDE_FIRST_CARD);
    // Needs the upgrade unlocked and its first visit not yet noted. Two separate locks are then
    // released: the one GuideManager keeps and the one on moving the chapter map.
    if (!guide.isGuide(GuideList::GUIDE_CARD_UP_FIRST_IN, 1) && guide.isGuide(GuideList::GUIDE_CARD_UP_UNLOCK, 1)) {
        guide.nextGuide(GuideList::GUIDE_CARD_UP_FIRST_IN);
        GuideManager::inst().unlock();
        unlockChapterMap();
    }
    // The two hints lie in different places: the GUIDE5 clip is sought on the root's upper layer,
    // outside this view, and guide1 within the view.
    removeGuide5();
    takeOff(kGuide1, this);
    CEngine::enterModule(CModules::CARD_GROUP);
}

void WorldMapChapterFrontView::removeGuide5() {
    if (auto root = QCpuRootNode::existing()) takeOff(GuideList::GUIDE5, &root->aboveLayer());
}

void WorldMapChapterFrontView::onBuyEnergy() { CEnergyManager::popBuyEnergy(); }

void WorldMapChapterFrontView::onClose() {
    TipEffectManager::removeAllTipEffects();
    CEngine::exitModule(CModules::STORY_CHAPTER);
}

// Only the children are switched: the view itself takes no taps from build on, so that they can
// reach the map.
void WorldMapChapterFrontView::setInteractive(bool on) { setMouseChildren(on); }

// Walks down from _ui one name at a time: "actionPanel/addEnergyBtn" finds actionPanel, then
// addEnergyBtn in it. A missing step ends the walk with null, and an empty path gives _ui itself.
DisplayObject* WorldMapChapterFrontView::part(const std::string& path) const {
    DisplayObjectPtr at = _ui;
    std::stringstream parts(path);
    std::string name;
    while (at && std::getline(parts, name, '/')) at = childOf(at, name);
    return at.get();
}

void WorldMapChapterFrontView::unlockChapterMap() {
    auto* chapter =
        CEngine::sharedEngine().moduleManager().getModuleAs<CModuleWorldMapChapter>(CModules::STORY_CHAPTER);
    // The chapter module or its main view may not be there; the call then does nothing.
    if (auto* map = chapter ? chapter->mainView() : nullptr) map->lockMoveMap(false);
}

}  // namespace zentrove
