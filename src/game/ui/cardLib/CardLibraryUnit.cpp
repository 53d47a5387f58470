/*
 * Draws one owned card as a row of art and turns its taps into module changes or sale marks. build
 * makes the art once; draw then fills a fresh Card from the item's record and sets the named parts
 * from it, because the grid reuses a row for other items. The _selling flag decides which buttons,
 * tips and marks are shown. A mark lives on the record as isSelected, and the event that reports
 * it carries that record to the library screen.
 */
#include "game/ui/cardLib/CardLibraryUnit.h"

#include <algorithm>

#include "engine/appconfig/CGameConsts.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/module/ParamRef.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/CReuseScrollGrid.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/cardGroup/UserCardUtil.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/guide/ButtonService.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;

namespace {

display::DisplayObjectContainer* containerOf(const display::DisplayObjectPtr& o) {
    return dynamic_cast<display::DisplayObjectContainer*>(o.get());
}

}  // namespace

CardLibraryUnit::CardLibraryUnit() { setName("CardLibraryUnit"); }

CardLibraryUnit::~CardLibraryUnit() = default;

// Null before build and for a name the art does not have. show and setText then do nothing, so the
// rest of the row is still drawn.
display::DisplayObjectPtr CardLibraryUnit::part(const std::string& name) const {
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

std::shared_ptr<UserCardData> CardLibraryUnit::record() const { return UserCardUtil::recordOf(_data); }

void CardLibraryUnit::show(const std::string& name, bool on) const {
    if (auto p = part(name)) p->setVisible(on);
}

void CardLibraryUnit::setText(const std::string& name, const std::string& text) const {
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(name))) CFontUtils::setEmbeddedFonts(*tf, text);
}

void CardLibraryUnit::wire(const std::string& name, void (CardLibraryUnit::*action)()) {
    auto target = part(name);
    if (!target) {
        CToolLog::o().warn("CardLibraryUnit: the row's art has no " + name);
        return;
    }
    auto l = platform::listener([this, action] { (this->*action)(); });
    target->addEventListener(display::MouseEvent::CLICK, l);
    // The target is a raw pointer that relies on the part staying in _clip's tree; destroy needs
    // both halves of the pair to unhook the listener.
    _clicks.emplace_back(target.get(), std::move(l));
}

void CardLibraryUnit::onInitialize() {
    build();
    // The grid may hand the item over before the row reaches the stage.
    if (CReuseScrollGrid::isPresent(_data)) draw();
}

void CardLibraryUnit::build() {
    auto cls = CClass::getClassDirect(ITEM_CLASS, BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip) {
        CToolLog::o().error(std::string("[CardLibraryUnit] no ") + ITEM_CLASS + " in " + BUNDLE +
                            "; the row shows nothing");
        // An empty sprite stands in, so the steps below work on a real object and their part
        // lookups simply find nothing.
        _clip = std::make_shared<display::Sprite>();
    }
    addChild(_clip);
    _lightStar = CClass::getClassDirect(LIGHT_STAR, BUNDLE);
    _darkStar = CClass::getClassDirect(DARK_STAR, BUNDLE);
    show("cardtip", false);
    CFontUtils::setEmbeddedFontsInTree(_clip);
    for (const char* n : {"card_name", "groupName", "fight_value", "power_value"})
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(part(n))) tf->setAutoSize("left");
    // The loader is returned even when its holder is missing, so draw can use _head, _element and
    // _rarity without null checks.
    const auto place = [this](const char* holder, const char* name) {
        auto loader = std::make_shared<QCpuImageLoader>(name);
        if (auto* box = containerOf(part(holder))) box->addChild(loader);
        else CToolLog::o().warn(std::string("CardLibraryUnit: the row's art has no ") + holder);
        return loader;
    };
    _head = place("head_photo_pos", "headPicture");
    _element = place("attr_photo_pos", "elementPicture");
    _rarity = place("rarityPos", "rarityPicture");
    // Measured before drawExp narrows the mask; later drawings scale from this full width.
    if (auto mask = part("barMask")) _maskFull = mask->width();
    wire("head_photo_pos", &CardLibraryUnit::onHead);
    wire("upgrade_btn", &CardLibraryUnit::onUpgrade);
    wire("awake_btn", &CardLibraryUnit::onAwaken);
}

void CardLibraryUnit::refreshData() { draw(); }

void CardLibraryUnit::draw() {
    auto rec = record();
    // The loaders are null until build has run, so an item handed over early must stop here;
    // onInitialize calls draw after build.
    if (!rec || !isInitialized()) return;
    _card = Card();
    _card.initWithData(rec->generateCardData());

    _head->setImageSource(_card.text("headpic"));
    _element->setImageSource("elemental_sx" + std::to_string(_card.intValue("elementalid")) + ".png");
    const int rarity = _card.intValue("rarity");
    _rarity->setImageSource("rarity_small_" + std::to_string(rarity) + ".png");

    const auto& lang = CToolLanguage::o();
    // The hero card has no table row: its type is the owned record's.
    const int type = _card.has("cardtype") ? _card.intValue("cardtype") : static_cast<int>(rec->cardType);
    setText("card_name", lang.getLanguageString("CARD_NAME_" + std::to_string(type)));
    setText("groupName", lang.getLanguageString("GROUP_NAME_" + std::to_string(_card.intValue("groupid"))));
    setText("fight_value", std::to_string(_card.leadership()));
    setText("power_value", std::to_string(_card.power()));

    show("nameS", rarity == 5);
    show("nameA", rarity == 4);
    show("nameBCD", rarity != 5 && rarity != 4);

    const int level = _card.intValue("level");
    const int maxLevel = _card.intValue("cardmaxlevel");
    // These three set the ordinary look. The awakened, hero and unlock steps below override parts
    // of it, so they have to come later.
    drawStars(level, maxLevel);
    drawExp(level, maxLevel);
    drawButtons(level, maxLevel);

    const bool awakened = _card.intValue("awaken") != 0;
    auto* label = dynamic_cast<display::TimelineClip*>(part("valueLabel").get());
    if (awakened) {
        show("awakenIcon", true);
        if (label) label->gotoAndStop(2);
        show("item_bk", false);
        show("star_bar_background", false);
        show("star_bar_background_max", true);
        show("vipLogo", LooseValue::flag(_card.get("vipcard")));
    } else {
        show("awakenIcon", false);
        if (label) label->gotoAndStop(1);
        show("item_bk", true);
    }
    // A hero card with a skill effect gets the full-bar art of an awakened card, but not the
    // awakened icon.
    if (_card.cardid() == Card::HERO_CARD_ID && _card.intValue("skilleffecttype") != 0) {
        show("awakenIcon", false);
        show("star_bar_background", false);
        show("star_bar_background_max", true);
    }
    drawTipAndMark(*rec);
    // This comes last so that a locked feature hides whatever button drawButtons has just shown.
    if (!ButtonService::inst().cardUpUnlocked()) {
        show("upgrade_btn", false);
        show("awake_btn", false);
    }
}

// Replaces the stars of the drawing before. Level 2 of 5 gives lit stars at x 0 and 24 and dark
// ones at 48, 72 and 96. The position comes from the star's number, so a star that cannot be
// created leaves a gap and does not shift the others.
void CardLibraryUnit::drawStars(int level, int maxLevel) {
    for (const auto& s : _starViews)
        if (s && s->parent()) s->parent()->removeChild(s.get());
    _starViews.clear();
    _starLit.clear();
    auto* holder = containerOf(part("starPos"));
    if (!holder) holder = containerOf(_clip);
    for (int i = 1; i <= maxLevel; ++i) {
        const bool lit = i <= level;
        const auto& cls = lit ? _lightStar : _darkStar;
        auto star = cls ? cls->create() : nullptr;
        if (!star) continue;
        star->setX((i - 1) * STAR_STEP);
        holder->addChild(star);
        _starViews.push_back(star);
        _starLit.push_back(lit);
    }
}

// At the top level the bar is full whatever the experience is. Below it, 30 of 120 needed gives a
// quarter of _maskFull; a need of 0 or less gives an empty bar, and experience beyond the need
// stops at full.
void CardLibraryUnit::drawExp(int level, int maxLevel) {
    show("star_bar_background", true);
    show("star_bar_background_max", false);
    auto mask = part("barMask");
    if (!mask) return;
    if (level >= maxLevel) {
        mask->setWidth(_maskFull);
        return;
    }
    const double need = LooseValue::numberOr(_card.get("needexp"), 0);
    const double exp = LooseValue::numberOr(_card.get("exp"), 0);
    const double ratio = need > 0 ? std::clamp(exp / need, 0.0, 1.0) : 0.0;
    mask->setWidth(_maskFull * ratio);
}

// Shows at most one of the two buttons, and neither while selling or for an awakened card. Level 3
// of 5 offers upgrading; 5 of 5 offers awakening, but only when getAwakendCardId gives an id above
// 0.
void CardLibraryUnit::drawButtons(int level, int maxLevel) {
    bool upgrade = false, awaken = false;
    if (!_selling && _card.intValue("awaken") == 0) {
        if (level >= maxLevel) awaken = CardDataManager::getAwakendCardId(_card.cardid()) > 0;
        else upgrade = true;
    }
    show("upgrade_btn", upgrade);
    show("awake_btn", awaken);
}

void CardLibraryUnit::drawTipAndMark(const UserCardData& rec) {
    auto tip = part("cardtip");
    // Outside selling mode a drawing also clears the mark on the record itself, so no old mark
    // shows up when selling starts again. The record is fetched anew because rec is const.
    if (!_selling) {
        show("cardtip", false);
        show("selectedBg", false);
        if (auto r = record()) r->isSelected = false;
        return;
    }
    std::string text;
    // The hero tip wins over the deck tip. deckRowId counts from 0 and is negative for a card in
    // no deck, so row 0 reads as deck 1. A visible tip also makes onSellTap refuse the card.
    if (rec.isHeroCard) text = HERO_TIP;
    else if (rec.deckRowId >= 0) text = "第" + std::to_string(rec.deckRowId + 1) + "卡组";
    if (!text.empty()) {
        show("selectedBg", false);
        show("cardtip", true);
        if (auto tf = std::dynamic_pointer_cast<display::TextField>(display::findDescendant(tip, "mtext")))
            CFontUtils::setEmbeddedFonts(*tf, text);
        return;
    }
    show("cardtip", false);
    show("selectedBg", rec.isSelected);
}

void CardLibraryUnit::changeToSellMode() {
    _selling = true;
    // The tap area is built on the first switch and reused afterwards. Its fill is fully
    // transparent but still gives the sprite a shape that takes clicks.
    if (!_tapArea) {
        _tapArea = std::make_shared<display::Sprite>();
        _tapArea->setName("sellTapArea");
        _tapArea->graphics().beginFill(0x000000, 0);
        _tapArea->graphics().drawRect(0, 0, TAP_WIDTH, TAP_HEIGHT);
        _tapArea->graphics().endFill();
        _tapArea->setX(TAP_X);
        _onTap = platform::listener([this] { onSellTap(); });
        _tapArea->addEventListener(display::MouseEvent::CLICK, _onTap);
    }
    if (!_tapArea->parent()) addChild(_tapArea);
}

void CardLibraryUnit::changeToDefaultMode() {
    _selling = false;
    if (_tapArea && _tapArea->parent()) removeChild(_tapArea);
}

void CardLibraryUnit::onSellTap() {
    auto rec = record();
    if (!_selling || !rec) return;
    auto tip = part("cardtip");
    // Hero and deck cards are refused through their visible tip. A VIP card gets no tip of its
    // own, so the record's flag is tested as well.
    if ((tip && tip->visible()) || rec->vipcard) return;
    CSoundManager::getInstance().playClickSound();
    // The mark is flipped before the event goes out, because CardLibraryView reads isSelected to
    // tell adding from removing.
    rec->isSelected = !rec->isSelected;
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KSellCardSelect, false, ParamRef::ref(rec));
    draw();
}

void CardLibraryUnit::onHead() {
    if (!record()) return;
    CEngine::enterModule("CModuleCardShow",
                         {{"card", _card.toJson()}, {"showUpgrade", !_selling}, {"showGuide", true}});
}

void CardLibraryUnit::onUpgrade() {
    auto rec = record();
    if (!rec) return;
    // The hero card goes to its own editor before the level is looked at, so the top-level message
    // cannot stop it.
    if (rec->cardType == CGameConsts::CARD_TYPE_HERO) {
        CEngine::enterModule("CModuleHeroCardEdit");
        return;
    }
    if (_card.intValue("level") >= _card.intValue("cardmaxlevel")) {
        MessageBox::popWithData(TOP_LEVEL);
        return;
    }
    // The growth screen takes the owned record itself, as card details hands it over.
    CEngine::enterModule("CModuleCardUpgraderGpu", Json::array({ParamRef::ref(rec), false}));
}

// Opens the same module as onUpgrade, with true as the second element. There is no level check
// here because drawButtons shows this button only at the top level.
void CardLibraryUnit::onAwaken() {
    auto rec = record();
    if (!rec) return;
    CEngine::enterModule("CModuleCardUpgraderGpu", Json::array({ParamRef::ref(rec), true}));
}

// A second call finds no pairs and no _onTap, so onDispose may follow an earlier destroy.
void CardLibraryUnit::destroy() {
    for (auto& [target, l] : _clicks) target->removeEventListener(display::MouseEvent::CLICK, l);
    _clicks.clear();
    if (_tapArea && _onTap) _tapArea->removeEventListener(display::MouseEvent::CLICK, _onTap);
    _onTap = nullptr;
}

void CardLibraryUnit::onDispose() { destroy(); }

}  // namespace zentrove
