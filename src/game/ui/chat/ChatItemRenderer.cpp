/*
 * Draws one chat row by refilling a single set of display parts for whatever record the list
 * assigns. The first refreshData() builds those parts from the art class, and later calls only
 * rewrite text, visibility and positions. Because rows are recycled, each pass has to set or undo
 * what the previous record left behind. Taps read the record at the moment of the click, so the
 * listeners are attached once and stay right across refills.
 */
#include "game/ui/chat/ChatItemRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/data/vip/VipDataManager.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

using platform::display::DisplayObject;
using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::TextField;

namespace {

constexpr const char* kUserInfo = "CModuleUserInfo";
constexpr double kUnderlineGap = 2;

// Gives a borrowed pointer: the parent keeps the child alive, not the caller. A null parent or one
// that holds no children gives null, so lookups can be chained without checks, as _drawVip() does
// with a missing frame.
DisplayObject* childOf(DisplayObject* parent, const std::string& name) {
    if (!parent || !parent->isContainer()) return nullptr;
    return static_cast<DisplayObjectContainer&>(*parent).getChildByName(name).get();
}

}  // namespace

ChatItemRenderer::ChatItemRenderer(platform::classic::ClassicClassPtr cls) : _cls(std::move(cls)) {
    setName("ChatItemRenderer");
}

ChatItemRenderer::~ChatItemRenderer() { destroy(); }

DisplayObject* ChatItemRenderer::part(const std::string& name) const { return childOf(_mc.get(), name); }

// Lifts the text by 14 for each full 37 of height, so that wrapped text grows upwards as well as
// down. A height of 30 gives 20, 37 gives 20 - 14 = 6, and 74 gives 20 - 28 = -8.
double ChatItemRenderer::textY(double textHeight) { return TEXT_Y - std::floor(textHeight / LINE_HEIGHT) * LINE_LIFT; }

void ChatItemRenderer::_build() {
    // Set before the art is tried, so a row without art warns once and is not built again on each
    // refresh.
    _built = true;
    _mc = _cls ? _cls->create() : nullptr;
    if (!_mc) {
        CToolLog::o().warn("ChatItemRenderer: no art class for the chat row");
        return;
    }
    _head = std::make_shared<QCpuImageLoader>("headImage");
    _head->setScaleX(HEAD_SCALE);
    _head->setScaleY(HEAD_SCALE);
    // The head goes in before the clip, which puts the avatar frame on top of the picture.
    addChild(_head);
    addChild(_mc);
    for (const char* name : {"nickname", "messageTxt", "messageMeTxt"})
        if (auto* tf = dynamic_cast<TextField*>(part(name))) CFontUtils::setEmbeddedFonts(*tf);
    // The nickname is drawn underlined, as a link to the sender's profile.
    auto* c = dynamic_cast<DisplayObjectContainer*>(_mc.get());
    if (part("nickname") && c) {
        _underline = std::make_shared<platform::display::Shape>();
        _underline->setName("nicknameUnderline");
        // The line lies above the nickname in the clip; without mouse input it leaves the click to
        // the text under it.
        _underline->setMouseEnabled(false);
        c->addChild(_underline);
    }
    // One listener serves all the targets, and each pair is kept because removal needs the same
    // target and listener again.
    auto tap = platform::listener([this] { _onTap(); });
    for (DisplayObject* target : {part("avatar"), part("nickname"), static_cast<DisplayObject*>(_head.get())}) {
        if (!target) continue;
        target->addEventListener(MouseEvent::CLICK, tap);
        _taps.emplace_back(target, tap);
    }
}

void ChatItemRenderer::refreshData() {
    if (!_built) _build();
    if (!_mc) return;
    const bool mine = LooseValue::field(_data, "from") == "me";
    const std::string nickname = LooseValue::text(LooseValue::field(_data, "nickname"));
    const std::string msgTxt = LooseValue::text(LooseValue::field(_data, "msgTxt"));
    _head->setImageSource(LooseValue::text(LooseValue::field(_data, "headpic")));

    DisplayObject* avatar = part("avatar");
    DisplayObject* avatarMe = part("avatarMe");
    auto* nick = dynamic_cast<TextField*>(part("nickname"));
    auto* other = dynamic_cast<TextField*>(part("messageTxt"));
    auto* me = dynamic_cast<TextField*>(part("messageMeTxt"));
    DisplayObject* frame = mine ? avatarMe : avatar;
    if (avatar) avatar->setVisible(!mine);
    if (avatarMe) avatarMe->setVisible(mine);
    _drawVip(frame);
    // The head follows whichever frame is in use, so it changes sides with the sender.
    if (frame) {
        _head->setX(frame->x());
        _head->setY(frame->y());
    }
    if (mine) {
        if (other) other->setVisible(false);
        if (nick) nick->setVisible(false);
        if (_underline) _underline->setVisible(false);
        if (me) {
            me->setVisible(true);
            me->setAutoSize("right");
            // The text must be in before the height is read: alignment and y both depend on how it
            // wrapped. A height of 37 stays right-aligned, while 74 is over 40 and reads from the
            // left.
            CFontUtils::setEmbeddedFonts(*me, msgTxt);
            me->setAlign(me->textHeight() > ONE_LINE_HEIGHT ? "left" : "right");
            me->setY(textY(me->textHeight()));
        }
        return;
    }
    if (me) me->setVisible(false);
    if (other) {
        other->setVisible(true);
        other->setAutoSize("left");
        // The message field repeats the nickname in front of the text, and the separate nickname
        // field takes the same y below so that the two copies stay level.
        CFontUtils::setEmbeddedFonts(*other, nickname + "：" + msgTxt);
        other->setY(textY(other->textHeight()));
    }
    if (nick) {
        nick->setVisible(true);
        nick->setAutoSize("left");
        CFontUtils::setEmbeddedFonts(*nick, nickname);
        nick->setY(other ? other->y() : textY(nick->textHeight()));
        if (_underline) {
            _underline->setVisible(true);
            auto& g = _underline->graphics();
            // Without this the line drawn for the row's previous nickname would remain.
            g.clear();
            g.beginFill(nick->color());
            // The height is capped at one line, so the underline stays under the first line. With
            // a text height of 37 it lies 35 below the gutter.
            const double lineY =
                nick->y() + TextField::GUTTER + std::min(nick->textHeight(), LINE_HEIGHT) - kUnderlineGap;
            g.drawRect(nick->x() + TextField::GUTTER, lineY, std::max(nick->textWidth(), 1.0), 1.5);
            g.endFill();
        }
    }
}

void ChatItemRenderer::_drawVip(DisplayObject* frame) {
    DisplayObject* badge = childOf(frame, "vipMC");
    DisplayObject* gold = childOf(frame, "vipframe");
    // A record without the field hides badge and gold frame, whereas a level of 0 still shows the
    // badge.
    const Json* vip = LooseValue::find(_data, "viplevel");
    if (!vip) {
        if (badge) badge->setVisible(false);
        if (gold) gold->setVisible(false);
        return;
    }
    const int level = std::max(LooseValue::whole(*vip, 0), 0);
    if (badge) {
        badge->setVisible(true);
        if (auto* tl = dynamic_cast<platform::display::TimelineClip*>(badge)) {
            if (level + 1 > tl->totalFrames())
                CToolLog::o().warn("ChatItemRenderer: no badge for VIP " + std::to_string(level));
            // Frames count from 1, so level 0 is frame 1 and level 3 is frame 4. A level past the
            // last frame stays on the last one.
            tl->gotoAndStop(std::clamp(level + 1, 1, std::max(tl->totalFrames(), 1)));
        }
    }
    if (gold) gold->setVisible(VipDataManager::hasUserGodenFrame(level));
}

void ChatItemRenderer::_onTap() {
    // The player's own lines open no profile, nor does a record without a uid.
    if (LooseValue::field(_data, "from") != "other") return;
    const Json* uid = LooseValue::find(_data, "uid");
    if (!uid || uid->is_null()) return;
    CEngine::enterModule(kUserInfo, Json{{"uid", *uid}});
}

// Runs from the destructor as well, so the list of taps is emptied to keep a second call from
// removing listeners again.
void ChatItemRenderer::destroy() {
    for (auto& [target, l] : _taps) target->removeEventListener(MouseEvent::CLICK, l);
    _taps.clear();
    if (_head) _head->dispose();
}

}  // namespace zentrove
