/*
 * Builds one recycled list row from a bundle sprite and redraws it when its data changes. The
 * constructor fetches the sprite, remembers the uncut width of the bar and lays two invisible
 * buttons over the picture; refreshData then fills the named parts from the row's Json. The
 * picture stays flattened between changes, so a change to its parts has to stand between an
 * unflatten and a new flatten. A tap either flips the local mark and reports it through the
 * callback or opens another module, and dispose cuts the listeners before the base class is torn
 * down.
 */
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/List.h"

namespace zentrove {

using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;

namespace {

// A field that gives no whole number counts as 0, so the callers need no test for missing fields.
int64_t num(const Json& row, const char* key) { return LooseValue::whole64(LooseValue::field(row, key)).value_or(0); }

// The quad gives the button its w by h extent while its zero alpha keeps it from showing. Only x
// is set, so both areas start at the top of the row.
std::shared_ptr<platform::ui::Button> makeTouchArea(const char* name, double x, double w, double h) {
    auto fill = std::make_shared<platform::gpu::Quad>(w, h, 0);
    fill->setAlpha(0);
    auto b = std::make_shared<platform::ui::Button>();
    b->setName(name);
    b->setDefaultIcon(fill);
    b->setX(x);
    return b;
}

}  // namespace

CardItemRendererGpu::CardItemRendererGpu(Select onSelect) : _onSelect(std::move(onSelect)) {
    setItemWidth(ROW_WIDTH);
    setItemHeight(ROW_HEIGHT);
    if (auto bundle = GpuBundleManager::o().getBundle(BUNDLE)) _content = bundle->createSprite(SPRITE);
    if (!_content) {
        CToolLog::o().warn(std::string("[CardItemRendererGpu] no ") + SPRITE + " in " + BUNDLE + "; the row is blank");
        // An empty sprite stands in, so _content is not null from here on and the later calls on
        // it need no test.
        _content = std::make_shared<platform::gpu::BundleSprite>(SPRITE);
    }
    addChild(_content);
    if (auto avatar = std::dynamic_pointer_cast<GpuSprite>(part("avatar"))) {
        _head = std::make_shared<QELImageLoader>();
        avatar->addChild(_head);
        // The row is one cached picture: a head that arrives later is drawn into it again.
        _taps.listen(*_head, QELImageLoader::EVENT_IMAGE_COMPLETE, [fn = _guard.wrap([this] {
            // The flattened picture was taken before the head arrived, so it has to be dropped and
            // taken anew for the head to show.
            if (_content->isFlattened()) _content->unflatten();
            _content->flatten();
        })]() mutable { fn(); });
    }
    // Measured once, before refreshData cuts the bar for the first time; later cuts are worked out
    // from this full width, not from an already shortened one.
    if (auto bar = std::dynamic_pointer_cast<platform::gpu::Image>(part("starbar"))) _barWidth = bar->width();
    // The head area covers x 0 to 140 and the select area 140 to 690, which together fill
    // ROW_WIDTH without overlapping. Both are added after _content, so they lie above it and
    // outside the flattened picture.
    _headArea = makeTouchArea("headArea", 0, HEAD_WIDTH, ROW_HEIGHT);
    _selectArea = makeTouchArea("selectArea", HEAD_WIDTH, SELECT_WIDTH, ROW_HEIGHT);
    addChild(_headArea);
    addChild(_selectArea);
    _taps.listen(*_selectArea, platform::ui::Button::TRIGGERED,
                 [fn = _guard.wrap([this] { onSelectTap(); })]() mutable { fn(); });
    _taps.listen(*_headArea, platform::ui::Button::TRIGGERED,
                 [fn = _guard.wrap([this] { onHeadTap(); })]() mutable { fn(); });
}

CardItemRendererGpu::~CardItemRendererGpu() = default;

std::shared_ptr<platform::display::DisplayObject> CardItemRendererGpu::part(const std::string& name) const {
    return platform::display::findDescendant(_content, name);
}

// Swaps the single icon inside a holder part and records its name in shown, which is the caller's
// memory for that holder. It relies on refreshData having unflattened the picture.
void CardItemRendererGpu::setIcon(const char* holder, const std::string& name, std::string& shown) {
    // Rows are recycled: the icon is rebuilt only when it changes.
    if (name == shown) return;
    auto box = std::dynamic_pointer_cast<GpuSprite>(part(holder));
    auto bundle = GpuBundleManager::o().getBundle(BUNDLE);
    // Returning before shown is updated lets the next refresh try again once the holder and the
    // bundle can be found.
    if (!box || !bundle) return;
    for (auto& old : box->children()) old->dispose();
    box->removeChildren();
    if (auto icon = bundle->hasSymbol(name) ? bundle->create(name) : nullptr) box->addChild(icon);
    else CToolLog::o().warn("[CardItemRendererGpu] no icon " + name);
    // Recorded even when the bundle lacks the symbol, so the warning is not repeated on each
    // refresh with the same name.
    shown = name;
}

// Shows one lit or grey star for each place from 2 up to the cap; star 1 is not touched here. With
// level 3 and cap 5, stars 2 and 3 are lit, 4 and 5 are grey, grey star 4 moves to the x of
// lightstar4 and grey star 5 stands 30 further right.
void CardItemRendererGpu::drawStars(int level, int cap) {
    const auto lit2 = part("lightstar2");
    for (int n = 2; n <= MAX_LEVEL_STARS; ++n) {
        auto grey = part("greystar" + std::to_string(n));
        auto lit = part("lightstar" + std::to_string(n));
        if (!grey || !lit) continue;
        grey->setVisible(n <= cap && n > level);
        lit->setVisible(n <= level && n <= cap);
    }
    // Grey stars start where the next lit star would stand and keep the fixed spacing.
    if (level + 1 <= cap && level + 1 >= 2) {
        auto first = part("lightstar" + std::to_string(level + 1));
        const double x0 = first ? first->x() : 0;
        for (int n = level + 1; n <= cap && n <= MAX_LEVEL_STARS; ++n)
            if (auto grey = part("greystar" + std::to_string(n))) grey->setX(x0 + GREY_STAR_DIST * (n - level - 1));
    }
}

// Data that is no object leaves the row as it was. Otherwise each part is set again, hidden ones
// included, because a recycled row still carries the state of the card it showed before.
void CardItemRendererGpu::refreshData() {
    const Json& d = data();
    if (!d.is_object()) return;
    if (_content->isFlattened()) _content->unflatten();
    if (_head) _head->setImageSource(LooseValue::text(LooseValue::field(d, "headpic")));
    auto text = [&](const char* name, const std::string& value) {
        if (auto tf = std::dynamic_pointer_cast<GpuTextField>(part(name))) CFontUtils::setGpuEmbeddedFonts(*tf, value);
    };
    auto& lang = CToolLanguage::o();
    text("groupName", lang.getLanguageStringOrEmpty("GROUP_NAME_" + std::to_string(num(d, "groupid"))));
    text("cardName", lang.getLanguageStringOrEmpty("CARD_NAME_" + std::to_string(num(d, "cardtype"))));
    text("leadership", std::to_string(num(d, "leadership")));
    text("power", std::to_string(num(d, "power")));
    text("leadershipCaption", "统率");
    text("powerCaption", "战力");
    setIcon("element", "img_elemental_sx" + std::to_string(num(d, "elementalid")), _elementIcon);
    setIcon("rarityPos", "img_rarity_small_" + std::to_string(num(d, "rarity")), _rarityIcon);

    const int level = static_cast<int>(num(d, "level"));
    const int cap = static_cast<int>(num(d, "cardmaxlevel"));
    if (auto bar = std::dynamic_pointer_cast<platform::gpu::Image>(part("starbar"))) {
        // The bar goes back to full width first, undoing the previous card's cut. Below the cap it
        // is then cut to exp / needexp, so 30 of 120 leaves a quarter; at the cap, or with a
        // needexp of 0 or less, it stays full.
        CToolGpuImage::cutImageWidth(*bar, 1, _barWidth);
        const double need = static_cast<double>(num(d, "needexp"));
        if (level < cap && need > 0)
            CToolGpuImage::cutImageWidth(*bar, static_cast<double>(num(d, "exp")) / need, _barWidth);
    }
    drawStars(level, cap);

    const bool awakened = num(d, "awaken") != 0;
    auto show = [&](const char* name, bool on) {
        if (auto p = part(name)) p->setVisible(on);
    };
    show("awakenIcon", awakened);
    show("bg", !awakened);
    show("starbar", !awakened);
    show("starbarTrack", !awakened);
    show("starbarmax", awakened);
    if (auto label = std::dynamic_pointer_cast<platform::gpu::BundleClip>(part("valueLabel")))
        label->gotoAndStop(awakened ? "awaken" : "normal");
    show("vipLogo", LooseValue::flag(LooseValue::field(d, "vipcard")));
    // The data decides the mark on a refresh and overrides what an earlier tap left in _marked.
    _marked = LooseValue::flag(LooseValue::field(d, "isSelected"));
    show("selectedBg", _marked);
    const int64_t rarity = num(d, "rarity");
    // Exactly one of the three parts shows: rarity 5 takes nameS, 4 takes nameA and any other
    // value nameBCD.
    show("nameS", rarity == 5);
    show("nameA", rarity == 4);
    show("nameBCD", rarity != 5 && rarity != 4);
    _content->flatten();
}

// Flips the mark and its background at once, then reports the new state. Touches that ended a
// scroll are ignored.
void CardItemRendererGpu::onSelectTap() {
    // A disabled list takes no taps (the guide holds it).
    if (hasScrolled || !data().is_object() || (owner() && !owner()->isEnabled())) return;
    _marked = !_marked;
    if (_content->isFlattened()) _content->unflatten();
    if (auto p = part("selectedBg")) p->setVisible(_marked);
    // The mark goes into a copy, so the row's own data keeps the old isSelected. The receiver has
    // to store the change, or the next refreshData brings the old mark back.
    Json row = data();
    row["isSelected"] = _marked;
    CSoundManager::getInstance().playClickSound();
    _content->flatten();
    // The callback may be empty, and calling an empty std::function throws. It comes last, when
    // the mark and the picture already agree.
    if (_onSelect) _onSelect(_marked, row);
}

// Follows the same conditions as onSelectTap but leaves the mark alone.
void CardItemRendererGpu::onHeadTap() {
    if (hasScrolled || !data().is_object() || (owner() && !owner()->isEnabled())) return;
    CSoundManager::getInstance().playClickSound();
    CEngine::enterModule("CModuleCardShow", {{"card", data()}, {"showUpgrade", false}});
}

// Makes a new sprite on each call. Its place is the select area's offset inside the row plus the
// list's place on the screen, so x is 140 + 272 = 412 and y is 0 + 88 = 88; the row's own position
// in the list is not added.
std::shared_ptr<platform::display::DisplayObject> CardItemRendererGpu::GetClickLayer() const {
    auto area = std::make_shared<platform::display::Sprite>();
    area->setName("rowClickLayer");
    area->graphics().beginFill(0, 0);
    area->graphics().drawRect(0, 0, SELECT_WIDTH, ROW_HEIGHT);
    area->graphics().endFill();
    area->setX(_selectArea->x() + LIST_X);
    area->setY(_selectArea->y() + LIST_Y);
    return area;
}

void CardItemRendererGpu::dispose() {
    // The listeners capture this and touch _content, so they go before the base class disposes of
    // the row.
    _taps.clear();
    _guard.reset();
    QELListItem::dispose();
}

}  // namespace zentrove
