/*
 * Turns one row of reward data into frames, icons and text on a clip. The constructor builds the
 * clip once; refreshData then redraws it from _data, using bandText to make the band's text and
 * bandFrame to turn that into a frame number. Without the art _clip stays null, and refreshData
 * returns before it touches anything.
 */
#include "game/ui/hall/HallLadderRewardItem.h"

#include <array>

#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/hall/HallLadderRankView.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;

namespace {

void gotoFrame(const display::DisplayObjectPtr& clip, int frame) {
    if (auto* tl = dynamic_cast<display::TimelineClip*>(clip.get())) tl->gotoAndStop(frame);
}

void show(const display::DisplayObjectPtr& node, bool on) {
    if (node) node->setVisible(on);
}

}  // namespace

HallLadderRewardItem::HallLadderRewardItem() {
    setName("HallLadderRewardItem");
    auto cls = CClass::getClassDirect(ART, HallLadderRankView::BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip) {
        CToolLog::o().warn(std::string("[HallLadderRewardItem] no ") + ART + "; the row is empty");
        return;
    }
    _clip->setY(CLIP_Y);
    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);
}

display::DisplayObjectPtr HallLadderRewardItem::part(const std::string& name) const {
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

std::string HallLadderRewardItem::bandText(const Json& row) {
    const std::string start = LooseValue::text(LooseValue::field(row, "rankstart"));
    const std::string end = LooseValue::text(LooseValue::field(row, "rankend"));
    return start == end ? start : start + "-" + end;
}

// The place in the array fixes the frame: rankstart 11 and rankend 50 give "11-50" at index 2, so
// frame 3. The texts must match what bandText builds, character for character.
int HallLadderRewardItem::bandFrame(const std::string& band) {
    static const std::array<const char*, 7> bands = {"1", "2-10", "11-50", "51-100", "101-200", "201-500", "501-1000"};
    for (size_t i = 0; i < bands.size(); ++i) {
        if (band == bands[i]) return static_cast<int>(i) + 1;
    }
    return 0;
}

void HallLadderRewardItem::refreshData() {
    if (!_clip) return;
    setVisible(!_data.is_null());
    if (_data.is_null()) return;
    auto bg = part("bgMC");
    // Set before the band is known, so an item that last drew band "1" leaves frame 1 when it is
    // given another row.
    gotoFrame(bg, 2);
    const int frame = bandFrame(bandText(_data));
    if (frame > 0) gotoFrame(part("rankMC"), frame);
    if (frame == 1) gotoFrame(bg, 1);
    auto coin = part("coinIcon");
    auto diamond = part("diamondIcon");
    // Both icons go dark first, because a row without an amount returns early below.
    show(coin, false);
    show(diamond, false);
    auto* reward = dynamic_cast<display::TextField*>(part("rewardText").get());
    const Json* amount = LooseValue::find(_data, "coin");
    const bool isCoin = amount && !amount->is_null();
    // Coin wins over diamond, and a null coin counts as absent: coin null with diamond 5 shows
    // "x5" and the diamond icon.
    if (!isCoin) amount = LooseValue::find(_data, "diamond");
    if (!amount || amount->is_null()) return;
    if (reward) CFontUtils::setEmbeddedFonts(*reward, std::string("x").append(LooseValue::text(*amount)));
    show(isCoin ? coin : diamond, true);
    gotoFrame(part("iconMC"), isCoin ? 2 : 1);
}

}  // namespace zentrove
