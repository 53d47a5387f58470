/*
 * Draws a card, a grey blank or a reward on the classic tree by filling the named parts of one
 * piece of bundle art. onInitialize finds those parts and hangs an image loader in each picture
 * holder; the refresh methods then only change sources, texts and visibility. One face can be
 * refreshed many times, so each refresh has to undo what another kind of refresh left behind. The
 * last card drawn is kept for the skill texts.
 */
#include "game/ui/card/CardView.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CImageUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

// Read once per face, in the constructor, so changing it later does not alter faces that already
// exist.
std::function<bool()> CardView::guideBattleRunning;

namespace {

constexpr const char* kBundle = "card.bundle";
constexpr double kLitStep = 31;
constexpr double kGreyStep = 26;
constexpr int kMaxStars = 5;

// Gives null when the part is missing or is not a text field, which is why users of these fields
// test them first.
std::shared_ptr<display::TextField> textPart(const display::DisplayObjectPtr& root, const std::string& name) {
    return std::dynamic_pointer_cast<display::TextField>(display::findDescendant(root, name));
}

// A key without a text gives the empty text, logged, instead of failing a debug build.
std::string lang(const std::string& key, Json params = nullptr) {
    return CToolLanguage::o().getLanguageStringOrEmpty(key, std::move(params));
}

void setShown(const display::DisplayObjectPtr& d, bool shown) {
    if (d) d->setVisible(shown);
}

}  // namespace

CardView::CardView() : QCpuLayer("CardView") {
    // The hook, when set, decides alone. Otherwise params() is tested before battleType(), so a
    // face made outside a battle gets the normal look.
    _guideLook = guideBattleRunning
                     ? guideBattleRunning()
                     : BattleParams::params() && BattleParams::battleType() == CBattleConsts::Battle_Type::GuideLevel;
}

// The loader is returned even when the art lacks its holder. It then has no parent and shows
// nothing, but the refresh methods can use it without a null check.
CardView::LoaderPtr CardView::makeLoader(const std::string& holder, double scale) {
    auto loader = std::make_shared<QCpuImageLoader>(holder + "Image");
    loader->setScaleX(scale);
    loader->setScaleY(scale);
    auto* into = dynamic_cast<display::DisplayObjectContainer*>(display::findDescendant(_content, holder).get());
    if (into) into->addChild(loader);
    else CToolLog::o().warn(std::string("card face art lacks the holder ").append(holder));
    return loader;
}

// The art must exist before anything else here, because the loaders, texts and icons are all
// looked up inside it by name.
void CardView::onInitialize() {
    // With mouse children off, the face itself is the target of a click, not one of its pictures
    // or texts.
    setMouseChildren(false);
    auto cls = CClass::getClassDirect("bigCard.info", kBundle);
    if (cls) _content = cls->create();
    if (!_content) {
        CToolLog::o().error("card face art \"bigCard.info\" is not loaded; the face stays empty");
        // An empty sprite stands in for the art, so the lookups below simply find nothing and
        // refreshes still run.
        _content = std::make_shared<display::Sprite>();
    }
    _cardImage = makeLoader("CardImagePos", 1.03);
    _raceImage = makeLoader("raceImagePos", 1);
    _attrImage = makeLoader("cardAttrPos", 0.65);
    _rarityImage = makeLoader("rarityImagePos", 1);
    _borderImage = makeLoader("cardBorderPos", 1);
    _nameText = textPart(_content, "card_image_name");
    _fightValue = textPart(_content, "fight_value");
    _powerValue = textPart(_content, "power_value");
    _fightIcon = display::findDescendant(_content, "fightIcon");
    _powerIcon = display::findDescendant(_content, "powerIcon");
    _moneyGroup = display::findDescendant(_content, "momeyMC");
    _moneyIcon = std::dynamic_pointer_cast<display::MovieClip>(display::findDescendant(_moneyGroup, "moneyMC"));
    _moneyTxt = textPart(_moneyGroup, "moneyTxt");
    for (const auto& tf : {_nameText, _fightValue, _powerValue, _moneyTxt})
        if (tf) CFontUtils::setEmbeddedFonts(*tf);
    addChild(_content);
    _starRow = std::make_shared<display::Sprite>();
    _starRow->setName("starRow");
    // Added after the content, so the stars are drawn on top of the face.
    addChild(_starRow);
}

void CardView::onDispose() {
    // The loaders are null until onInitialize has run, hence the test.
    for (const auto& l : {_cardImage, _raceImage, _attrImage, _rarityImage, _borderImage})
        if (l) l->dispose();
}

// With wrapping off and centred auto-size, the field fits itself to one line around its middle, so
// short and long numbers stay centred.
void CardView::setNumberText(const TextFieldPtr& tf, const std::string& text) {
    if (!tf) return;
    tf->setWordWrap(false);
    tf->setAutoSize("center");
    CFontUtils::setEmbeddedFonts(*tf, text);
}

void CardView::setFightValueText(const std::string& text) { setNumberText(_fightValue, text); }
void CardView::setPowerValueText(const std::string& text) { setNumberText(_powerValue, text); }
void CardView::setCardImageNameText(const std::string& cardType) {
    // The card type is part of the language key: type "12" reads CARD_NAME_12.
    setNumberText(_nameText, lang("CARD_NAME_" + cardType));
}
void CardView::setCardTextColor(int rarity) {
    _glow = CardFaceRules::glowColorOf(rarity);
    if (!_nameText) return;
    // The art's glow keeps its spread; only its colour follows the rarity, and it stays the only filter.
    platform::display::GlowFilter glow;
    // Only the first filter is looked at, and only if it is a glow; otherwise the glow starts from
    // the default values.
    if (!_nameText->filters().empty()) {
        if (const auto* g = std::get_if<platform::display::GlowFilter>(&_nameText->filters().front())) glow = *g;
    }
    glow.color = _glow;
    _nameText->setFilters({glow});
}

void CardView::refreshWithData(const std::optional<Card>& cardInfo) {
    // Before onInitialize the loaders are null, and the code below uses them without a test.
    if (!isInitialized()) {
        CToolLog::o().warn("card face refreshed before it reached the stage; nothing drawn");
        return;
    }
    // Hides the icon and amount that an earlier reward may have left visible.
    setShown(_moneyGroup, false);
    if (!cardInfo) {
        _borderImage->setImageSource("bigCardBorder_1.png");
        // The grey filter stays on the loader until it is cleared, so both the card and the reward
        // path reset the filters.
        _borderImage->setFilters(CImageUtils::GetGreyFilter());
        if (_nameText) {
            _nameText->setTextColor(0x000000);
            setNumberText(_nameText, "????");
        }
        setShown(_fightIcon, false);
        setShown(_powerIcon, false);
        _attrImage->setVisible(false);
        setFightValueText("");
        setPowerValueText("");
        _raceImage->setImageSource("");
        _rarityImage->setImageSource("");
        removeAllStars();
        return;
    }
    const Card& card = *cardInfo;
    setShown(_fightIcon, true);
    setShown(_powerIcon, true);
    _attrImage->setVisible(true);
    _cardinfo = card;
    // A locked card shows the awaken picture in place of its own art. The place-holder is passed
    // along for the time the art is loading.
    _cardImage->setImageSource(LooseValue::flag(card.get("locked")) ? "card_big_awaken.jpg" : card.text("originpic"),
                               CardPlaceHolder::getBigHolder());
    const int rarity = card.intValue("rarity");
    // A record without the field (an id the card table lacks) leaves that icon's place empty.
    auto picture = [&card](const char* prefix, const char* key) {
        // The test is for the field's presence, not its value: groupid 3 gives "group_3.png" and a
        // stored 0 still gives "group_0.png".
        return card.has(key) ? prefix + std::to_string(card.intValue(key)) + ".png" : std::string();
    };
    if (_guideLook) {
        _raceImage->setImageSource("group_guide.png");
        _attrImage->setImageSource("elemental_guide.png");
        // The guide picture is shown at full size, so the 0.65 scale given to this loader in
        // onInitialize is replaced.
        _attrImage->setScaleX(1);
        _attrImage->setScaleY(1);
    } else {
        _raceImage->setImageSource(picture("group_", "groupid"));
        _attrImage->setImageSource(picture("elemental_", "elementalid"));
    }
    _rarityImage->setImageSource(picture("rarity_", "rarity"));
    _borderImage->setFilters({});
    _borderImage->setImageSource(CardFaceRules::borderPictureOf(rarity));
    setCardImageNameText(card.text("cardtype"));
    setCardTextColor(rarity);
    setFightValueText(std::to_string(card.leadership()));
    setPowerValueText(std::to_string(card.power()));
    setCardStarLevel(card.intValue("level"), card.intValue("cardmaxlevel"));
}

// Draws into the same parts as a card: the art, name and border are replaced, and the parts that
// only a card has are hidden or emptied.
void CardView::refreshWithAwardData(const std::string& awardData) {
    if (!isInitialized()) {
        CToolLog::o().warn("card face refreshed before it reached the stage; nothing drawn");
        return;
    }
    const auto reward = CardFaceRules::rewardOf(awardData);
    if (_moneyGroup) {
        _moneyGroup->setVisible(true);
        _moneyGroup->setScaleX(382.0 / 291.0);
        _moneyGroup->setScaleY(578.0 / 437.0);
    }
    if (_moneyIcon) _moneyIcon->gotoAndStop(reward.classicFrame);
    // True for a single fragment, where the art alone tells the whole reward; the icon and the
    // amount are then both hidden.
    const bool single = reward.iconHidden;
    if (_moneyIcon) _moneyIcon->setVisible(!single);
    if (_moneyTxt) {
        _moneyTxt->setVisible(!single);
        _moneyTxt->setWordWrap(false);
        _moneyTxt->setAutoSize("left");
        CFontUtils::setEmbeddedFonts(*_moneyTxt, "× " + std::to_string(reward.amount));
        // The widths are read after the text is set, because auto-size has by then fitted the
        // field to the new amount.
        const double iconW = _moneyIcon ? _moneyIcon->width() : 0;
        const double textW = _moneyTxt->width();
        // Centres icon and amount as one pair across 289 units. With an icon 49 wide and a text 80
        // wide, the icon goes to 80 and the text to 129, which leaves 80 free on the right.
        if (_moneyIcon) _moneyIcon->setX((289 - iconW - textW) / 2);
        _moneyTxt->setX((289 - iconW - textW) / 2 + iconW);
    }
    _cardImage->setImageSource(reward.art, CardPlaceHolder::getBigHolder());
    setShown(_fightIcon, false);
    setShown(_powerIcon, false);
    _attrImage->setVisible(false);
    _raceImage->setVisible(false);
    setFightValueText("");
    setPowerValueText("");
    _rarityImage->setImageSource("rarity_1.png");
    if (_nameText) setNumberText(_nameText, reward.name);
    _borderImage->setFilters({});
    _borderImage->setImageSource("bigCardBorder_x.png");
    removeAllStars();
}

void CardView::removeAllStars() {
    if (_starRow) _starRow->removeChildren();
}

// Rebuilds the row from left to right, lit stars first and grey ones up to maxLevel. A maxLevel of
// 0 or less leaves it empty.
void CardView::setCardStarLevel(int level, int maxLevel) {
    removeAllStars();
    if (!_starRow) return;
    // The clips are made on the first call and reused afterwards, so later refreshes only move
    // them. This also limits the warning about missing art to one per face.
    if (_litStars.empty()) {
        auto lit = CClass::getClassDirect("card.image.star", kBundle);
        auto grey = CClass::getClassDirect("card.image.emptyStar", kBundle);
        for (int i = 0; i < kMaxStars; ++i) {
            auto a = lit ? lit->create() : nullptr;
            auto b = grey ? grey->create() : nullptr;
            // An empty sprite fills the place of a missing star, so both stocks hold five non-null
            // entries for the indexing below.
            _litStars.push_back(a ? a : std::make_shared<display::Sprite>());
            _greyStars.push_back(b ? b : std::make_shared<display::Sprite>());
            _litStars.back()->setName("star");
            _greyStars.back()->setName("emptyStar");
        }
        if (!lit || !grey) CToolLog::o().warn("card star art is not loaded; stars are drawn empty");
    }
    double offset = 0;
    int litUsed = 0, greyUsed = 0;
    for (int i = 0; i < maxLevel; ++i) {
        const bool lit = i + 1 <= level;
        auto& stock = lit ? _litStars : _greyStars;
        // Each stock has its own counter, since one clip can stand in the row only once.
        int& used = lit ? litUsed : greyUsed;
        if (used >= kMaxStars) break;  // the level table has five levels; more never occur
        auto star = stock[static_cast<size_t>(used++)];
        star->setX(offset);
        star->setY(0);
        _starRow->addChild(star);
        // The step depends on the star just placed. Level 3 of 5 puts lit stars at 0, 31 and 62
        // and grey ones at 93 and 119.
        offset += lit ? kLitStep : kGreyStep;
    }
    _starRow->setY(60);
    const double faceWidth = _content ? _content->width() : 0;
    // Must come after the loop, as the row's width is that of the stars added. A face 400 wide
    // with a row of 145 gives 15 + 127.5 = 142.5.
    _starRow->setX(15 + (faceWidth - _starRow->width()) / 2);
}

std::string CardView::getSkillText() const {
    // Uses the stored card, so a card given through setCardinfo is enough and no refresh is
    // needed. Without one the text is that of NONE_TEXT.
    return _cardinfo ? CardFaceRules::skillText(*_cardinfo, "") : lang("NONE_TEXT");
}
std::string CardView::getGroupSkillText() const {
    return _cardinfo ? CardFaceRules::skillText(*_cardinfo, "g") : lang("NONE_TEXT");
}

}  // namespace zentrove
