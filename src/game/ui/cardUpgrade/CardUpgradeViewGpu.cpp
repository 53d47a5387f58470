/*
 * Builds the screen's GPU side in one constructor and then only reacts to calls: rows go into the
 * list, a card and its numbers go into the panel, and a row tap travels back through the callback
 * given to setOnSelect. Panel parts are looked up by name on each use, so art lacking a part costs
 * a warning or a skipped step rather than a crash. The full widths of both exp bars are measured
 * once at construction, and later cuts and shares are computed from them. dispose ends the taps
 * and callbacks and returns the counted bundle use.
 */
#include "game/ui/cardUpgrade/CardUpgradeViewGpu.h"

#include <algorithm>

#include "engine/engine/CEngine.h"
#include "engine/loader/GpuBundleManager.h"
#include "engine/sound/CSoundManager.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELList.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/card/CardViewGpu.h"
#include "game/ui/cardUpgrade/CardItemRendererGpu.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/AssetManager.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"
#include "platform/ui/Button.h"
#include "platform/ui/ListCollection.h"

namespace zentrove {

using platform::gpu::GpuSprite;
using platform::gpu::GpuTextField;
using platform::gpu::Image;

namespace {

void warn(const std::string& what) { CToolLog::o().warn("[CardUpgradeViewGpu] " + what); }

constexpr double TAP_WIDTH = 240, TAP_HEIGHT = 360;

}  // namespace

// Children are added from back to front: background, list, panel, and last the tap area, which
// must lie above the card face to receive its taps.
CardUpgradeViewGpu::CardUpgradeViewGpu() : QELSprite(NAME) {
    if (auto store = CEngine::assetManager())
        if (auto bg = store->getTexture("common_bg")) {
            auto image = std::make_shared<Image>(bg);
            image->setName("commonBg");
            addChild(image);
        }

    _list = std::make_shared<QELList>();
    _list->setName("cardList");
    _list->setX(LIST_X);
    _list->setY(LIST_Y);
    _list->setWidth(LIST_WIDTH);
    _list->setHeight(LIST_HEIGHT);
    _list->layout().gap = LIST_GAP;
    // _onSelect is read when a tap comes, not when the row is made, so the callback may be set or
    // replaced after the list exists.
    _list->setItemRendererFactory([this] {
        return std::make_shared<CardItemRendererGpu>(_guard.wrap([this](bool selected, const Json& row) {
            if (_onSelect) _onSelect(selected, row);
        }));
    });
    _list->setDataProvider(std::make_shared<platform::ui::ListCollection>(Json::array()));
    addChild(_list);

    if (auto bundle = GpuBundleManager::o().getBundle(BUNDLE)) _part2 = bundle->createSprite(PART2);
    if (!_part2) {
        warn(std::string("no ") + PART2 + " in " + BUNDLE + "; the preview is blank");
        _part2 = std::make_shared<platform::gpu::BundleSprite>(PART2);
    }
    addChild(_part2);
    for (const char* name : {"exp", "leader", "power", "newLeader", "newPower"})
        if (auto tf = std::dynamic_pointer_cast<GpuTextField>(part(name))) CFontUtils::setGpuEmbeddedFonts(*tf);
    // Must run before the first RefreshExpBar, which narrows these images. A missing bar leaves
    // its width at 0, and barShare then answers 0.
    if (auto bar = std::dynamic_pointer_cast<Image>(part("bar"))) _barWidth = bar->width();
    if (auto bar = std::dynamic_pointer_cast<Image>(part("bar2"))) _bar2Width = bar->width();

    _cardView = std::make_shared<CardViewGpu>();
    _cardView->setScaleX(FACE_SCALE);
    _cardView->setScaleY(FACE_SCALE);
    _cardView->setVisible(false);
    // Without "cardPos" the face hangs directly on the panel. Both branches are cast to GpuSprite
    // because the conditional operator needs one common pointer type.
    auto pos = std::dynamic_pointer_cast<GpuSprite>(part("cardPos"));
    (pos ? static_cast<GpuSprite*>(pos.get()) : static_cast<GpuSprite*>(_part2.get()))->addChild(_cardView);

    // The quad is fully transparent: it draws nothing and only gives the button its 240 by 360
    // area.
    auto fill = std::make_shared<platform::gpu::Quad>(TAP_WIDTH, TAP_HEIGHT, 0);
    fill->setAlpha(0);
    _cardTap = std::make_shared<platform::ui::Button>();
    _cardTap->setName("cardTapArea");
    _cardTap->setDefaultIcon(fill);
    _cardTap->setX(pos ? pos->x() - 12 : 0);
    _cardTap->setY(pos ? pos->y() - 6 : 0);
    addChild(_cardTap);
    _taps.listen(*_cardTap, platform::ui::Button::TRIGGERED,
                 [fn = _guard.wrap([this] { onCardTap(); })]() mutable { fn(); });
}

CardUpgradeViewGpu::~CardUpgradeViewGpu() = default;

std::shared_ptr<platform::display::DisplayObject> CardUpgradeViewGpu::part(const std::string& name) const {
    return _part2 ? platform::display::findDescendant(_part2, name) : nullptr;
}

std::string CardUpgradeViewGpu::text(const std::string& name) const {
    auto tf = std::dynamic_pointer_cast<GpuTextField>(part(name));
    return tf ? tf->text() : std::string();
}

// "bar2" is measured against its own full width, any other name against that of "bar". A "bar" cut
// to 150 of 300 gives 0.5; a missing image or a zero full width gives 0.
double CardUpgradeViewGpu::barShare(const std::string& name) const {
    auto bar = std::dynamic_pointer_cast<Image>(part(name));
    const double full = name == "bar2" ? _bar2Width : _barWidth;
    return bar && full > 0 ? bar->width() / full : 0;
}

void CardUpgradeViewGpu::setText(const std::string& name, const std::string& value) {
    if (auto tf = std::dynamic_pointer_cast<GpuTextField>(part(name))) tf->setText(value);
    else warn("the panel lacks the text " + name);
}

// With both flags set the list gets a new collection. Otherwise the present collection is kept and
// only its data is swapped, with the rows refreshed if refreshAll is set; withResort alone changes
// nothing. Rows that are not an array count as an empty list.
void CardUpgradeViewGpu::RefreshListViewWithData(const Json& rows, bool refreshAll, bool withResort) {
    const Json items = rows.is_array() ? rows : Json::array();
    if (refreshAll && withResort) {
        _list->setDataProvider(std::make_shared<platform::ui::ListCollection>(items));
        _list->refreshAll();
    } else if (auto dp = _list->dataProvider()) {
        dp->setData(items);
        if (refreshAll) _list->refreshAll();
    }
}

void CardUpgradeViewGpu::ScrollToDisplayIndex(int index) { _list->scrollToDisplayIndex(index, SCROLL_SECONDS); }

void CardUpgradeViewGpu::ScrollToNextItem() {
    // Pending layout is settled first, so the limit read next matches the current rows. At
    // position 400 with a limit of 450, the step of 133 would reach 533 and is cut to 450.
    _list->validate();
    const double to = std::min(_list->verticalScrollPosition() + ROW_STEP, _list->maxVerticalScrollPosition());
    _list->scrollToPosition(_list->horizontalScrollPosition(), std::max(0.0, to), SCROLL_SECONDS);
}

void CardUpgradeViewGpu::SetListScrollable(bool flag) {
    // Disabled, the list neither scrolls nor passes taps to its rows.
    _list->setIsEnabled(flag);
    _list->setTouchable(flag);
}

// Gives null when there is no renderer of this type at the index, so callers must check. The
// pointer does not own the row.
CardItemRendererGpu* CardUpgradeViewGpu::GetItemRendererAtIndex(int index) const {
    _list->validate();
    return dynamic_cast<CardItemRendererGpu*>(_list->getItemRendererAtIndex(index));
}

// Storing the card also arms onCardTap, which ignores taps until a first card has been shown.
void CardUpgradeViewGpu::RefreshCardViewWithCardInfo(const Card& card) {
    _card = card;
    _cardView->setVisible(true);
    _cardView->refreshWithData(card);
}

// A true update sets "bar" and hides "bar2". A preview sets "bar2" and leaves "bar" at its last
// true width, hiding it as soon as overUpgrade is not 0. Progress outside the range is clamped, so
// 1.4 draws a full bar.
void CardUpgradeViewGpu::RefreshExpBar(double progress, bool trueUpdate, unsigned overUpgrade) {
    const double p = std::clamp(progress, 0.0, 1.0);
    auto bar = std::dynamic_pointer_cast<Image>(part("bar"));
    auto bar2 = std::dynamic_pointer_cast<Image>(part("bar2"));
    if (trueUpdate) {
        if (bar) {
            // The recorded full width is passed in because the image may already be cut. With a
            // full width of 300, a share of 0.5 followed by 0.8 gives 150 and then 240, not a part
            // of 150.
            CToolGpuImage::cutImageWidth(*bar, p, _barWidth);
            bar->setVisible(true);
        }
        if (bar2) bar2->setVisible(false);
        return;
    }
    if (bar2) {
        CToolGpuImage::cutImageWidth(*bar2, p, _bar2Width);
        bar2->setVisible(true);
    }
    if (bar) bar->setVisible(overUpgrade == 0);
}

void CardUpgradeViewGpu::RefreshExpBarText(unsigned exp, unsigned expMax) {
    setText("exp", "经验值：" + std::to_string(exp) + " / " + std::to_string(expMax));
}

// The tween flag is accepted but not used here or in RefreshOldPower: the text changes at once.
void CardUpgradeViewGpu::RefreshOldLeadership(const std::string& text, bool) { setText("leader", text); }
void CardUpgradeViewGpu::RefreshOldPower(const std::string& text, bool) { setText("power", text); }
void CardUpgradeViewGpu::RefreshNewLeadership(const std::string& text) { setText("newLeader", text); }
void CardUpgradeViewGpu::RefreshNewPower(const std::string& text) { setText("newPower", text); }

// Hides the card face along with the panel when it hangs there, but not the tap area, which is a
// child of this view.
void CardUpgradeViewGpu::SetPart2Visible(bool flag) {
    if (_part2) _part2->setVisible(flag);
}

void CardUpgradeViewGpu::onCardTap() {
    if (!_card) return;
    CSoundManager::getInstance().playClickSound();
    CEngine::enterModule("CModuleCardShow", {{"card", _card->toJson()}, {"showUpgrade", false}});
}

// The flag makes the release of the bundle happen once even if dispose is called again, since a
// second release would take back a use this view does not hold. The destructor releases nothing
// itself, so the owner has to call dispose.
void CardUpgradeViewGpu::dispose() {
    if (!_disposed) {
        _disposed = true;
        _taps.clear();
        _guard.reset();
        // Dropping the callback also frees whatever it captured.
        _onSelect = nullptr;
        // The module counted one use of the bundle before building this half.
        GpuBundleManager::o().disposeGpuBundle(BUNDLE);
    }
    QELSprite::dispose();
}

}  // namespace zentrove
