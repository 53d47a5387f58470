/*
 * Builds the thumbnail from one art class whose named children serve as slots, then fills those
 * slots from a card. onInitialize() looks the slots up once and keeps them, and refreshWithData()
 * writes pictures, numbers, stars and experience into them. Missing art is replaced by an empty
 * sprite or skipped, so the rest of the face still draws. A refresh before initialization is
 * dropped and not replayed, so the caller has to repeat it.
 */
#include "game/ui/card/SmallCardView.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

namespace {

constexpr const char* kBundle = "card.bundle";

void warn(const std::string& what) { CToolLog::o().warn(std::string("[SmallCardView] ").append(what)); }

// Null both when the name is not found and when the part is not a text field, so the results are
// tested before use.
std::shared_ptr<display::TextField> textPart(const display::DisplayObjectPtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<display::TextField>(display::findDescendant(root, name));
}

void setShown(const display::DisplayObjectPtr& d, bool shown) {
    if (d) d->setVisible(shown);
}

}  // namespace

SmallCardView::SmallCardView() : QCpuLayer(NAME) {}

// The loader is returned even when its holder is missing. Its picture then has no place in the
// tree, but refreshWithData() can use all four loaders without null tests.
SmallCardView::LoaderPtr SmallCardView::makeLoader(const std::string& holder) {
    auto loader = std::make_shared<QCpuImageLoader>(holder + "Image");
    auto* into = dynamic_cast<display::DisplayObjectContainer*>(display::findDescendant(_content, holder).get());
    if (into) into->addChild(loader);
    else warn("the art lacks the holder " + holder);
    return loader;
}

void SmallCardView::onInitialize() {
    // The face takes mouse events as a whole, so its pictures and texts do not become targets of
    // their own.
    setMouseChildren(false);
    if (auto cls = CClass::getClassDirect("smallcard.info", kBundle)) _content = cls->create();
    if (!_content) {
        CToolLog::o().error("small card art \"smallcard.info\" is not loaded; the face stays empty");
        // An empty sprite stands in so that the lookups and addChild() below still have an object
        // to work on.
        _content = std::make_shared<display::Sprite>();
    }
    addChild(_content);
    _cardImage = makeLoader("cardImagePos");
    _raceImage = makeLoader("smallCardRacePos");
    _attrImage = makeLoader("smallCardAttrPos");
    _rarityImage = makeLoader("smallCardBorderPos");
    _fightValue = textPart(_content, "leadershipLabel");
    _powerValue = textPart(_content, "powerLabel");
    for (const auto& tf : {_fightValue, _powerValue})
        if (tf) CFontUtils::setEmbeddedFonts(*tf);
    const auto bar = display::findDescendant(_content, "expBar");
    _expMask = display::findDescendant(bar, "expMask");
    _normalExpBar = display::findDescendant(bar, "normalExpBar");
    _fullExpBar = display::findDescendant(bar, "fullExpBar");
    if (!_expMask || !_normalExpBar || !_fullExpBar) warn("the art lacks a part of expBar");
    // The mask, slid to the left, hides the bar from its right end.
    if (_expMask) {
        if (_normalExpBar) _normalExpBar->setMask(_expMask);
        if (_fullExpBar) _fullExpBar->setMask(_expMask);
    }
}

void SmallCardView::onDispose() {
    _stars.clear();
    // The loaders are null if the view is disposed before it was initialized.
    for (const auto& l : {_cardImage, _raceImage, _attrImage, _rarityImage})
        if (l) l->dispose();
}

void SmallCardView::setFightValueText(const std::string& text) {
    if (_fightValue) CFontUtils::setEmbeddedFonts(*_fightValue, text);
}
void SmallCardView::setPowerValueText(const std::string& text) {
    if (_powerValue) CFontUtils::setEmbeddedFonts(*_powerValue, text);
}

void SmallCardView::refreshWithData(const std::optional<Card>& cardInfo) {
    if (!cardInfo) return;
    // Before initialization the loaders are still null. Returning ahead of the assignment below
    // also keeps cardinfo() on the card it held before.
    if (!isInitialized()) {
        warn("refreshed before it reached the stage; nothing drawn");
        return;
    }
    _cardinfo = cardInfo;
    const Card& card = *cardInfo;
    _cardImage->setImageSource(card.text("thumbnail"), CardPlaceHolder::getSmallHolder());
    // Builds a file name from a prefix and a number: groupid 3 gives "group_s3.png". A card
    // without the key gets an empty name rather than one made from a missing value.
    auto picture = [&card](const char* prefix, const char* key) {
        return card.has(key) ? prefix + std::to_string(card.intValue(key)) + ".png" : std::string();
    };
    _raceImage->setImageSource(picture("group_s", "groupid"));
    _attrImage->setImageSource(picture("elemental_s", "elementalid"));
    const int rarity = card.intValue("rarity");
    // Only rarities 3 to 5 have a border of their own: 4 gives "smallCardBorder_4.png", while 2 or
    // 7 falls back to "smallCardBorder_1.png".
    _rarityImage->setImageSource("smallCardBorder_" + std::to_string(rarity >= 3 && rarity <= 5 ? rarity : 1) + ".png");
    setFightValueText(std::to_string(card.leadership()));
    setPowerValueText(std::to_string(card.power()));
    setCardStarLevel(card.intValue("level"), card.intValue("cardmaxlevel"));
    refreshExpBar(card);
}

void SmallCardView::refreshExpBar(const Card& card) {
    // An awakened card, or the hero card once it has a skill effect type, shows the full bar
    // whatever its experience.
    const bool heroWithSkill = card.cardid() == Card::HERO_CARD_ID && LooseValue::flag(card.get("skilleffecttype"));
    const bool full = card.intValue("awaken") != 0 || heroWithSkill;
    setShown(_fullExpBar, full);
    setShown(_normalExpBar, !full);
    if (!_expMask) return;
    const auto needexp = LooseValue::number(card.get("needexp"));
    // At x 0 the mask uncovers the whole bar. A needexp that is missing or -1 is treated this way
    // too, though on the normal bar.
    if (full || !needexp || *needexp == -1) {
        _expMask->setX(0);
        return;
    }
    // A bar that needs nothing more is full, whatever was gathered.
    double r = *needexp > 0 ? 1 - LooseValue::numberOr(card.get("exp"), 0) / *needexp : 0;
    // Experience above needexp would make the missing share negative and push the mask out to the
    // right.
    if (r < 0) r = 0;
    // r is the share still missing. With exp 50 of needexp 200, r is 0.75, and a mask 100 wide
    // moves to -76.5. The extra 2 takes the mask fully past the left edge when r is 1.
    _expMask->setX(-(_expMask->width() + 2) * r);
}

// Replaces the whole row, removing only the stars placed by the previous call. A maxLevel of 0 or
// less leaves no stars, and a level above maxLevel lights just maxLevel of them.
void SmallCardView::setCardStarLevel(int level, int maxLevel) {
    auto* content = dynamic_cast<display::DisplayObjectContainer*>(_content.get());
    if (!content) return;
    for (const auto& s : _stars) content->removeChild(s);
    _stars.clear();
    auto lit = CClass::getClassDirect("smallcard.star", kBundle);
    auto grey = CClass::getClassDirect("smallcard.blankstar", kBundle);
    if (maxLevel > 0 && (!lit || !grey)) warn("small star art is not loaded; stars are drawn empty");
    double x = STAR_X;
    // The step depends on the star just placed. Level 2 of 4 puts lit stars at 58.95 and 81.05 and
    // grey ones at 103.15 and 123.25.
    for (int i = 0; i < maxLevel; ++i) {
        const bool isLit = i + 1 <= level;
        const auto& cls = isLit ? lit : grey;
        DisplayObjectPtr star = cls ? cls->create() : nullptr;
        // An empty sprite keeps its place in the row, so stars() still holds maxLevel entries.
        if (!star) star = std::make_shared<display::Sprite>();
        star->setName(isLit ? "smallcard.star" : "smallcard.blankstar");
        star->setX(x);
        star->setY(STAR_Y);
        content->addChild(star);
        _stars.push_back(star);
        x += isLit ? STAR_STEP_LIT : STAR_STEP_GREY;
    }
}

}  // namespace zentrove
