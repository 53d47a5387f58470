/*
 * Builds the screen on which the player picks a difficulty for one level. The constructor only
 * adopts the finished art; onInitialize looks its parts up by path, sets texts and locks, replaces
 * the difficulty panels with DifficultyLevelItem objects and wires the buttons. After that, user
 * data events redraw the energy, and button taps open other modules or leave this one. onDispose
 * takes the glows and listeners off again before the base class disposes the layer.
 */
#include "game/ui/story/ChooseHardView.h"

#include <algorithm>
#include <sstream>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/CModuleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/TableValue.h"
#include "game/data/shop/ShopMainMenuTip.h"
#include "game/data/userinfo/AccountDataManager.h"
#include "game/module/energy/CEnergyManager.h"
#include "game/module/story/CModuleHardChoose.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "game/ui/guide/TipEffectManager.h"
#include "game/ui/story/DifficultyLevelItem.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

constexpr const char* SHOP_GUIDE = "gudie_shop";
constexpr const char* PANELS[3] = {"easyMC", "normalMC", "hardMC"};
// The hand at the button's right edge, half way down.
constexpr int HAND_AT_RIGHT = 4;

void setText(DisplayObject* field, const std::string& text) {
    // A missing part or one that is no text field is passed over, so callers can hand in whatever
    // part() returns.
    if (auto* tf = dynamic_cast<TextField*>(field)) CFontUtils::setEmbeddedFonts(*tf, text);
}

void setShown(DisplayObject* object, bool shown) {
    if (object) object->setVisible(shown);
}

}  // namespace

ChooseHardView::ChooseHardView(DisplayObjectPtr mc, int chapter, int level, int passed)
    : QCpuLayer(LAYER_NAME), _mc(std::move(mc)), _chapter(chapter), _level(level), _passed(passed) {
    if (_mc) addChild(_mc);
}

double ChooseHardView::barWidth(double energy) {
    const double max = AccountDataManager::Max_Energy;
    // Written as a negation so that NaN gives 0 too. Energy above the maximum is capped to the
    // full width, and half the maximum gives half of BAR_WIDTH.
    if (!(energy > 0)) return 0;
    return std::min(energy, max) / max * BAR_WIDTH;
}

bool ChooseHardView::isOpen(int difficulty, int playerLevel, int passed) {
    if (difficulty <= 1) return passed >= 0;
    // From OPEN_LEVEL on, each higher difficulty needs the one before it: difficulty 3 opens with
    // passed at 2.
    return playerLevel < OPEN_LEVEL || passed >= difficulty - 1;
}

std::string ChooseHardView::levelName(int chapter, int level) {
    const std::string key = "STAGE_LEVEL_TITLE_" + std::to_string(chapter) + "_" + std::to_string(level);
    // Chapter 2, level 3 gives "2-3", two spaces and the text looked up under
    // STAGE_LEVEL_TITLE_2_3.
    return std::to_string(chapter) + "-" + std::to_string(level) + "  " +
           CToolLanguage::o().getLanguageStringOrEmpty(key);
}

std::string ChooseHardView::hiddenCondition(int chapter, int level) {
    const std::string key = "STAGE_LEVEL_HIDE_CONDITION_" + std::to_string(chapter) + "_" + std::to_string(level);
    auto& lang = CToolLanguage::o();
    if (!lang.hasLanguageString(key)) return "";
    const std::string text = lang.getLanguageString(key);
    // The word NULL in the language table counts as no condition, so onInitialize hides the
    // message for it just as for a missing key.
    return text == "NULL" ? "" : text;
}

DisplayObject* ChooseHardView::part(const std::string& path) const {
    // Goes down one child for each name between slashes and ends with null at the first name that
    // is missing or whose parent is no container. The caller only borrows the pointer from the
    // art.
    DisplayObject* at = _mc.get();
    std::istringstream names(path);
    for (std::string name; at && std::getline(names, name, '/');) {
        auto* c = dynamic_cast<DisplayObjectContainer*>(at);
        at = c ? c->getChildByName(name).get() : nullptr;
    }
    return at;
}

DifficultyLevelItem* ChooseHardView::item(int difficulty) const {
    return difficulty >= 1 && difficulty <= 3 ? _items[difficulty - 1].get() : nullptr;
}

void ChooseHardView::wire(const std::string& path, std::function<void()> action) {
    auto* target = part(path);
    if (!target) {
        CToolLog::o().error("ChooseHardView: the difficulty art has no " + path);
        return;
    }
    auto l = platform::listener([action = std::move(action)] { action(); });
    target->addEventListener(MouseEvent::CLICK, l);
    // The listener is kept with its target, because onDispose has to pass the same one to remove
    // it.
    _clicks.emplace_back(target, std::move(l));
}

void ChooseHardView::showEnergy() {
    const Json info = CEngine::getData("CDataUserInfo");
    const double energy = LooseValue::numberOr(LooseValue::field(info, "energy"), 0);
    // The text shows the real energy while the bar is capped, so energy above the maximum reads as
    // such beside a full bar.
    setText(part("actionPanel/actionTxt"),
            TableValue::text(Json(energy)) + "/" + std::to_string(AccountDataManager::Max_Energy));
    if (auto* mask = part("actionPanel/actionImg/maskMC")) mask->setWidth(barWidth(energy));
}

void ChooseHardView::onInitialize() {
    showEnergy();
    _onUserInfo = {CEventBus::sharedBus(), CDataEventConsts::KDataUserInfo,
                   platform::listener([this] { showEnergy(); })};
    setText(part("levelName"), levelName(_chapter, _level));

    const bool shop = GuideService::inst().isGuide(SHOP_GUIDE, 1);
    const Json& tips = ShopMainMenuTip::data;
    const bool payback = TableValue::flag(TableValue::cell(tips, "payback"));
    // Payback goes before discount, so at most one of the two badges shows.
    const bool discount = !payback && TableValue::flag(TableValue::cell(tips, "discount"));
    setShown(part("goShopBtnContainer"), shop);
    setShown(part("goShopBtnContainer/payBackTip"), shop && payback);
    setShown(part("goShopBtnContainer/discountTip"), shop && discount);
    for (const char* badge : {"goShopBtnContainer/payBackTip", "goShopBtnContainer/discountTip"}) {
        if (auto* b = part(badge)) {
            // The badges take no mouse events, so they cannot catch a tap meant for the shop
            // button.
            b->setMouseEnabled(false);
            if (auto* c = dynamic_cast<DisplayObjectContainer*>(b)) c->setMouseChildren(false);
        }
    }

    const int playerLevel =
        static_cast<int>(LooseValue::numberOr(LooseValue::field(CEngine::getData("CDataUserInfo"), "level"), 0));
    // Done before the loop below, because the loop takes the panels out of the clip and these
    // paths would no longer lead to them.
    for (const char* panel : {"normalMC/main/lockMC", "hardMC/main/lockMC"})
        setShown(part(panel), playerLevel < OPEN_LEVEL);
    setShown(part("myCardBtnContainer"), ButtonService::inst().cardUnlocked());

    auto* holder = dynamic_cast<DisplayObjectContainer*>(_mc.get());
    for (int d = 1; d <= 3; ++d) {
        auto panel = holder ? holder->getChildByName(PANELS[d - 1]) : nullptr;
        if (!panel) {
            CToolLog::o().error(std::string("ChooseHardView: the difficulty art has no ") + PANELS[d - 1]);
            continue;
        }
        // The local pointer keeps the panel alive between leaving the clip and entering its item.
        holder->removeChild(panel);
        auto item =
            std::make_shared<DifficultyLevelItem>(panel, _chapter, _level, d, _passed, isOpen(d, playerLevel, _passed));
        holder->addChild(item);
        _items[d - 1] = std::move(item);
    }

    const std::string hidden = hiddenCondition(_chapter, _level);
    setShown(part("hideMsg"), !hidden.empty());
    if (!hidden.empty()) setText(part("hideMsg/txt"), hidden);

    wire("closeBtn", [this] { onClose(); });
    wire("dramaBtn", [this] { onDrama(); });
    wire("myCardBtnContainer/myCardBtn", [this] { onCard(); });
    wire("goShopBtnContainer/goShopBtn", [this] { onShop(); });
    wire("actionPanel/addEnergyBtn", [this] { onBuyEnergy(); });
    // The items are on the stage from here on: their parts get their sounds with the rest.
    QCpuLayer::onInitialize();

    // Only for levels 1-1 to 1-5 with _passed at 0, and only if the first panel was found: 1-3
    // gets the hand, 1-6 does not.
    if (_chapter == 1 && _level >= 1 && _level <= 5 && _passed == 0 && _items[0]) {
        if (auto* button = _items[0]->challengeBtn()) {
            GuideManager::inst().autoPoint(*button, HAND_AT_RIGHT, true, false,
                                           dynamic_cast<DisplayObjectContainer*>(_mc.get()));
        }
    }
}

void ChooseHardView::removeGlows() {
    for (const char* glowing : {"goShopBtnContainer/goShopBtn", "myCardBtnContainer/myCardBtn"})
        if (auto* b = part(glowing)) TipEffectManager::removeTipEffect(*b);
}

void ChooseHardView::onDispose() {
    // The glows are found by path and the clicks by their stored targets, so both go before the
    // base class disposes the layer. close() and onDrama clear the glows too, but the view may
    // also be disposed without them.
    removeGlows();
    _onUserInfo.reset();
    for (auto& [target, l] : _clicks) target->removeEventListener(MouseEvent::CLICK, l);
    _clicks.clear();
    QCpuLayer::onDispose();
}

void ChooseHardView::close() {
    removeGlows();
    CEngine::exitModule(CModuleHardChoose::NAME);
}

void ChooseHardView::onClose() { close(); }

void ChooseHardView::onDrama() {
    auto* module = CEngine::sharedEngine().moduleManager().getModuleAs<CModuleHardChoose>(CModuleHardChoose::NAME);
    removeGlows();
    // The module disposes this view on the way: only copies go on.
    const int chapter = _chapter, level = _level, passed = _passed;
    if (module) module->replayDrama(chapter, level, passed);
    else CEngine::exitModule(CModuleHardChoose::NAME);
}

void ChooseHardView::onCard() {
    if (auto* b = part("myCardBtnContainer/myCardBtn")) TipEffectManager::removeTipEffect(*b);
    CEngine::enterModule("CModuleCardGroup");
}

void ChooseHardView::onShop() {
    // Step 2 is tested first so that repeated visits do not push the guide further; once it is
    // passed, a tap just opens the shop.
    if (!GuideService::inst().isGuide(SHOP_GUIDE, 2)) GuideService::inst().nextGuide(SHOP_GUIDE);
    CEngine::enterModule("CModuleShop");
}

void ChooseHardView::onBuyEnergy() { CEnergyManager::popBuyEnergy(); }

}  // namespace zentrove
