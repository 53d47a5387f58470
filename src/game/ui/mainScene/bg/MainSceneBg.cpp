/*
 * Stacks the background's layers and passes scroll and gesture calls on to the planet and
 * mountains. Those two exist from construction on, so the forwarding calls have an object to reach
 * before onInitialize adds the layers to the display. A missing bundle or picture leaves out only
 * the layers drawn from it.
 */
#include "game/ui/mainScene/bg/MainSceneBg.h"

#include "engine/loader/GpuBundleManager.h"
#include "engine/utils/CToolDate.h"
#include "engine/utils/CToolLog.h"
#include "game/module/mainScene/CModuleMainSceneGpu.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/display/gpu/bundle/GpuBundle.h"

namespace zentrove {

MainSceneBg::MainSceneBg() : QELSprite("MainSceneBg") {
    _bgEarth = std::make_shared<BgEarth>();
    _bgMount = std::make_shared<BgMount>();
}

void MainSceneBg::onInitialize() {
    const std::string bundleName = BgItem::dayNightAsset();
    auto bundle = GpuBundleManager::o().getBundle(bundleName);
    if (bundle) {
        _sky = bundle->createImage("img_ms_bg");
        if (_sky) addChild(_sky);
        _clouds = bundle->createSprite("spr_ms_yun1210");
        if (_clouds) {
            // Copies the planet's position once; later moves of the planet are not followed.
            _clouds->setX(_bgEarth->x());
            _clouds->setY(_bgEarth->y());
            _clouds->setTouchable(false);
            addChild(_clouds);
        }
    } else {
        CToolLog::o().warn("hub background: GPU bundle " + bundleName + " is not loaded");
    }
    // Comes after the sky and clouds because addStar places the stars by their indices.
    if (CToolDate::isCurrentTimeAtNight()) addStar();
    addChild(_bgMount);
    addChild(_bgEarth);
}

double MainSceneBg::turnTo(double x) {
    _bgMount->turnTo(x);
    return _bgEarth->turnTo(x);
}

// Worked out from the planet's speed alone; over the same distance the mountains turn by their
// own, smaller angle.
double MainSceneBg::getDx(double dr) const { return _bgEarth->getDx(dr); }

void MainSceneBg::showStoryGestrue() { _bgEarth->showGestrueInStory(); }
void MainSceneBg::hideStoryGestrue() { _bgEarth->hideGestrueInStory(); }
void MainSceneBg::showBattleGestrue() { _bgEarth->showGestrueInBattle(); }
void MainSceneBg::hideBattleGestrue() { _bgEarth->hideGestrueInBattle(); }
void MainSceneBg::setButtonVisible() { _bgEarth->setButtonVisible(); }

void MainSceneBg::addStar() {
    // Once made, the group is kept and later calls only put it back. A failed attempt leaves it
    // empty, so the next call tries again.
    if (!_stars) {
        auto common = GpuBundleManager::o().getBundle(CModuleMainSceneGpu::commonAsset());
        if (!common) {
            CToolLog::o().warn("hub background: GPU bundle " + CModuleMainSceneGpu::commonAsset() +
                               " is not loaded; no stars");
            return;
        }
        _stars = common->createSprite("spr_ms_stargroup");
        if (!_stars) return;
        _stars->setX(STAR_X);
        _stars->setY(STAR_Y);
    }
    if (_stars->parent() == this) return;
    // Above the clouds, below the mountains.
    int at = _clouds && _clouds->parent() == this ? getChildIndex(_clouds.get()) + 1
             : _sky && _sky->parent() == this     ? getChildIndex(_sky.get()) + 1
                                                  : 0;
    // With the sky at 0 and the clouds at 1 the stars go in at 2, and whatever stood there moves
    // up one.
    addChildAt(_stars, at);
}

}  // namespace zentrove
