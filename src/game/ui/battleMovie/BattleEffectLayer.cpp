/*
 * Builds the battle movie's overlay on first showing from the round parameters or from two sample
 * cards, then plays named effects on it. The build settles cards, counts and strengths first,
 * fills the two card panels from them, and ends by flattening the info panel. Effects arrive
 * through showEffectUpdate, which stores the name and lets updateView pick the handler. Bars and
 * counts sit on the layer itself and change at any time, while the flattened info panel must be
 * unflattened for a counting figure and flattened again after it. The win or lose effect is a
 * chain of timed steps whose last one leaves the movie.
 */
#include "game/ui/battleMovie/BattleEffectLayer.h"

#include <algorithm>
#include <cstdio>

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/battle/CModuleBattleMovie.h"
#include "game/ui/battle/object/BattleParams.h"
#include "game/ui/battle/object/CBattleConsts.h"
#include "game/ui/battle/object/Card.h"
#include "game/ui/battleMovie/BattleArt.h"
#include "game/ui/battleMovie/BattleMovieClock.h"
#include "game/ui/battleMovie/BattleMovieRound.h"
#include "game/ui/battleMovie/BattleTower.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/TextureAtlas.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/tween/Tween.h"

namespace zentrove {

namespace {

using platform::gpu::BundleSprite;
using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;
using platform::gpu::Image;

constexpr const char* BUNDLE = "battle_normal";
constexpr const char* PANEL_SYMBOL = "spr_moviePanel";
constexpr const char* STRENGTH_FONT = "gateEndFont";
constexpr int HERO_CARD = Card::HERO_CARD_ID;

// Sample cards of the movie played alone.
constexpr int SAMPLE_MY_CARD = 20011;
constexpr int SAMPLE_OPPO_CARD = 30011;
constexpr int SAMPLE_MY_STRENGTH = 86;
constexpr int SAMPLE_OPPO_STRENGTH = 36;
constexpr int SAMPLE_LEFT_BLOOD = 0;
constexpr int SAMPLE_RIGHT_BLOOD = 4;

constexpr double BAR_Y = 34.45;
constexpr double LEFT_BAR_X = 26, RIGHT_BAR_X = 720.95;
constexpr double HEAD_Y = 4, LEFT_HEAD_X = 77, RIGHT_HEAD_X = 777.95;
constexpr double COUNT_Y = 21.45, LEFT_COUNT_X = 127.95, RIGHT_COUNT_X = 828.9;
constexpr double COUNT_W = 100, COUNT_H = 38, COUNT_SIZE = 28;
constexpr double SOLDIER_BG_Y = 23.95, LEFT_SOLDIER_BG_X = 14.95, RIGHT_SOLDIER_BG_X = 709.95;

// A full star moves the next one 29 to the right, an empty star 26; empty stars also sit 3 lower.
constexpr double STAR_FULL_STEP = 29, STAR_EMPTY_STEP = 26, STAR_EMPTY_Y = 3;
constexpr double STRENGTH_SIZE = 65;
constexpr double DOUBLING_SECONDS = 0.4;

// The figure appears on the loser's side: far right when the left side won, far left when it lost.
constexpr double STAMINA_WIN_X = 824.1, STAMINA_LOSE_X = 17;
constexpr double STAMINA_Y = 181.7, STAMINA_END_Y = 241.7, STAMINA_GAP = 5;
constexpr double STAMINA_SLIDE = 0.5;
constexpr double BANNER_X = 482, BANNER_Y = 264, BANNER_START_SCALE = 0.083;
// The four banner times add up to 1.85 s, counted from the moment the damage figure has slid down.
constexpr double BANNER_GROW = 0.3, BANNER_SETTLE = 0.15, BANNER_HOLD = 1.1, BANNER_SHRINK = 0.3;

// Touches nothing of the layer, so it serves as a plain callback for both endings, with and
// without banner art.
void exitMovie() { CEngine::exitModule(CModuleBattleMovie::NAME); }

// Returns null when the texture is missing. addAt skips a null child, so the build goes on without
// that piece.
std::shared_ptr<Image> movieImage(const std::string& name) {
    auto t = battlemovie::texture(name, "the movie's overlay");
    return t ? std::make_shared<Image>(t) : nullptr;
}

// A shown figure: the card's actual value when it has one, else its own.
int shownFigure(const Json& card, const std::string& key) {
    if (const Json* actual = LooseValue::find(card, key + "_actual"); actual && !actual->is_null())
        return LooseValue::whole(*actual);
    return LooseValue::whole(LooseValue::field(card, key));
}

void addAt(platform::display::DisplayObjectContainer& parent, const platform::display::DisplayObjectPtr& child,
           double x, double y) {
    if (!child) return;
    child->setX(x);
    child->setY(y);
    parent.addChild(child);
}

// Null when the panel is null, the name is not found or the child is of another type, so callers
// need a single check for all three.
template <class T>
std::shared_ptr<T> childOf(const std::shared_ptr<BundleSprite>& panel, const std::string& name) {
    if (!panel) return nullptr;
    return std::dynamic_pointer_cast<T>(panel->getChildByName(name));
}

}  // namespace

// Everything the layer builds or has running, kept out of the header. The pointers stay null where
// art is missing, so each use checks first.
struct BattleEffectLayer::Parts {
    std::shared_ptr<GpuSprite> infoPanel;
    // The bundle sprite that holds both card panels; it is itself a child of infoPanel and so is
    // flattened with it.
    std::shared_ptr<BundleSprite> content;
    std::shared_ptr<BundleSprite> myPanel, oppoPanel;
    std::shared_ptr<Image> leftBar, rightBar;
    // Bar widths as measured at build time, before any cut. _bloodLose takes its shares of these,
    // so each cut is a share of the whole bar and not of what an earlier cut left.
    double leftBarWidth = 0, rightBarWidth = 0;
    std::shared_ptr<GpuTextField> leftBloodText, rightBloodText;
    std::shared_ptr<GpuTextField> leftStrengthText, rightStrengthText;
    // Null until the win or lose effect runs; a set staminaIcon also marks that effect as already
    // played.
    std::shared_ptr<Image> staminaIcon, staminaFigure, banner;
    std::shared_ptr<platform::gpu::GpuBundle> bundle;
    // Listeners for the head and elemental pictures, which may finish loading after the build.
    platform::Subscriptions pictures;
    // Strength doublings still running. While this holds one, _reflatten leaves the panel alone.
    std::vector<std::shared_ptr<platform::Tween>> tweens;
    // Wraps the callbacks that capture the layer's raw this pointer; dispose resets it.
    platform::Guard guard;
    bool disposed = false;
};

// Names the two strength figures as tweenable numbers on top of the sprite's own properties. The
// names must match the strings in showStrengthAnimation, spelling included. The table is made
// once, on the first call.
const platform::PropertyTable& BattleEffectLayer::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&platform::gpu::GpuSprite::classProperties());
        t.number<BattleEffectLayer>("leftStrenthNum", &BattleEffectLayer::_leftStrengthShare,
                                    &BattleEffectLayer::_setLeftStrengthShare);
        t.number<BattleEffectLayer>("rightStrenthNum", &BattleEffectLayer::_rightStrengthShare,
                                    &BattleEffectLayer::_setRightStrengthShare);
        return t;
    }();
    return table;
}

// Only stores its arguments and fetches the bundle; nothing is drawn before onInitialize. The
// initial state name is kept but plays nothing until updateView is called.
BattleEffectLayer::BattleEffectLayer(std::string initState, Json params)
    : QELSprite(""), _currentEffectName(std::move(initState)), _parts(std::make_unique<Parts>()) {
    // The round parameters are the movie's, not display properties: the base gets none.
    _roundParams = std::move(params);
    // May be null. The users of the bundle check for that, and the panels then stay without its
    // art.
    _parts->bundle = GpuBundleManager::o().getBundle(BUNDLE);
}

// Defined here because the unique_ptr can delete Parts only where the struct is complete.
BattleEffectLayer::~BattleEffectLayer() = default;

// These getters lend raw pointers that _parts owns. The stamina pieces and the banner stay null
// until the win or lose effect creates them, even on a built layer.
GpuSprite* BattleEffectLayer::infoPanel() const { return _parts->infoPanel.get(); }
BundleSprite* BattleEffectLayer::cardPanel(bool mine) const {
    return (mine ? _parts->myPanel : _parts->oppoPanel).get();
}
Image* BattleEffectLayer::bloodBar(bool left) const { return (left ? _parts->leftBar : _parts->rightBar).get(); }
GpuTextField* BattleEffectLayer::bloodText(bool left) const {
    return (left ? _parts->leftBloodText : _parts->rightBloodText).get();
}
GpuTextField* BattleEffectLayer::strengthText(bool left) const {
    return (left ? _parts->leftStrengthText : _parts->rightStrengthText).get();
}
Image* BattleEffectLayer::staminaIcon() const { return _parts->staminaIcon.get(); }
Image* BattleEffectLayer::staminaFigure() const { return _parts->staminaFigure.get(); }
Image* BattleEffectLayer::banner() const { return _parts->banner.get(); }

void BattleEffectLayer::onInitialize() { _build(); }

// The order matters: cards, counts and the guide flag are set before the panels that read them,
// and flattening comes last so that it takes in all that was added.
void BattleEffectLayer::_build() {
    auto& p = *_parts;
    // The parameters are checked before the battle type is asked for, so a movie played without a
    // battle counts as no guide level.
    _isInGuideLevel = BattleParams::params() && BattleParams::battleType() == CBattleConsts::Battle_Type::GuideLevel;

    p.infoPanel = std::make_shared<GpuSprite>();
    p.infoPanel->setName("infoPanel");
    // Added before the bars and counts, so whatever is later put inside it, the card panels
    // included, still lies beneath them.
    addChild(p.infoPanel);

    // Anything but an object, such as the default null, leads to the sample cards.
    if (_roundParams.is_object()) {
        const BattleMovieRound round(_roundParams);
        _myCard = round.mine().card;
        _oppoCard = round.oppo().card;
        _leftBloodValue = round.mine().soldierNum;
        _rightBloodValue = round.oppo().soldierNum;
    } else {
        Card mine, oppo;
        mine.initWithData(Json{{"cardid", SAMPLE_MY_CARD}});
        oppo.initWithData(Json{{"cardid", SAMPLE_OPPO_CARD}});
        // Both keys are set because shownFigure prefers the actual value; this way the sample
        // shows 86 against 36 whichever one is read.
        mine.set("strength", SAMPLE_MY_STRENGTH);
        mine.set("strength_actual", SAMPLE_MY_STRENGTH);
        oppo.set("strength", SAMPLE_OPPO_STRENGTH);
        oppo.set("strength_actual", SAMPLE_OPPO_STRENGTH);
        _myCard = mine.toJson();
        _oppoCard = oppo.toJson();
        _leftBloodValue = SAMPLE_LEFT_BLOOD;
        _rightBloodValue = SAMPLE_RIGHT_BLOOD;
    }
    // The same rule as for the panel text, so a doubling starts from the figure on screen.
    _leftStrenthNum = shownFigure(_myCard, "strength");
    _rightStrenthNum = shownFigure(_oppoCard, "strength");

    addAt(*p.infoPanel, movieImage("B_soldierBg"), LEFT_SOLDIER_BG_X, SOLDIER_BG_Y);
    addAt(*p.infoPanel, movieImage("B_soldierBg"), RIGHT_SOLDIER_BG_X, SOLDIER_BG_Y);

    p.leftBar = movieImage("B_bloodBarBlueBar");
    p.rightBar = movieImage("B_bloodBarRedBar");
    // Measured while the bar is still uncut.
    if (p.leftBar) p.leftBarWidth = p.leftBar->width();
    if (p.rightBar) p.rightBarWidth = p.rightBar->width();
    addAt(*this, p.leftBar, LEFT_BAR_X, BAR_Y);
    addAt(*this, p.rightBar, RIGHT_BAR_X, BAR_Y);
    addAt(*this, movieImage("B_bloodBarBlueHead"), LEFT_HEAD_X, HEAD_Y);
    addAt(*this, movieImage("B_bloodBarRedHead"), RIGHT_HEAD_X, HEAD_Y);

    // Makes one soldier count, such as "x4" for 4, white and bold with a thin black glow that sets
    // it off from the art behind. _bloodLose later replaces just the text and keeps this styling.
    auto count = [](const std::string& name, int value) {
        auto tf = std::make_shared<GpuTextField>(COUNT_W, COUNT_H, "", CApplicationConfig::o().FONT_NAME, COUNT_SIZE,
                                                 0xFFFFFF);
        tf->setName(name);
        tf->setHAlign("left");
        tf->field().setBold(true);
        CFontUtils::setGpuEmbeddedFonts(*tf, std::string("x").append(std::to_string(value)));
        tf->setFilters({platform::display::GlowFilter{
            .color = 0x000000, .alpha = 1, .blurX = 1, .blurY = 1, .strength = 4, .quality = 1}});
        return tf;
    };
    p.leftBloodText = count("leftBloodText", _leftBloodValue);
    p.rightBloodText = count("rightBloodText", _rightBloodValue);
    addAt(*this, p.leftBloodText, LEFT_COUNT_X, COUNT_Y);
    addAt(*this, p.rightBloodText, RIGHT_COUNT_X, COUNT_Y);

    // Without the bundle or its sprite the card panels and strength fields stay null. The bars,
    // heads and counts do not depend on them and are already in place.
    if (p.bundle) p.content = p.bundle->createSprite(PANEL_SYMBOL);
    if (!p.content) {
        CToolLog::o().error(std::string("BattleEffectLayer: no sprite ") + PANEL_SYMBOL + " in bundle " + BUNDLE +
                            "; the card panels stay empty");
    } else {
        p.infoPanel->addChild(p.content);
        p.myPanel = childOf<BundleSprite>(p.content, "myCardPanel");
        p.oppoPanel = childOf<BundleSprite>(p.content, "oppoCardPanel");
        _fillPanel(p.myPanel, _myCard, false);
        _fillPanel(p.oppoPanel, _oppoCard, true);
        // Kept so that the strength setters can write each step of a doubling straight into the
        // panel.
        p.leftStrengthText = childOf<GpuTextField>(p.myPanel, "strengthText");
        p.rightStrengthText = childOf<GpuTextField>(p.oppoPanel, "strengthText");
    }
    // From here on a change inside the panel needs a new flatten; _reflatten does that when a
    // picture arrives late.
    p.infoPanel->flatten();
}

// Fills one side's panel from its card. Each named child is optional: where the panel lacks one,
// that detail is skipped and the rest is still filled.
void BattleEffectLayer::_fillPanel(const std::shared_ptr<BundleSprite>& panel, const Json& card, bool mirrored) {
    auto& p = *_parts;
    if (!panel) return;

    // Puts a loader into the holder, which keeps it alive after this call. Since the picture may
    // arrive when the panel is already flattened, its completion flattens the panel anew.
    auto picture = [&](const std::string& holderName, const std::string& file) {
        auto holder = childOf<GpuSprite>(panel, holderName);
        if (!holder) return;
        auto loader = std::make_shared<QELImageLoader>();
        // Listening starts before the source is set, so a picture that completes at once is not
        // missed.
        p.pictures.listen(*loader, QELImageLoader::EVENT_IMAGE_COMPLETE, p.guard.wrap([this] { _reflatten(); }));
        holder->addChild(loader);
        loader->setImageSource(file);
    };
    picture("headPos", LooseValue::text(LooseValue::field(card, "headpic")));
    // The guide level shows one fixed picture for both cards; otherwise an elementalid of 3 gives
    // "elemental_sx3.png".
    picture("elementalPos", _isInGuideLevel
                                ? std::string("elemental_sx_guide.png")
                                : "elemental_sx" + LooseValue::text(LooseValue::field(card, "elementalid")) + ".png");

    if (auto name = childOf<GpuTextField>(panel, "nameText"))
        CFontUtils::setGpuEmbeddedFonts(*name, LooseValue::text(LooseValue::field(card, "cardname")));
    if (auto t = childOf<GpuTextField>(panel, "leadershipText"))
        CFontUtils::setGpuEmbeddedFonts(*t, std::to_string(shownFigure(card, "leadership")));
    if (auto t = childOf<GpuTextField>(panel, "powerText"))
        CFontUtils::setGpuEmbeddedFonts(*t, std::to_string(shownFigure(card, "power")));
    if (auto t = childOf<GpuTextField>(panel, "strengthText")) {
        t->setFontName(STRENGTH_FONT);
        t->setFontSize(STRENGTH_SIZE);
        t->setColor(0xFFFFFF);
        t->setText(std::to_string(shownFigure(card, "strength")));
    }

    if (auto holder = childOf<GpuSprite>(panel, "rarityPos")) {
        const int rarity = LooseValue::whole(LooseValue::field(card, "rarity"));
        // Only rarities 5 and 4 have a bar of their own; any other value, such as 3 or 0, gets
        // img_cardbar_1.
        const char* bar = rarity == 5 ? "img_cardbar_5" : rarity == 4 ? "img_cardbar_4" : "img_cardbar_1";
        if (auto image = p.bundle ? p.bundle->createImage(bar) : nullptr) {
            image->setName(bar);
            holder->addChild(image);
        }
        // Flips the bar in place. A negative scale alone would throw it to the left of its
        // holder's position; with the pivot at the full width, the left edge of a bar 50 wide
        // lands at 50 and the right edge at 0. The width is read after the image is added, so that
        // it counts.
        if (mirrored) {
            holder->setScaleX(-1);
            holder->setPivotX(holder->width());
        }
    }

    auto expBar = childOf<Image>(panel, "expBar");
    auto awakenBar = childOf<Image>(panel, "awakenBar");
    // A card is awakened by its awaken value, and the hero card also by having a skilleffecttype.
    // Exactly one of the two bars is then visible.
    const bool awakened = LooseValue::whole(LooseValue::field(card, "awaken")) != 0 ||
                          (LooseValue::whole(LooseValue::field(card, "cardid")) == HERO_CARD &&
                           !LooseValue::field(card, "skilleffecttype").is_null());
    if (expBar) expBar->setVisible(!awakened);
    if (awakenBar) awakenBar->setVisible(awakened);
    if (expBar && !awakened) {
        const int needexp = LooseValue::whole(LooseValue::field(card, "needexp"));
        // A needexp of -1 or 0 leaves the bar uncut, and the check for 0 also keeps the division
        // below from dividing by zero.
        if (needexp != -1 && needexp != 0) {
            // Held as a double so that the share keeps its fraction: 30 of 120 gives 0.25, where
            // whole numbers would give 0.
            const double exp = LooseValue::whole(LooseValue::field(card, "exp"));
            CToolGpuImage::cutImageWidth(*expBar, exp / needexp, expBar->width());
        }
    }

    // One star for each level up to the maximum, the reached ones full. Level 2 of 3 gives full
    // stars at x 0 and 29 and an empty one at 58. A level above the maximum adds no stars.
    if (auto holder = childOf<GpuSprite>(panel, "starPos")) {
        const int maxLevel = LooseValue::whole(LooseValue::field(card, "cardmaxlevel"));
        const int level = LooseValue::whole(LooseValue::field(card, "level"));
        double x = 0;
        for (int k = 1; k <= maxLevel; ++k) {
            const bool full = k <= level;
            auto star = p.bundle ? p.bundle->createImage(full ? "img_moviestar" : "img_movieemptystar") : nullptr;
            if (star) {
                star->setName(full ? "img_moviestar" : "img_movieemptystar");
                addAt(*holder, star, x, full ? 0 : STAR_EMPTY_Y);
            }
            // Moves on even when the star's image is missing, so the others keep their places.
            x += full ? STAR_FULL_STEP : STAR_EMPTY_STEP;
        }
    }
}

// Runs when a picture has loaded. A flattened panel does not show the new picture until it is
// flattened again.
void BattleEffectLayer::_reflatten() {
    if (_parts->disposed || !_parts->infoPanel) return;
    // While a figure counts the panel stays live; the doubling's end flattens it.
    if (!_parts->tweens.empty()) return;
    _parts->infoPanel->flatten();
}

// The name is stored before the update because updateView chooses by the stored name and takes
// only the parameters.
std::string BattleEffectLayer::showEffectUpdate(const std::string& effectName, const EffectParams& params) {
    _currentEffectName = effectName;
    return updateView(params);
}

// Plays the stored effect again with the given parameters. A name without a handler, "Init" among
// them, changes nothing and is still returned.
std::string BattleEffectLayer::updateView(const EffectParams& params) {
    if (_currentEffectName == Effect_BloodLose) _bloodLose(params.values);
    else if (_currentEffectName == Effect_BreakCastle) _breakCastle(params.tower);
    else if (_currentEffectName == Effect_WinOrLose) _winOrLose(params.values);
    return _currentEffectName;
}

// Stores the new counts, then cuts both bars and rewrites both texts. All of these lie outside the
// flattened panel, so nothing has to be flattened here.
void BattleEffectLayer::_bloodLose(const Json& values) {
    auto& p = *_parts;
    _leftBloodValue = LooseValue::whole(LooseValue::field(values, "leftBlood"));
    _rightBloodValue = LooseValue::whole(LooseValue::field(values, "rightBlood"));
    auto cut = [](const std::shared_ptr<Image>& bar, double width, int count, const Json& whole) {
        if (!bar) return;
        // A missing whole counts as 0 and takes the fallback below; dividing by a double keeps the
        // fraction, so 3 left of 4 gives 0.75.
        const double all = LooseValue::numberOr(whole, 0);
        // An empty whole counts as a full bar only while something is left.
        const double share = all > 0 ? count / all : (count > 0 ? 1 : 0);
        CToolGpuImage::cutImageWidth(*bar, share, width);
    };
    cut(p.leftBar, p.leftBarWidth, _leftBloodValue, LooseValue::field(values, "wholeLeftBlood"));
    cut(p.rightBar, p.rightBarWidth, _rightBloodValue, LooseValue::field(values, "wholeRightBlood"));
    if (p.leftBloodText) p.leftBloodText->setText(std::string("x").append(std::to_string(_leftBloodValue)));
    if (p.rightBloodText) p.rightBloodText->setText(std::string("x").append(std::to_string(_rightBloodValue)));
}

void BattleEffectLayer::_breakCastle(const std::shared_ptr<BattleTower>& tower) {
    if (tower) tower->changeTowerState(1);
}

// Starts the closing chain: the damage icon and figure slide down together for 0.5 s, then the
// banner grows, holds and shrinks, and the movie is left. Missing art is skipped but its time
// still passes, so the chain reaches its end.
void BattleEffectLayer::_winOrLose(const Json& values) {
    auto& p = *_parts;
    if (p.staminaIcon) return;  // the end plays once
    // The clamp keeps the number within two digits, which with the terminator just fill the three
    // bytes below. A Stamina of 7 gives "B_minus_07", and 0 is raised to 1 and gives "B_minus_01".
    const int n = std::clamp(LooseValue::whole(LooseValue::field(values, "Stamina")), 1, 12);
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02d", n);
    const bool leftWon = LooseValue::flag(LooseValue::field(values, "LeftOrRightWin"));
    // Kept in a member because the banner step runs later and reads it to choose its art.
    _WinOrLose = leftWon ? 1 : 0;

    p.staminaIcon = movieImage("B_Stamina");
    const std::string figureName = std::string("B_minus_") + digits;
    std::shared_ptr<platform::display::Texture> figure;
    if (auto atlas = battlemovie::atlas("B_minusAtlas", "the movie's overlay")) figure = atlas->getTexture(figureName);
    if (!figure) battlemovie::artError("no " + figureName + " in B_minusAtlas");
    else p.staminaFigure = std::make_shared<Image>(figure);

    const double iconX = leftWon ? STAMINA_WIN_X : STAMINA_LOSE_X;
    // With no icon the width counts as 0, and the figure then stands just the gap of 5 to the
    // right of the icon's place.
    const double iconW = p.staminaIcon ? p.staminaIcon->width() : 0;
    // Moves an image down by 60 while it fades in, then fades it out over another 0.5 s. The done
    // callback hangs on the downward move, so it runs at 0.5 s, just as the fade out begins.
    auto slide = [&](const std::shared_ptr<Image>& image, double x, std::function<void()> done) {
        if (!image) {
            // Keeps the chain going without the image, after the same time the slide would have
            // taken.
            if (done) BattleMovieClock::delayedCall(STAMINA_SLIDE, done);
            return;
        }
        image->setAlpha(0);
        addAt(*this, image, x, STAMINA_Y);
        BattleMovieClock::tween(image, STAMINA_SLIDE,
                                {.props = {{"y", STAMINA_END_Y}}, .ease = platform::Ease::quadOut, .onComplete = done});
        BattleMovieClock::tween(image, STAMINA_SLIDE, {.props = {{"alpha", 1}}, .ease = platform::Ease::quadOut});
        BattleMovieClock::tween(image, STAMINA_SLIDE,
                                {.props = {{"alpha", 0}}, .ease = platform::Ease::quadOut, .delay = STAMINA_SLIDE});
    };
    if (p.staminaIcon) p.staminaIcon->setName("B_Stamina");
    if (p.staminaFigure) p.staminaFigure->setName(figureName);
    // Only the icon's slide carries the next step; the figure's slide below passes none, so the
    // banner is made once.
    slide(p.staminaIcon, iconX, p.guard.wrap([this] {
        auto& parts = *_parts;
        parts.banner = movieImage(_WinOrLose == 1 ? "B_gameResultWin" : "B_gameResultLose");
        if (!parts.banner) {
            // Without its art the banner's time still passes before the movie ends.
            BattleMovieClock::delayedCall(BANNER_GROW + BANNER_SETTLE + BANNER_HOLD + BANNER_SHRINK, exitMovie);
            return;
        }
        auto& b = *parts.banner;
        b.setName(_WinOrLose == 1 ? "B_gameResultWin" : "B_gameResultLose");
        // The pivot in the middle makes the banner grow and shrink about its centre, and makes
        // BANNER_X and BANNER_Y the place of that centre. The size is read before the small
        // starting scale is set, as scaling would change it.
        b.setPivotX(b.width() / 2);
        b.setPivotY(b.height() / 2);
        b.setScaleX(BANNER_START_SCALE);
        b.setScaleY(BANNER_START_SCALE);
        addAt(*this, parts.banner, BANNER_X, BANNER_Y);
        // The tweens get a weak pointer, so a waiting one does not keep the banner alive.
        std::weak_ptr<Image> banner = parts.banner;
        auto scaleTo = [banner](double scale, double seconds, double delay, std::function<void()> done) {
            BattleMovieClock::tween(banner, seconds,
                                    {.props = {{"scaleX", scale}, {"scaleY", scale}},
                                     .ease = platform::Ease::quadOut,
                                     .delay = delay,
                                     .onComplete = std::move(done)});
        };
        // Three tweens on the same scale, spaced by their delays so that they do not overlap: a
        // slight overshoot from 0 to 0.3 s, settling to full size until 0.45 s, and after the hold
        // the shrink from 1.55 to 1.85 s, which ends in leaving the movie.
        scaleTo(1.075, BANNER_GROW, 0, nullptr);
        scaleTo(1, BANNER_SETTLE, BANNER_GROW, nullptr);
        scaleTo(0, BANNER_SHRINK, BANNER_GROW + BANNER_SETTLE + BANNER_HOLD, exitMovie);
    }));
    if (p.staminaFigure) slide(p.staminaFigure, iconX + iconW + STAMINA_GAP, nullptr);
}

// The tween passes fractions and the cast drops them, so 129.7 shows as 129.
void BattleEffectLayer::_setLeftStrengthShare(double v) { setLeftStrenthNum(static_cast<int>(v)); }
void BattleEffectLayer::_setRightStrengthShare(double v) { setRightStrenthNum(static_cast<int>(v)); }

// The value is kept even when the panel has no strength field, so counting works without the art.
// The same holds for the right side.
void BattleEffectLayer::setLeftStrenthNum(int value) {
    _leftStrenthNum = value;
    if (_parts->leftStrengthText) _parts->leftStrengthText->setText(std::to_string(value));
}

void BattleEffectLayer::setRightStrenthNum(int value) {
    _rightStrenthNum = value;
    if (_parts->rightStrengthText) _parts->rightStrengthText->setText(std::to_string(value));
}

// Tweens the side's own figure property to twice its present value, 86 to 172 for the sample card,
// with each step written into the panel by the setter.
void BattleEffectLayer::showStrengthAnimation(bool isLeft, const Json&, std::function<void()> callback) {
    auto& p = *_parts;
    // A flattened panel would go on showing the old figure, so it is made live before the first
    // step.
    if (p.infoPanel) p.infoPanel->unflatten();
    // Read from the current figure and not from the card, so a second doubling of the same side
    // builds on the first.
    const int from = isLeft ? _leftStrenthNum : _rightStrenthNum;
    std::weak_ptr<BattleEffectLayer> self = std::static_pointer_cast<BattleEffectLayer>(shared_from_this());
    // The completion callback must find its own tween in the list, but the tween exists only after
    // the call that takes the callback. This shared cell is filled right afterwards. It holds the
    // tween weakly, since a strong pointer would let the tween keep itself alive through its own
    // callback.
    auto tween = std::make_shared<std::weak_ptr<platform::Tween>>();
    auto made =
        BattleMovieClock::tween(self, DOUBLING_SECONDS,
                                {.props = {{isLeft ? "leftStrenthNum" : "rightStrenthNum", from * 2.0}},
                                 .ease = platform::Ease::linear,
                                 .onComplete = p.guard.wrap([this, tween, callback = std::move(callback)] {
                                     auto& parts = *_parts;
                                     // The finished tween leaves the list first, because
                                     // _reflatten does nothing while the list has an entry.
                                     std::erase_if(parts.tweens, [&](const auto& t) { return t == tween->lock(); });
                                     if (parts.infoPanel) parts.infoPanel->flatten();
                                     // Called last, when the list and the panel are already
                                     // settled, so the caller can start the next effect from here.
                                     if (callback) callback();
                                 })});
    *tween = made;
    // Only real tweens go into the list, which is why dispose can kill each entry without a check.
    if (made) p.tweens.push_back(made);
}

// The layer's own teardown runs once; a repeated call goes straight to the base.
void BattleEffectLayer::dispose() {
    auto& p = *_parts;
    if (!p.disposed) {
        p.disposed = true;
        // The guard is reset ahead of the listeners and tweens whose callbacks it wraps.
        p.guard.reset();
        p.pictures.clear();
        for (auto& t : p.tweens) t->kill();
        p.tweens.clear();
    }
    QELSprite::dispose();
}

}  // namespace zentrove
