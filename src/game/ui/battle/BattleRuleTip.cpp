/*
 * Keeps a single tip layer in a function-local static, makes it on first use and hands it out set
 * to the frame asked for. The frame number is stored even while there is no clip; onInitialize()
 * asks for the clip's class and puts the new clip on the stored frame. Taking the tip off its
 * parent leaves it alive for the next use, since the static pointer is let go only by reset().
 */
#include "game/ui/battle/BattleRuleTip.h"

#include "engine/loader/CClass.h"
#include "engine/loader/CLoaderInfo.h"
#include "engine/utils/CToolLog.h"

namespace zentrove {

namespace {
std::shared_ptr<BattleRuleTip>& instance() {
    static std::shared_ptr<BattleRuleTip> tip;
    return tip;
}
}  // namespace

std::shared_ptr<BattleRuleTip> BattleRuleTip::shared() {
    auto& tip = instance();
    if (!tip) tip = std::make_shared<BattleRuleTip>();
    return tip;
}

BattleRuleTip& BattleRuleTip::o() { return *shared(); }

std::shared_ptr<BattleRuleTip> BattleRuleTip::getRuleTipWithFrame(int frame) {
    auto tip = shared();
    tip->changeToFrame(frame);
    return tip;
}

void BattleRuleTip::removeFromParent() {
    auto& tip = instance();
    // The base name is spelled out because this static method hides the inherited one.
    if (tip && tip->parent()) tip->QCpuNode::removeFromParent(false);
}

void BattleRuleTip::reset() {
    auto& tip = instance();
    if (!tip) return;
    if (tip->parent()) tip->QCpuNode::removeFromParent(false);
    // Others may still hold the tip, so dropping the static pointer need not destroy it; the guard
    // is therefore reset explicitly.
    tip->_guard.reset();
    tip.reset();
}

BattleRuleTip::BattleRuleTip() : QCpuLayer(NAME) {}

platform::display::DisplayObject* BattleRuleTip::hitTestMouse(platform::display::Point, bool& hit) {
    hit = false;
    return nullptr;
}

BattleRuleTip::~BattleRuleTip() = default;

void BattleRuleTip::changeToFrame(int frame) {
    _frame = frame;
    if (_clip) _clip->gotoAndStop(frame);
}

void BattleRuleTip::onInitialize() {
    // A loaded file without the class never calls back: that is known before asking.
    const bool fileLoaded = CLoaderInfo::hasLoaderInfo(CClass::bundlePath(BUNDLE_FILE));
    // Shared, not a plain local, because the callback may run after this method has returned.
    auto answered = std::make_shared<bool>(false);
    auto made = _guard.wrap([this, answered](const CClass::ClassRef& cls) {
        *answered = true;
        if (_clip) return;
        if (!cls) {
            CToolLog::o().warn(std::string("[BattleRuleTip] no class ").append(CLASS_NAME));
            return;
        }
        _clip = cls->createAs<platform::display::MovieClip>();
        if (!_clip) return;
        _clip->gotoAndStop(_frame);
        addChild(_clip);
    });
    CClass::getClassAsync(CLASS_NAME, BUNDLE_FILE, nullptr, [made](const CClass::ClassRef& cls) mutable { made(cls); });
    // With the file loaded and no answer given during the call, an empty class is passed in so
    // that the warning still appears.
    if (!*answered && fileLoaded) made(nullptr);
}

}  // namespace zentrove
