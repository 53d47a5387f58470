/*
 * Builds a layer from the loaded day/night bundle and converts between scroll distance and angle.
 * turnTo and getDx use the same factor, but only turnTo flips the sign. Until initialize finds its
 * art there is nothing to turn, and the rotation reads 0.
 */
#include "game/ui/mainScene/bg/BgItem.h"

#include <numbers>

#include "engine/loader/GpuBundleManager.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLog.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;

namespace {

constexpr double DEGREES = 180 / std::numbers::pi;

}  // namespace

std::string BgItem::dayNightAsset() {
    const std::string& current = CModuleMainSceneGpu::crtGpuAsset();
    if (!current.empty()) return current;
    return CToolDate::isCurrentTimeAtNight() ? CModuleMainSceneGpu::NIGHT_ASSET : CModuleMainSceneGpu::DAY_ASSET;
}

BgItem::BgItem(std::string artName, double upperDegrees, double lowerDegrees, double speed)
    : _artName(std::move(artName)),
      _upperLimit(upperDegrees / DEGREES),
      _lowerLimit(lowerDegrees / DEGREES),
      _speed(speed) {}

double BgItem::turnTo(double x) {
    double r = -x * rSpeed * _speed;
    setRotationRadians(r);
    return r;
}

double BgItem::getDx(double dr) const { return dr / _speed / rSpeed; }

double BgItem::rotationRadians() const { return _ui ? _ui->rotation() / DEGREES : 0; }

// The display object counts in degrees, this class in radians.
void BgItem::setRotationRadians(double r) {
    if (_ui) _ui->setRotation(r * DEGREES);
}

void BgItem::initialize() {
    const std::string bundleName = dayNightAsset();
    auto bundle = GpuBundleManager::o().getBundle(bundleName);
    // Leaving here or below skips onBuilt, so a subclass's set-up there does not run.
    if (!bundle) {
        CToolLog::o().warn("hub background: GPU bundle " + bundleName + " is not loaded; no " + _artName);
        return;
    }
    auto art = bundle->createSprite(_artName);
    if (!art) return;
    _art = art;
    addChild(_art);
    _ui = static_cast<DisplayObjectContainer&>(*art).DisplayObjectContainer::getChildByName("ui");
    if (!_ui) {
        CToolLog::o().warn("hub background: " + _artName + " has no part ui");
        // The whole sprite turns instead, so onBuilt still finds a part to work on.
        _ui = _art;
    }
    // Turns about its drawing's pivot point without moving.
    _ui->setPivotX(PIVOT_X);
    _ui->setPivotY(PIVOT_Y);
    // On an unscaled, unrotated part the new pivot alone would shift the drawing by (-744, -862);
    // this adds the same amount back.
    _ui->setX(_ui->x() + PIVOT_X);
    _ui->setY(_ui->y() + PIVOT_Y);
    onBuilt();
}

}  // namespace zentrove
