#pragma once
#include <map>
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

// A player's ladder rank badge from its numeric code: the tier in the tens
// (1 to 5), the grade in the units (1 to 3, 1 being the lowest of a tier).
class LadderBadgeSprite : public QCpuLayer {
public:
    struct BadgeConsts {
        static constexpr int HeiTie3 = 11;
        static constexpr int HeiTie2 = 12;
        static constexpr int HeiTie1 = 13;
        static constexpr int QingTong3 = 21;
        static constexpr int QingTong2 = 22;
        static constexpr int QingTong1 = 23;
        static constexpr int BaiYin3 = 31;
        static constexpr int BaiYin2 = 32;
        static constexpr int BaiYin1 = 33;
        static constexpr int Huangjin3 = 41;
        static constexpr int Huangjin2 = 42;
        static constexpr int Huangjin1 = 43;
        static constexpr int ZuanShi3 = 51;
        static constexpr int ZuanShi2 = 52;
        static constexpr int ZuanShi1 = 53;
        // Badge name to code, all fifteen.
        static const std::map<std::string, int>& table();
    };
    static constexpr const char* BADGE_CLASS = "common.ladderBadge";
    static constexpr const char* BADGE_BUNDLE = "battle_normal.bundle";

    explicit LadderBadgeSprite(int ladderBadge);
    std::string className() const override { return "LadderBadgeSprite"; }

    void refreshBadge(int ladderBadge);
    int ladderBadge() const { return _ladderBadge; }
    // The badge clip, once built.
    const std::shared_ptr<platform::display::MovieClip>& content() const { return _content; }

    // Frames count from 1; any code outside the table gives 1.
    static int getBadgeFrame(int ladderBadge);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void build(const std::shared_ptr<platform::display::MovieClip>& clip);

    std::shared_ptr<platform::display::MovieClip> _content;
    int _ladderBadge = 0;
    platform::Guard _guard;
};

}  // namespace zentrove
