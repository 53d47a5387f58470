/*
 * Wraps a sprite in a button and slides the whole item between its hidden home and its place in
 * the row. init has to come before fly and back, since both measure from the home it stores.
 */
#include "game/ui/mainScene/menu/BtnItem.h"

#include "game/ui/mainScene/BgButton.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::display::DisplayObjectPtr;

BtnItem::BtnItem(DisplayObjectPtr skin, std::function<void()> onTap) : _skin(std::move(skin)) {
    // An empty sprite stands in, so the button always has something to wrap.
    if (!_skin) _skin = std::make_shared<platform::gpu::GpuSprite>();
    _button = BgButton::create(_skin, std::move(onTap), PRESS_SCALE);
    addChild(_button);
}

BtnItem::~BtnItem() { platform::TweenLib::killTweensOf(this); }

DisplayObjectPtr BtnItem::part(const std::string& name) const {
    // Not every item has every part.
    return BgButton::partOf(_skin, name);
}

// Base (1000, 600) with a 120 by 90 picture gives home (880, 510); without a picture, home is the
// base point itself.
void BtnItem::init(double baseX, double baseY) {
    auto main = part("main");
    _homeX = baseX - (main ? main->width() : 0);
    _homeY = baseY - (main ? main->height() : 0);
    setX(_homeX);
    setY(_homeY);
    setAlpha(0);
}

// Serves the row's spacing; init uses the full picture width even when a marker exists.
double BtnItem::getWidth() const {
    auto main = part("main");
    if (!main) return 0;
    if (auto size = BgButton::partOf(main, "sizemc")) return size->width();
    return main->width();
}

double BtnItem::getHeight() const {
    auto main = part("main");
    return main ? main->height() : 0;
}

void BtnItem::moveTo(double x, double y, double alpha) {
    platform::TweenLib::killTweensOf(this);
    // The tween gets a weak handle. shared_from_this needs the item to be held by a shared_ptr
    // already, so no move can start in the constructor.
    std::weak_ptr<platform::PropertyObject> self =
        std::static_pointer_cast<platform::PropertyObject>(std::static_pointer_cast<BtnItem>(shared_from_this()));
    platform::TweenLib::to(self, FLY_SECONDS,
                           {.props = {{"x", x}, {"y", y}, {"alpha", alpha}}, .ease = platform::Ease::quadOut});
}

void BtnItem::fly(double dx, double dy) { moveTo(_homeX + dx, _homeY + dy, 1); }

void BtnItem::back() { moveTo(_homeX, _homeY, 0); }

void BtnItem::showAninLight() {
    if (auto light = part("light")) light->setVisible(true);
}

void BtnItem::hideAninLight() {
    if (auto light = part("light")) light->setVisible(false);
}

void BtnItem::dispose() {
    // Stops a running move first, so no tween goes on changing a disposed item.
    platform::TweenLib::killTweensOf(this);
    GpuSprite::dispose();
}

}  // namespace zentrove
