/*
 * Draws the same card, blank and reward faces on the GPU tree, with most pictures taken from a
 * texture bundle. The constructor builds the whole face, so it can be refreshed before it is on
 * stage. Each refresh empties the small holders and fills them with new images, while the big art
 * stays in one loader that only changes its source. Rules shared with the classic face come from
 * CardFaceRules.
 */
#include "game/ui/card/CardViewGpu.h"

#include <algorithm>

#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/card/CardFaceRules.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

namespace display = platform::display;
using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;

namespace {

constexpr int kMaxStars = 5;

void warn(const std::string& what) { CToolLog::o().warn(std::string("[CardViewGpu] ").append(what)); }

std::string lang(const std::string& key) { return CToolLanguage::o().getLanguageStringOrEmpty(key); }

std::shared_ptr<platform::gpu::GpuBundle> bundle() { return GpuBundleManager::o().getBundle(CardViewGpu::BUNDLE); }

void clear(GpuSprite& holder) {
    // The copy keeps the children alive and listed while the holder is emptied; they are disposed
    // only once they are detached.
    std::vector<display::DisplayObjectPtr> old = holder.children();
    holder.removeChildren();
    for (auto& o : old) o->dispose();
}

void setShown(const display::DisplayObjectPtr& d, bool shown) {
    if (d) d->setVisible(shown);
}

}  // namespace

CardViewGpu::CardViewGpu() : QELSprite(NAME) {
    if (auto b = bundle()) _content = b->createSprite(SPRITE);
    if (!_content) {
        warn(std::string("bundle ").append(BUNDLE).append(" or its ").append(SPRITE).append(" is not there"));
        // An empty sprite replaces missing art, so _content can be used without a null test in the
        // rest of the class.
        _content = std::make_shared<platform::gpu::BundleSprite>(SPRITE);
    }
    addChild(_content);

    // A missing part, or one of another type, is logged and replaced by an empty sprite of that
    // name. The holder members are therefore non-null, and setRace and setStars rely on that.
    auto holder = [this](const char* name) {
        auto s = std::dynamic_pointer_cast<GpuSprite>(display::findDescendant(_content, name));
        if (!s) {
            warn(std::string("the face lacks the part ").append(name));
            s = std::make_shared<GpuSprite>();
            s->setName(name);
            _content->addChild(s);
        }
        return s;
    };
    // A missing text stays null, unlike a holder, so text fields are tested before use.
    auto text = [this](const char* name) {
        auto tf = std::dynamic_pointer_cast<GpuTextField>(display::findDescendant(_content, name));
        if (tf) CFontUtils::setGpuEmbeddedFonts(*tf);
        else warn(std::string("the face lacks the text ").append(name));
        return tf;
    };

    _cardImage = std::make_shared<QELImageLoader>();
    _cardImage->setName("cardImage");
    _cardImage->setScaleX(1.03);
    _cardImage->setScaleY(1.03);
    holder("cardImagePos")->addChild(_cardImage);
    _starRow = holder("starImagePos");
    _border = holder("cardBorderPos");
    _race = holder("raceImagePos");
    _rarity = holder("rarityImagePos");
    _attr = holder("cardAttrPos");
    _nameText = text("card_image_name");
    _fightValue = text("fight_value");
    _powerValue = text("power_value");
    _fightIcon = display::findDescendant(_content, "fightIcon");
    _powerIcon = display::findDescendant(_content, "powerIcon");
    _awardGroup = std::dynamic_pointer_cast<GpuSprite>(_content->getChildByName("awardMC"));
    if (_awardGroup) {
        // The group and the clip inside it share the name "awardMC", so each is fetched as a
        // direct child of its own parent.
        _awardClip = std::dynamic_pointer_cast<GpuSprite>(_awardGroup->getChildByName("awardMC"));
        _awardValue = std::dynamic_pointer_cast<GpuTextField>(_awardGroup->getChildByName("awardValue"));
        if (_awardValue) CFontUtils::setGpuEmbeddedFonts(*_awardValue);
    }
    if (!_awardClip || !_awardValue) warn("the face lacks the reward group awardMC");
    // Hidden from the start, because only refreshWithAwardData fills it.
    setShown(_awardGroup, false);

    // Over everything, a little larger than the face, from its origin.
    const auto bounds = _content->localBounds();
    // The size is taken from the bare art before any picture is loaded. The lower limit of 1 keeps
    // the quad from being empty when the art is missing.
    auto fill = std::make_shared<platform::gpu::Quad>(std::max(1.0, bounds.width * CLICK_SCALE),
                                                      std::max(1.0, bounds.height * CLICK_SCALE), 0);
    // The quad only gives the button its area, so it is made fully transparent.
    fill->setAlpha(0);
    _clickLayer = std::make_shared<platform::ui::Button>();
    _clickLayer->setName("clickLayer");
    _clickLayer->setDefaultIcon(fill);
    addChild(_clickLayer);
}

void CardViewGpu::dispose() {
    if (_cardImage) _cardImage->dispose();
    QELSprite::dispose();
}

void CardViewGpu::fillHolder(const std::shared_ptr<GpuSprite>& holder, const std::string& image) {
    if (!holder) return;
    // The holder is emptied before the lookup, so an unknown image leaves an empty place and not
    // the previous card's picture.
    clear(*holder);
    auto b = bundle();
    auto img = b ? b->createImage(image) : nullptr;
    if (!img) {
        warn("no image " + image);
        return;
    }
    img->setName(image);
    holder->addChild(img);
}

void CardViewGpu::setRace(int groupid) {
    const std::string name = "img_group_" + std::to_string(groupid);
    // The same race as last time keeps its picture, which avoids loading it again. This works
    // because only this method changes what _race holds; other code just shows or hides it.
    if (name == _raceName) return;
    _raceName = name;
    clear(*_race);
    auto b = bundle();
    // Asking first avoids the warning that fillHolder logs for an image the bundle lacks.
    if (b && b->hasImage(name)) {
        fillHolder(_race, name);
        return;
    }
    // Race images are optional in the bundle; the media picture stands in.
    auto loader = std::make_shared<QELImageLoader>();
    loader->setName("group_" + std::to_string(groupid) + ".png");
    // The loader's name is also its source, so group 3 loads "group_3.png".
    loader->setImageSource(loader->name());
    _race->addChild(loader);
}

void CardViewGpu::setNumberText(const std::shared_ptr<GpuTextField>& tf, const std::string& text) {
    if (tf) CFontUtils::setGpuEmbeddedFonts(*tf, text);
}

void CardViewGpu::setCardTextColor(int rarity) {
    _glow = CardFaceRules::glowColorOf(rarity);
    if (!_nameText) return;
    // The art's glow keeps its spread; only its colour follows the rarity.
    display::GlowFilter glow;
    if (!_nameText->filters().empty())
        if (const auto* g = std::get_if<display::GlowFilter>(&_nameText->filters().front())) glow = *g;
    glow.color = _glow;
    _nameText->setFilters({glow});
}

// Switches five parts together. Drawing a card turns them on again after a blank or a reward has
// hidden them.
void CardViewGpu::setIconsShown(bool shown) {
    setShown(_fightIcon, shown);
    setShown(_powerIcon, shown);
    setShown(_race, shown);
    setShown(_rarity, shown);
    setShown(_attr, shown);
}

void CardViewGpu::setStars(int level, int maxLevel) {
    clear(*_starRow);
    auto b = bundle();
    double x = 0;
    // The row holds five stars at most: level 2 of 7 gives two lit and three grey.
    for (int i = 0; i < std::min(maxLevel, kMaxStars); ++i) {
        const bool lit = i + 1 <= level;
        const char* name = lit ? "img_lightStarBig" : "img_greyStarBig";
        display::DisplayObjectPtr star = b ? b->createImage(name) : nullptr;
        // An empty sprite takes the place of a missing image, so a star's index in the row still
        // equals its level counted from 0. GetFirstGreyStarPostion depends on that.
        if (!star) star = std::make_shared<GpuSprite>();
        star->setName(name);
        star->setX(x);
        star->setY(lit ? 0 : GREY_Y);
        _starRow->addChild(star);
        x += lit ? LIT_STEP : GREY_STEP;
    }
    // Centred only after the stars are in, because the row's width comes from them.
    _starRow->setX((STAR_ROW_SPAN - _starRow->width()) / 2);
    _starRow->setY(STAR_ROW_Y);
}

void CardViewGpu::refreshWithData(const std::optional<Card>& cardInfo) {
    // Undoes a reward drawn earlier, which shows the group and hides the two number fields.
    setShown(_awardGroup, false);
    setShown(_fightValue, true);
    setShown(_powerValue, true);
    if (!cardInfo) {
        fillHolder(_border, "img_bigCardBorder_1");
        if (_nameText) {
            _nameText->setColor(0x000000);
            setNumberText(_nameText, "????");
        }
        _cardImage->setImageSource("card_big_awaken.jpg", CardPlaceHolder::getBigGpuHolder());
        setIconsShown(false);
        setNumberText(_fightValue, "");
        setNumberText(_powerValue, "");
        clear(*_starRow);
        return;
    }
    const Card& card = *cardInfo;
    setIconsShown(true);
    _cardinfo = card;
    _cardImage->setImageSource(card.text("originpic"), CardPlaceHolder::getBigGpuHolder());
    const int rarity = card.intValue("rarity");
    fillHolder(_rarity, "img_rarity_" + std::to_string(rarity));
    fillHolder(_attr, "img_elemental_" + std::to_string(card.intValue("elementalid")));
    setRace(card.intValue("groupid"));
    // The same rule as CardFaceRules::borderPictureOf, but for bundle names: rarity 4 takes border
    // 4, rarity 2 takes border 1.
    fillHolder(_border, "img_bigCardBorder_" + std::to_string(rarity >= 3 && rarity <= 5 ? rarity : 1));
    setNumberText(_nameText, lang("CARD_NAME_" + card.text("cardtype")));
    setCardTextColor(rarity);
    setNumberText(_fightValue, std::to_string(card.leadership()));
    setNumberText(_powerValue, std::to_string(card.power()));
    setStars(card.intValue("level"), card.intValue("cardmaxlevel"));
}

void CardViewGpu::refreshWithAwardData(const std::string& awardData) {
    const auto reward = CardFaceRules::rewardOf(awardData);
    setShown(_awardGroup, true);
    // The part is kept as a plain sprite; if it is not a timeline clip, the cast gives null and
    // the frame stays as it is.
    if (auto* clip = dynamic_cast<display::TimelineClip*>(_awardClip.get()))
        clip->gotoAndStop(reward.gpuFrame + 1);  // the clip's frames count from 1
    if (_awardValue) {
        CFontUtils::setGpuEmbeddedFonts(*_awardValue, "× " + std::to_string(reward.amount) + " ");
        // The field is fitted by hand: the measured text is rounded up and the gutter added on
        // both sides, so the last character is not cut off. It must follow the text change.
        _awardValue->setWidth(std::ceil(_awardValue->field().textWidth()) + 2 * display::TextField::GUTTER);
    }
    setShown(_awardClip, !reward.iconHidden);
    setShown(_awardValue, !reward.iconHidden);
    if (_awardGroup) {
        const double clipW = _awardClip ? _awardClip->width() : 0;
        const double textW = _awardValue ? _awardValue->width() : 0;
        // Centres the pair on the face using the new text width: a face of 400 with a clip of 50
        // and a text of 70 puts the group at 140.
        _awardGroup->setX((_content->width() - clipW - textW) / 2);
    }
    _cardImage->setImageSource(reward.art, CardPlaceHolder::getBigGpuHolder());
    setShown(_fightIcon, false);
    setShown(_powerIcon, false);
    setShown(_fightValue, false);
    setShown(_powerValue, false);
    setShown(_attr, false);
    setShown(_race, false);
    setShown(_rarity, false);
    if (_nameText) {
        _nameText->setVisible(true);
        setNumberText(_nameText, reward.name);
    }
    fillHolder(_border, "img_bigCardBorder_x");
    clear(*_starRow);
}

std::string CardViewGpu::getSkillText() const {
    return _cardinfo ? CardFaceRules::skillText(*_cardinfo, "") : lang("NONE_TEXT");
}
std::string CardViewGpu::getGroupSkillText() const {
    return _cardinfo ? CardFaceRules::skillText(*_cardinfo, "g") : lang("NONE_TEXT");
}

// Gives the stage position of the star that the next level would light, or nothing if there is
// none.
std::optional<display::Point> CardViewGpu::GetFirstGreyStarPostion() const {
    if (!_cardinfo) return std::nullopt;
    const int level = _cardinfo->intValue("level");
    // A card at its top level has no grey star, and a negative level cannot serve as an index.
    if (level < 0 || level >= _cardinfo->intValue("cardmaxlevel")) return std::nullopt;
    // The row can hold fewer stars than the card has levels, as it stops at five and is emptied
    // for a blank or a reward. Level 5 of 7 gives nothing here.
    if (static_cast<size_t>(level) >= _starRow->children().size()) return std::nullopt;
    // Lit stars come first, so the level is itself the index of the first grey one: at level 2,
    // child 2 is the third star.
    const auto& star = _starRow->children()[static_cast<size_t>(level)];
    // The star's x and y are relative to the row, so it is the row that converts them.
    return _starRow->localToGlobal({star->x(), star->y()});
}

}  // namespace zentrove
