/*
 * Draws one card's small face and keeps it as a flattened picture. The constructor finds the parts
 * once; each refresh then pushes the card's values into them and flattens last, and a picture that
 * arrives later triggers one more flatten through the image listener. The last icon names and star
 * pair are remembered, which lets setHolder and setCardStarLevel skip work that would give the
 * same result. The exp bar and texts have no such memory and are set on each refresh.
 */
#include "game/ui/card/SSmallCardView.h"

#include <algorithm>

#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/card/CardFaceRules.h"
#include "game/ui/card/CardPlaceHolder.h"
#include "game/ui/card/GpuFaceParts.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;
using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;
using platform::gpu::Image;

namespace {

void warn(const std::string& what) { CToolLog::o().warn(std::string("[SSmallCardView] ").append(what)); }

void clear(GpuSprite& holder) { GpuFaceParts::clear(holder); }

}  // namespace

SSmallCardView::SSmallCardView() {
    setName(NAME);
    // Read once here, so a face keeps the look it was built with even if the guide battle starts
    // or ends later.
    _guideLook = CardFaceRules::guideBattleRunning();
    const GpuFaceParts parts(NAME, BUNDLE, SPRITE);
    _content = parts.content();
    addChild(_content);
    auto child = [this](const char* name) { return _content->getChildByName(name); };
    auto holder = [&](const char* name) { return parts.holder(name); };
    auto text = [&](const char* name) { return parts.text(name); };

    auto imagePos = holder("cardImagePos");
    _cardImage = std::make_shared<QELImageLoader>();
    _cardImage->setName("cardImage");
    imagePos->addChild(_cardImage);
    // The cached picture does not follow its children, so a thumbnail that loads after
    // refreshWithData needs another flatten. Completion without an image changes nothing worth
    // redrawing. The listener holds a bare this, which is why both dispose and the destructor take
    // it off the loader.
    _onImageComplete = platform::listener([this] {
        if (!_cardImage || _cardImage->image()) flatten();
    });
    _cardImage->addEventListener(QELImageLoader::EVENT_IMAGE_COMPLETE, _onImageComplete);

    _raceImage = holder("smallCardRacePos");
    _attrImage = holder("smallCardAttrPos");
    _rarityImage = holder("smallCardBorderPos");
    _starContainer = holder("starContainer");
    _leadershipText = text("leadershipLabel");
    _powerText = text("powerLabel");
    _fullExpBar = child("fullExpBar");
    _normalExpBar = child("normalExpBar");
    // The uncut width, kept as the base for each later cut. Measuring the bar again after a cut
    // would make successive refreshes work from an already shortened bar.
    if (auto img = std::dynamic_pointer_cast<Image>(_normalExpBar); img && img->texture())
        _normalBarWidth = img->texture()->width();
    else if (_normalExpBar) _normalBarWidth = _normalExpBar->width();

    // Over everything, a little larger than the face, from its top-left corner.
    _clickLayer = parts.clickLayer(CLICK_SCALE);
    addChild(_clickLayer);
}

SSmallCardView::~SSmallCardView() {
    if (_cardImage) _cardImage->removeEventListener(QELImageLoader::EVENT_IMAGE_COMPLETE, _onImageComplete);
}

void SSmallCardView::dispose() {
    if (_cardImage) {
        // Comes before the loader is disposed, so that no completion event can flatten a face that
        // is being taken down.
        _cardImage->removeEventListener(QELImageLoader::EVENT_IMAGE_COMPLETE, _onImageComplete);
        _cardImage->dispose();
    }
    _stars.clear();
    GpuSprite::dispose();
}

void SSmallCardView::flatten() {
    ++_flattenCount;
    GpuSprite::flatten();
}

// Swaps the icon in a holder and returns true when it was rebuilt. The image is looked for in the
// bundle first; if it is not there, file is loaded when fallbackFile is set, otherwise a warning
// is logged.
bool SSmallCardView::setHolder(const std::shared_ptr<GpuSprite>& holder, std::string& last, const std::string& name,
                               bool fallbackFile, const std::string& file) {
    if (name == last || !holder) return false;
    // Remembered before the lookup, so a name with no image is warned about once and not again on
    // every refresh with the same name. The memory starts empty and the names passed in all have a
    // prefix, so the first refresh always builds.
    last = name;
    ++_iconBuilds;
    clear(*holder);
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    if (bundle && bundle->hasImage(name)) {
        if (auto img = bundle->createImage(name)) {
            img->setName(name);
            holder->addChild(img);
        }
    } else if (fallbackFile) {
        auto loader = std::make_shared<QELImageLoader>();
        loader->setName(file);
        loader->setImageSource(file);
        holder->addChild(loader);
    } else {
        warn(std::string("no image ").append(name));
    }
    return true;
}

void SSmallCardView::refreshWithData(std::shared_ptr<Card> cardInfo) {
    if (!cardInfo) return;
    _cardinfo = cardInfo;
    const Card& card = *cardInfo;

    const std::string thumbnail = card.text("thumbnail");
    if (!thumbnail.empty()) _cardImage->setImageSource(thumbnail, CardPlaceHolder::getSmallGpuHolder());

    const std::string groupid = card.has("groupid") ? std::to_string(card.intValue("groupid")) : std::string();
    // In the guide look the name is the same for every group, so this icon is built once and then
    // stays.
    setHolder(_raceImage, _lastGroup, _guideLook ? "img_group_sguide" : "img_group_s" + groupid, true,
              "group_s" + groupid + ".png");
    const std::string elementalid = std::to_string(card.intValue("elementalid"));
    setHolder(_attrImage, _lastElement, _guideLook ? "img_elemental_sguide" : "img_elemental_s" + elementalid, false,
              "");
    const int rarity = card.intValue("rarity");
    // Rarities below 3 share border 1: rarity 2 gives img_smallCardBorder_1, rarity 4 gives
    // img_smallCardBorder_4.
    setHolder(_rarityImage, _lastBorder, "img_smallCardBorder_" + std::to_string(rarity >= 3 ? rarity : 1), false, "");

    if (_leadershipText) CFontUtils::setGpuEmbeddedFonts(*_leadershipText, std::to_string(card.leadership()));
    if (_powerText) CFontUtils::setGpuEmbeddedFonts(*_powerText, std::to_string(card.power()));

    setCardStarLevel(card.intValue("level"), card.intValue("cardmaxlevel"));
    refreshExpBar(card);
    // Must stay last: changes made to the parts after this call would not be in the cached
    // picture.
    flatten();
}

// Picks one of three states: the full bar, the normal bar cut to a fraction, or no bar. The order
// of the tests matters, as an awakened card or a hero with an effect gets the full bar whatever
// its exp values are.
void SSmallCardView::refreshExpBar(const Card& card) {
    auto show = [](const DisplayObjectPtr& bar, bool visible) {
        if (bar) bar->setVisible(visible);
    };
    auto cut = [this](double fraction) {
        if (auto img = std::dynamic_pointer_cast<Image>(_normalExpBar))
            CToolGpuImage::cutImageWidth(*img, fraction, _normalBarWidth);
    };
    // A null or an empty string both mean that the hero has no effect.
    const Json skilleffecttype = card.get("skilleffecttype");
    const bool heroWithEffect = card.cardid() == Card::HERO_CARD_ID && !skilleffecttype.is_null() &&
                                !(skilleffecttype.is_string() && skilleffecttype.get<std::string>().empty());
    const int needexp = card.intValue("needexp");
    const int exp = card.intValue("exp");
    if (card.intValue("awaken") != 0 || heroWithEffect) {
        show(_fullExpBar, true);
        // Both bars are set in each branch, because the face is reused and the previous card may
        // have left either one showing.
        show(_normalExpBar, false);
    } else if (needexp == -1 || needexp == 0) {
        cut(1);
        show(_normalExpBar, true);
        show(_fullExpBar, false);
    } else if (exp == 0) {
        show(_normalExpBar, false);
        show(_fullExpBar, false);
    } else {
        // The cast avoids integer division, which would give 0 here: exp 30 of needexp 120 cuts
        // the bar to 0.25 of its full width.
        cut(static_cast<double>(exp) / needexp);
        show(_normalExpBar, true);
        show(_fullExpBar, false);
    }
}

// Rebuilds the star row, lit stars first. It does not flatten; refreshWithData does that
// afterwards, and a direct caller has to do so itself for the new row to show.
void SSmallCardView::setCardStarLevel(int levelValue, int maxValue) {
    if (levelValue == _lastLevel && maxValue == _lastMax) return;
    _lastLevel = levelValue;
    _lastMax = maxValue;
    ++_starBuilds;
    clear(*_starContainer);
    _stars.clear();
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    double x = STAR_X;
    // Holds the row to between 0 and 64 stars, so a negative maximum gives an empty row. A level
    // above the maximum simply lights them all.
    for (int i = 0; i < std::clamp(maxValue, 0, 64); ++i) {
        const bool lit = i + 1 <= levelValue;
        DisplayObjectPtr star = bundle ? bundle->createImage(lit ? "img_cardstar" : "img_cardblankstar") : nullptr;
        // An empty sprite takes the place of a star whose image is missing, so the row keeps its
        // count and spacing.
        if (!star) star = std::make_shared<GpuSprite>();
        star->setName(lit ? "img_cardstar" : "img_cardblankstar");
        star->setX(x);
        star->setY(STAR_Y);
        _starContainer->addChild(star);
        _stars.push_back(star);
        // The step depends on the star just placed. Level 3 of 5 puts the stars at 58.95, 81.05,
        // 103.15, 125.25 and 145.35, the last gap being the shorter one.
        x += lit ? STAR_STEP_LIT : STAR_STEP_BLANK;
    }
}

}  // namespace zentrove
