/*
 * Paints one player's row and opens that player's profile on a tap. The constructor builds the
 * art, the head and the tap listener once; refreshData then paints whatever row _data holds and
 * can run again on the same item with another row. The tap reads uid from _data at that moment, so
 * it follows the current row. Without the art nothing is painted and no tap is taken.
 */
#include "game/ui/hall/HallLadderRankItem.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/HeadImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/hall/HallLadderRankView.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;

namespace {

void gotoFrame(const display::DisplayObjectPtr& clip, int frame) {
    // The cast gives null for a null clip too, so callers can pass the result of part() unchecked.
    if (auto* tl = dynamic_cast<display::TimelineClip*>(clip.get())) tl->gotoAndStop(frame);
}

void setText(const display::DisplayObjectPtr& node, const std::string& text) {
    if (auto* tf = dynamic_cast<display::TextField*>(node.get())) CFontUtils::setEmbeddedFonts(*tf, text);
}

}  // namespace

HallLadderRankItem::HallLadderRankItem() {
    setName("HallLadderRankItem");
    // The hall's bundle is loaded before the list makes rows.
    auto cls = CClass::getClassDirect(ART, HallLadderRankView::BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip) {
        CToolLog::o().warn(std::string("[HallLadderRankItem] no ") + ART + "; the row is empty");
        return;
    }
    _clip->setY(0);
    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);
    _head = std::make_shared<HeadImageLoader>(HEAD_SIZE, HEAD_SIZE);
    _head->setName("head");
    if (auto* pos = dynamic_cast<display::DisplayObjectContainer*>(part("headPos").get())) pos->addChild(_head);
    else CToolLog::o().warn("[HallLadderRankItem] the art has no headPos; the row shows no head");
    _tap = platform::listener([this] { onTap(); });
    addEventListener(display::MouseEvent::CLICK, _tap);
}

display::DisplayObjectPtr HallLadderRankItem::part(const std::string& name) const {
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

Json HallLadderRankItem::withDefaults(const Json& row) {
    Json out = row.is_object() ? row : Json::object();
    const std::pair<const char*, const char*> defaults[] = {
        {"rank", ""}, {"score", "0"}, {"level", "1"}, {"nickname", ""}, {"headpic", ""}};
    for (const auto& [key, value] : defaults) {
        // Only a missing or null key is filled: {"rank": 2, "score": null} keeps rank 2 and gets
        // score "0". A key outside the table, such as uid or viplevel, stays absent.
        if (!out.contains(key) || out[key].is_null()) out[key] = value;
    }
    return out;
}

void HallLadderRankItem::refreshData() {
    if (!_clip) return;
    setVisible(!_data.is_null());
    if (_data.is_null()) return;
    _data = withDefaults(_data);
    const Json& rankValue = _data["rank"];
    const int rank = LooseValue::whole(rankValue, 0);
    auto medal = part("rankMC");
    auto rankText = part("rankText");
    // Each branch sets both the medal and the text, or the last row's look would remain. Rank 2
    // shows medal frame 2 on background frame 2; rank 15 hides the medal, shows the text and takes
    // background frame 4.
    if (rank >= 1 && rank <= 3) {
        if (medal) {
            medal->setVisible(true);
            gotoFrame(medal, rank);
        }
        if (rankText) rankText->setVisible(false);
        gotoFrame(part("bgMC"), rank);
    } else {
        if (medal) medal->setVisible(false);
        if (rankText) rankText->setVisible(true);
        setText(rankText, CToolLanguage::o().getLanguageString("LADDER_REWARD_RANK",
                                                               Json{{"rank", LooseValue::text(rankValue)}}));
        gotoFrame(part("bgMC"), 4);
    }
    setText(part("scoreText"), LooseValue::text(_data["score"]));
    setText(part("nameText"), LooseValue::text(_data["nickname"]));
    if (_head) {
        const Json* vip = LooseValue::find(_data, "viplevel");
        std::optional<int> level;
        // An absent or null viplevel leaves the level empty, which stays distinct from the
        // fallback -1; setVip is called in both cases.
        if (vip && !vip->is_null()) level = LooseValue::whole(*vip, -1);
        _head->setVip(level);
        _head->setImageSource(LooseValue::text(_data["headpic"]));
    }
}

void HallLadderRankItem::onTap() {
    const Json* uid = LooseValue::find(_data, "uid");
    // Without a uid there is no profile to open, so the tap does nothing.
    if (!uid || uid->is_null() || LooseValue::text(*uid).empty()) return;
    CEngine::enterModule("CModuleUserInfo", Json{{"uid", *uid}});
}

void HallLadderRankItem::destroy() {
    if (_tap) removeEventListener(display::MouseEvent::CLICK, _tap);
    _tap = nullptr;
    if (_head) _head->dispose();
}

}  // namespace zentrove
