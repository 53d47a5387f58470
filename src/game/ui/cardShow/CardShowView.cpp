/*
 * Fills and runs the card details panel over art handed in by the caller; parts are found by name,
 * and most of those the art lacks are simply skipped. onInitialize wires the art and makes the big
 * face. refreshParams sets the flags that refreshWithData reads, so it has to run first, and
 * refreshWithData keeps the card in _card for the screens opened later. One click listener on the
 * layer sorts taps by the name of the part hit, and a tap on no known part closes the module.
 * Sharing lifts its panel over a catcher, then takes a snapshot and passes it to the share module.
 */
#include "game/ui/cardShow/CardShowView.h"

#include <algorithm>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/card/CardDataManager.h"
#include "game/module/cardGroup/UserCardData.h"
#include "game/ui/card/CardView.h"
#include "game/ui/cardShow/CardShowArt.h"
#include "game/ui/cardShow/CardShowSkillView.h"
#include "game/ui/guide/ButtonService.h"
#include "game/ui/guide/GuideManager.h"
#include "game/ui/guide/GuideService.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace display = platform::display;

namespace {

constexpr int CARD_TYPE_HERO = 101;
constexpr const char* kBundle = "cardshow.bundle";
constexpr const char* GUIDE_CARD_UPGRADE = "gcard_upgrade";
constexpr int GUIDE_CLIP_FRAME = 2;

// A key without a text gives the empty text, logged, instead of failing a debug build.
std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageStringOrEmpty(key, std::move(params));
}

// A textual id is kept as it stands and any other is read as an integer, so a cardtype of 205 or
// "205" both lead to the key CARD_NAME_205.
std::string idText(const Card& card, const std::string& key) {
    const auto v = card.get(key);
    if (v.is_string()) return v.get<std::string>();
    return std::to_string(card.intValue(key));
}

// Whether the object or one of its ancestors up to the panel is the named part.
bool within(const display::DisplayObject* target, const display::DisplayObject* panel, const std::string& name) {
    // The panel itself is not tested. A target outside the panel, such as a button of the share
    // panel once that has moved, never meets it, so the walk goes on to the root and still finds
    // the name.
    for (auto* o = target; o && o != panel; o = o->parent())
        if (o->name() == name) return true;
    return false;
}

}  // namespace

CardShowView::CardShowView(DisplayObjectPtr panel) : QCpuLayer("CardShowView"), _panel(std::move(panel)) {}

CardShowView::~CardShowView() = default;

CardShowView::DisplayObjectPtr CardShowView::part(const std::string& name) const {
    if (auto p = display::findDescendant(_panel, name)) return p;
    // The share panel moves over the catcher once opened.
    return getChildByName(name);
}
CardShowView::TextFieldPtr CardShowView::textField(const std::string& name) const {
    return std::dynamic_pointer_cast<display::TextField>(part(name));
}
CardShowView::DisplayObjectPtr CardShowView::cardViewPos() const { return part("cardViewpos"); }

void CardShowView::onInitialize() {
    if (!_panel) {
        CToolLog::o().error("card details made without its panel art");
        // An empty sprite keeps the steps below working: every named part is then just absent from
        // it.
        _panel = std::make_shared<display::Sprite>();
    }
    addChild(_panel);
    for (const char* n : {"card_name", "card_intro", "card_shili", "card_attribute", "exp_value", "hero_skill",
                          "hero_skill_description", "race_skill", "race_skill_description"})
        if (auto tf = textField(n)) CFontUtils::setEmbeddedFonts(*tf);
    bigCard = std::make_shared<CardView>();
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(cardViewPos().get())) pos->addChild(bigCard);
    else CToolLog::o().warn("card details art lacks the holder cardViewpos");
    setSkipBtnVisible(false);
    if (auto sp = part("sharePanel")) sp->setVisible(false);
    // Listening on the layer and not on single buttons also covers the catcher and the share
    // panel, which become direct children of the layer when sharing opens.
    _onClick = platform::listener([this](platform::Event& e) { onPanelClick(e); });
    addEventListener(display::MouseEvent::CLICK, _onClick);
}

void CardShowView::onDispose() {
    // The fade started by refreshWithData may still be running on this layer.
    platform::TweenLib::killTweensOf(this);
    removeGuideClip();
    // The snapshot callback in share() captures this and is wrapped by the guard, so the guard is
    // given up together with the panel.
    _guard.reset();
    if (!_pictureOnly) CEngine::destroyModule(MODULE_NAME);
}

void CardShowView::refreshParams(const Json& params) {
    const Json p = params.is_object() ? params : Json::object();
    // Only a real boolean true counts: a missing key, 1 or "true" all read as false. Each call
    // therefore also clears flags left from the call before.
    auto flag = [&](const char* k) { return p.contains(k) && p[k].is_boolean() && p[k].get<bool>(); };
    setSkipBtnVisible(flag("inShop"));
    _tweenEnable = flag("tweenEnable");
    _showUpgrade = flag("showUpgrade");
    _showGuide = flag("showGuide");
}

void CardShowView::setSkipBtnVisible(bool visible) {
    if (auto b = part("skipBtn")) b->setVisible(visible);
}

void CardShowView::setText(const std::string& name, const std::string& text, bool centred) {
    auto tf = textField(name);
    if (!tf) return;
    // Wrapping goes off first, so the text stays on one line and the field sizes itself around its
    // centre.
    if (centred) {
        tf->setWordWrap(false);
        tf->setAutoSize("center");
    }
    CFontUtils::setEmbeddedFonts(*tf, text);
}

// Uses the height of the text, not of the field, so a description of several lines pushes the next
// part down. With the upper field at y 100, a text height of 40 and a gap of 2.1, the part lands
// at 142.1. The upper field needs its text and its own position first, and both parts must share
// one coordinate space.
void CardShowView::placeBelow(const std::string& name, const std::string& above, double gap) {
    auto a = textField(above);
    auto b = part(name);
    if (!a || !b) return;
    b->setY(a->y() + a->textHeight() + gap);
}

// Lays lit stars up to the level and grey ones up to the maximum, ten at most: level 3 of 5 gives
// three lit, then two grey. The stars of the last fill are taken down first because the panel can
// be refilled.
void CardShowView::layStars(int level, int maxLevel) {
    for (auto& s : _stars)
        if (auto* p = s->parent()) p->removeChild(s.get());
    _stars.clear();
    auto lit = CClass::getClassDirect("card.show.level.star", kBundle);
    auto grey = CClass::getClassDirect("card.show.level.emptyStar", kBundle);
    auto* row = dynamic_cast<display::DisplayObjectContainer*>(part("starPos").get());
    auto* into = row ? row : dynamic_cast<display::DisplayObjectContainer*>(_panel.get());
    double x = 0;
    for (int i = 0; i < maxLevel && i < 10; ++i) {
        const auto& cls = i < level ? lit : grey;
        auto star = cls ? cls->create() : nullptr;
        // A star that could not be made leaves no hole, since x moves on only after this check.
        // Stars 30 wide land at 0, 32 and 64.
        if (!star) continue;
        star->setX(x);
        x += star->width() + 2;
        into->addChild(star);
        _stars.push_back(star);
    }
}

void CardShowView::refreshWithData(const Card& card) {
    _card = card;
    if (_tweenEnable) setAlpha(0.5);
    layStars(card.intValue("level"), card.intValue("cardmaxlevel"));
    const std::string type = idText(card, "cardtype");
    setText("card_intro", lang("CARD_TYPE_DESP_" + type));
    const int group = card.intValue("groupid");
    setText("card_shili", group == 0 ? lang("NONE_TEXT") : lang("GROUP_NAME_" + std::to_string(group)));
    setText("card_attribute", lang("CARD_ATTR_NAME_" + std::to_string(card.intValue("elementalid"))));
    setText("card_name", lang("CARD_NAME_" + type), true);
    // The tween gets a weak pointer, so it does not keep the panel alive. It carries on from the
    // 0.5 set at the start of the fill.
    if (_tweenEnable) platform::TweenLib::to(weak_from_this(), 1, {.props = {{"alpha", 0.95}}});

    const bool awakened = card.intValue("awaken") != 0;
    auto left = part("awaken_left"), right = part("awaken_right");
    // The marks hug the name as drawn, so the name has to be set before this. For a field at x 200
    // with width 160 the centre is 280; with a text 120 wide the left mark goes to 192 and the
    // right one to 348.
    if (auto name = textField("card_name"); name && left && right) {
        left->setVisible(awakened);
        right->setVisible(awakened);
        if (awakened) {
            const double centre = name->x() + name->width() / 2;
            left->setX(centre - name->textWidth() / 2 - 28);
            right->setX(centre + name->textWidth() / 2 + 8);
        }
    }

    const int cardid = card.cardid();
    const bool hasAwakenForm = CardDataManager::getAwakendCardId(cardid) > 0;
    const auto own =
        CardDataManager::getSkillInfo(card.get("skilleffecttype"), card.get("skillcond_1"), card.get("skillcond_2"),
                                      card.get("skilleffectvalue_1"), card.get("skilleffectvalue_2"));
    // A card that can still awaken shows a notice in place of its skill. Its own skill appears
    // once it is awakened, or when it has no awakened form at all.
    if (!awakened && hasAwakenForm) {
        setText("hero_skill", lang("HERO_SKILL_TEXT") + lang("CARD_NOT_AWAKEN"));
        setText("hero_skill_description", lang("CARD_NOT_AWAKEN_TIPS"));
    } else {
        setText("hero_skill", lang("HERO_SKILL_TEXT") + own.value("short", std::string()));
        setText("hero_skill_description", own.value("detail", std::string()));
    }
    // The order of these placements matters: each reads the y that the one before has just set,
    // and all need their texts in place. A longer hero description thus moves both race texts
    // down.
    placeBelow("hero_skill_description", "hero_skill", 2.1);
    const auto race = CardDataManager::getCardGroupSkillText(card);
    setText("race_skill", lang("RACE_SKILL_TEXT") + race.value("short", std::string()));
    setText("race_skill_description", race.value("detail", std::string()));
    placeBelow("race_skill", "hero_skill_description", 29.8);
    placeBelow("race_skill_description", "race_skill", 2.1);

    auto full = part("exp_full");
    auto bar = part("expBar");
    // The raw value is kept beside the number to tell a null apart. Null, zero and negative needs
    // all mean there is nothing left to fill, and the text reads MAX.
    const auto needexp = card.get("needexp");
    const int need = card.intValue("needexp");
    // Tested first, so an awakened card reads MAX whatever needexp holds.
    if (awakened) {
        if (full) full->setVisible(true);
        if (bar) bar->setVisible(false);
        setText("exp_value", "MAX", true);
    } else if (needexp.is_null() || need == -1 || need <= 0) {
        if (full) full->setVisible(false);
        setText("exp_value", "MAX", true);
    } else {
        const int exp = card.intValue("exp");
        if (bar) bar->setVisible(true);
        if (full) full->setVisible(false);
        setText("exp_value", lang("CARD_DETAIL_EXP") + std::to_string(exp) + "/" + std::to_string(need), true);
        // The mask width is the filled share of the bar: 50 of 200 gives 310 * 50 / 200 = 77.5.
        // Experience beyond the need is capped at the full width, and need is above 0 in this
        // branch, so the division holds.
        if (auto mask = display::findDescendant(bar, "expBarMask"))
            mask->setWidth(EXP_BAR_WIDTH * std::min(exp, need) / need);
    }

    if (bigCard) bigCard->refreshWithData(card);

    const bool hero = card.intValue("cardtype") == CARD_TYPE_HERO;
    if (auto tree = part("upgradeTreeButton")) tree->setVisible(!hero);
    // The lock overrides what the caller asked for, and it lasts until refreshParams sets the flag
    // again.
    if (!ButtonService::inst().cardUpUnlocked()) _showUpgrade = false;
    // At most one of the two becomes true. A hero can upgrade at any level; another card upgrades
    // below its maximum, and only at the maximum may it awaken. With an awakened form to reach,
    // level 4 of 5 shows the upgrade button and level 5 of 5 the awaken button.
    bool up = false, awaken = false;
    if (_showUpgrade) {
        if (hero) up = true;
        else if (card.intValue("level") < card.intValue("cardmaxlevel")) up = true;
        else if (hasAwakenForm && !awakened) awaken = true;
    }
    if (auto b = part("upgradeBtn")) b->setVisible(up);
    if (auto b = part("awakenBtn")) b->setVisible(awaken);
    // A refill for another card starts undimmed; the tutorial dims again when it applies.
    for (const char* n : {"upgradeTreeButton", "awakenBtn", "shareBtn"})
        if (auto b = part(n)) b->setFilters({});
    // Has to follow the clearing of the filters above, which would undo the tutorial's dimming.
    if (up && !hero && _showGuide && !GuideService::inst().isGuide(GUIDE_CARD_UPGRADE, 2)) startUpgradeGuide();
}

void CardShowView::startUpgradeGuide() {
    auto target = part("upgradeBtn");
    if (!target) return;
    // No pointing hand: the clip's own frame points at the button; the upgrade screen passes the step.
    GuideManager::inst().autoLock(*target, 0);
    removeGuideClip();
    _guideClip = GuideManager::inst().getGuideAsset("cardupgrade");
    if (_guideClip) {
        // Just under the button: the clip's full-screen area, though it takes no taps itself, would hand a
        // press on the button to the panel.
        auto* holder = target->parent();
        // Inserting at the button's own index pushes the button up by one: with the button at 5,
        // the clip takes 5 and the button moves to 6.
        if (holder) holder->addChildAt(_guideClip, holder->getChildIndex(target.get()));
        else addChild(_guideClip);
        if (auto* tl = dynamic_cast<display::TimelineClip*>(_guideClip.get())) tl->gotoAndStop(GUIDE_CLIP_FRAME);
    }
    for (const char* n : {"upgradeTreeButton", "awakenBtn", "shareBtn"})
        if (auto b = part(n)) b->setFilters(CImageUtils::GetBrigtnessFilter(-100));
    // A refill does not start the tutorial again until refreshParams asks for it.
    _showGuide = false;
}

void CardShowView::removeGuideClip() {
    if (!_guideClip) return;
    // Only where it was put: the upgrade screen may have taken it on.
    if (auto* holder = _guideClip->parent(); holder && contains(holder)) holder->removeChild(_guideClip.get());
    // The reference is dropped even when the clip now sits elsewhere, which leaves it to its new
    // holder.
    _guideClip.reset();
}

// The order of the tests matters. The two share buttons come before the sharePanel test, which
// swallows the remaining taps on that panel. What reaches the end closes the module.
void CardShowView::onPanelClick(platform::Event& e) {
    auto* target = dynamic_cast<display::DisplayObject*>(e.target());
    const auto* panel = _panel.get();
    if (_catcher && target == _catcher.get()) {
        closeShare(true);
        return;
    }
    if (within(target, panel, "weiboBtn") || within(target, panel, "WXBtn")) {
        CSoundManager::getInstance().playClickSound();
        share(within(target, panel, "weiboBtn") ? "weibo" : "wechat");
        return;
    }
    if (within(target, panel, "sharePanel")) return;
    if (within(target, panel, "upgradeTreeButton")) {
        CSoundManager::getInstance().playClickSound();
        openEvolutionLine();
        return;
    }
    if (within(target, panel, "upgradeBtn") || within(target, panel, "awakenBtn")) {
        CSoundManager::getInstance().playClickSound();
        onUpgrade(within(target, panel, "awakenBtn"));
        return;
    }
    if (within(target, panel, "shareBtn")) {
        CSoundManager::getInstance().playClickSound();
        openShare();
        return;
    }
    // No return here: skipping announces itself on the bus and then closes the panel like any
    // other tap.
    if (within(target, panel, "skipBtn")) CEventBus::sharedBus().dispatchEventWith("skip_show");
    CSoundManager::getInstance().playClosePanelSound();
    CEngine::exitModule(MODULE_NAME);
}

void CardShowView::onUpgrade(bool awaken) {
    if (!_card) return;
    // The callback captures nothing, so it works without this panel. It and the record below are
    // kept in members because they are passed on by reference.
    _exitHandle = ParamRef::callback([](const Json&) { CEngine::exitModule(MODULE_NAME); });
    if (_card->intValue("cardtype") == CARD_TYPE_HERO)
        CEngine::enterModule("CModuleHeroCardEdit", Json::array({ParamRef::ref(_exitHandle)}));
    else {
        // The growth screens read the owned-card record the way the card lists hand it over.
        _upgradeRecord = std::make_shared<UserCardData>(_card->toJson());
        CEngine::enterModule("CModuleCardUpgraderGpu",
                             Json::array({ParamRef::ref(_upgradeRecord), awaken, ParamRef::ref(_exitHandle)}));
    }
}

void CardShowView::openEvolutionLine() {
    if (!_card) return;
    auto line = std::make_shared<CardShowSkillView>(_card->cardid(), LooseValue::flag(_card->get("locked")));
    // The line goes above the running scene, or above the root node when that scene is of another
    // kind. It is not a child of this panel, so its taps do not pass through onPanelClick.
    if (auto scene = std::dynamic_pointer_cast<QCpuLayerScene>(QELDirector::o().runningScene()))
        scene->aboveLayer().addChild(line);
    else QCpuRootNode::o().aboveLayer().addChild(line);
}

void CardShowView::openShare() {
    auto sp = part("sharePanel");
    if (!sp) return;
    // Made once and used again each time sharing opens.
    if (!_catcher) _catcher = CardShowArt::stageCatcher("shareCatcher");
    // The catcher is added before the share panel, so it covers the details while the share panel
    // stays on top and can be tapped.
    addChild(_catcher);
    if (auto* parent = sp->parent()) parent->removeChild(sp.get());
    addChild(sp);
    sp->setVisible(true);
}

void CardShowView::closeShare(bool sound) {
    if (sound) CSoundManager::getInstance().playClosePanelSound();
    if (_catcher) removeChild(_catcher);
    // The share panel is only hidden and stays a child of this layer, where part() finds it for
    // the next opening.
    if (auto sp = part("sharePanel")) sp->setVisible(false);
}

void CardShowView::share(const std::string& platformName) {
    // Closed before the snapshot, so that the share panel is not in the picture. No closing sound,
    // as the button has already played its click.
    closeShare(false);
    CImageUtils::GetSnapShotBitmapData(*this, _guard.wrap([this, platformName](const CImageUtils::BitmapDataPtr& shot) {
        // Kept in a member because the module is given a reference to it.
        _shot = shot;
        CEngine::enterModule(
            "CModuleShareWeibo",
            {{"style", 2},
             {"defaultTxt", lang("WEIBO_SHARE_CARDSHOW_NEW", {{"productName", CApplicationConfig::o().productName()}})},
             {"platform", platformName},
             {"image", ParamRef::ref(_shot)}});
    }));
}

}  // namespace zentrove
