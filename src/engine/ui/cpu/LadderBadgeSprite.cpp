/*
 * Shows a rank badge as one frame of a clip whose class may arrive late. The code is stored at
 * once and turned into a frame when the clip is built or refreshed, so a refreshBadge() before
 * that is not lost.
 */
#include "engine/ui/cpu/LadderBadgeSprite.h"

#include "engine/loader/CClass.h"

namespace zentrove {

using platform::display::MovieClip;

const std::map<std::string, int>& LadderBadgeSprite::BadgeConsts::table() {
    static const std::map<std::string, int> t = {
        {"HeiTie3", HeiTie3},     {"HeiTie2", HeiTie2},     {"HeiTie1", HeiTie1},     {"QingTong3", QingTong3},
        {"QingTong2", QingTong2}, {"QingTong1", QingTong1}, {"BaiYin3", BaiYin3},     {"BaiYin2", BaiYin2},
        {"BaiYin1", BaiYin1},     {"Huangjin3", Huangjin3}, {"Huangjin2", Huangjin2}, {"Huangjin1", Huangjin1},
        {"ZuanShi3", ZuanShi3},   {"ZuanShi2", ZuanShi2},   {"ZuanShi1", ZuanShi1},
    };
    return t;
}

LadderBadgeSprite::LadderBadgeSprite(int ladderBadge) : QCpuLayer("LadderBadgeSprite"), _ladderBadge(ladderBadge) {}

// Three frames per tier: code 32 is tier 3, grade 2 and gives (3 - 1) * 3 + 2 = 8, and 53 gives
// the last, 15. Codes such as 14 or 60 fall back to 1, the same frame as 11.
int LadderBadgeSprite::getBadgeFrame(int ladderBadge) {
    const int tier = ladderBadge / 10;
    const int grade = ladderBadge % 10;
    if (ladderBadge <= 0 || tier < 1 || tier > 5 || grade < 1 || grade > 3) return 1;
    return (tier - 1) * 3 + grade;
}

void LadderBadgeSprite::onInitialize() {
    // The bundle may still be on its way: the badge is built when it comes, unless the view went first.
    auto later = _guard.wrap([this](const CClass::ClassRef& cls) {
        // The _content test keeps a late callback from adding a second clip.
        if (cls && !_content) build(cls->createAs<MovieClip>());
    });
    auto cls =
        CClass::getClassDirect(BADGE_CLASS, BADGE_BUNDLE, nullptr, [later](CClass::ClassRef c) mutable { later(c); });
    if (cls) build(cls->createAs<MovieClip>());
}

void LadderBadgeSprite::build(const std::shared_ptr<MovieClip>& clip) {
    if (!clip) return;
    _content = clip;
    addChild(_content);
    _content->gotoAndStop(getBadgeFrame(_ladderBadge));
}

void LadderBadgeSprite::refreshBadge(int ladderBadge) {
    _ladderBadge = ladderBadge;
    if (_content) _content->gotoAndStop(getBadgeFrame(_ladderBadge));
}

// Resetting the guard turns a class callback still to come into a no-op.
void LadderBadgeSprite::onDispose() { _guard.reset(); }

}  // namespace zentrove
