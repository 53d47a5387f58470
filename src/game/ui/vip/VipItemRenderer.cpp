/*
 * Extends the shared row drawing with a picture and a daily claim. The constructor attaches the
 * click listeners once, and they read data() at the moment of the click, so a renderer reused for
 * another row acts on the row it shows now. Each refresh draws name and values first, then the
 * picture, then the claim state, all from the same record.
 */
#include "game/ui/vip/VipItemRenderer.h"

#include "engine/engine/CEngine.h"
#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/battle/object/Card.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;
using display::MouseEvent;

namespace {

constexpr const char* MODULE_CARD_SHOW = "CModuleCardShow";
// A row without a picture starts its name at the row's left edge.
constexpr double NAME_LEFT = 12;

}  // namespace

// ART is this class's own constant, which hides the base's, so the base constructor loads
// "game.vip.item". If that fails, nothing below is made and _head stays null.
VipItemRenderer::VipItemRenderer(Claim onClaim) : VipBriefItemRenderer(ART), _onClaim(std::move(onClaim)) {
    setName("VipItemRenderer");
    if (!_clip) return;
    // The art's position is stored because drawPicture() moves the name on rows without a picture.
    if (auto name = part("mName")) _nameX = name->x();
    _nameLeft = NAME_LEFT;
    if (auto button = part("button")) {
        _onButton = platform::listener([this] {
            if (_onClaim && data().is_object()) _onClaim(data());
        });
        button->addEventListener(MouseEvent::CLICK, _onButton);
    }
    _head = std::make_shared<QCpuImageLoader>("cardHead");
    _head->setScaleX(HEAD_SCALE);
    _head->setScaleY(HEAD_SCALE);
    if (auto holder = part("imgPos")) {
        _head->setX(holder->x() + 1);
        _head->setY(holder->y() + 1);
    }
    _head->setVisible(false);
    _onHead = platform::listener([this] {
        const int id = LooseValue::whole(LooseValue::field(data(), "cardId"));
        Card card;
        if (!card.initWithCardid(id)) {
            CToolLog::o().warn("[VipItemRenderer] card " + std::to_string(id) + " has no card-table row");
            return;
        }
        CEngine::enterModule(MODULE_CARD_SHOW, {{"card", card.toJson()}});
    });
    _head->addEventListener(MouseEvent::CLICK, _onHead);
    addChild(_head);
}

void VipItemRenderer::refreshData() {
    if (!_clip) return;
    setVisible(!data().is_null());
    if (data().is_null()) return;
    drawNameAndValues();
    drawPicture();
    drawClaim();
}

// An icon frame wins over a card. With imgFrame 3 and cardId 7 the holder shows frame 3 and the
// head is hidden; with cardId 7 alone the holder rests on frame 1 and the head is shown. With
// neither, the holder is hidden and the name moves to x = 12.
void VipItemRenderer::drawPicture() {
    const Json& row = data();
    auto holder = part("imgPos");
    auto name = part("mName");
    const Json& imgFrame = LooseValue::field(row, "imgFrame");
    const int cardId = LooseValue::whole(LooseValue::field(row, "cardId"));
    const bool picture = !imgFrame.is_null() || cardId > 0;
    if (holder) {
        holder->setVisible(picture);
        if (auto* tl = dynamic_cast<display::TimelineClip*>(holder.get()))
            tl->gotoAndStop(imgFrame.is_null() ? 1 : LooseValue::whole(imgFrame, 1));
    }
    if (name) name->setX(picture ? _nameX : _nameLeft);
    if (!_head) return;
    _head->setVisible(imgFrame.is_null() && cardId > 0);
    if (!_head->visible()) return;
    Card card;
    if (!card.initWithCardid(cardId)) {
        CToolLog::o().warn("[VipItemRenderer] card " + std::to_string(cardId) + " has no card-table row; no head");
        _head->setVisible(false);
        return;
    }
    const std::string pic = card.text("headpic");
    // The loader's source carries the "media/" prefix while the card gives the bare name;
    // comparing the two avoids loading the same picture again on each refresh.
    if (!pic.empty() && _head->source() != "media/" + pic) _head->setImageSource(pic);
}

// gotItem has three cases: false shows the button, true shows the mark, and anything but a boolean
// shows neither, which is how a row without a claim looks.
void VipItemRenderer::drawClaim() {
    const Json& got = LooseValue::field(data(), "gotItem");
    auto button = part("button");
    auto mark = part("got");
    const bool has = got.is_boolean();
    const bool taken = has && got.get<bool>();
    if (button) button->setVisible(has && !taken);
    if (mark) mark->setVisible(has && taken);
}

// Detaches what the constructor attached and drops the claim callback, so the row no longer
// reaches the panel.
void VipItemRenderer::destroy() {
    if (auto button = part("button"); button && _onButton) button->removeEventListener(MouseEvent::CLICK, _onButton);
    if (_head && _onHead) _head->removeEventListener(MouseEvent::CLICK, _onHead);
    _onClaim = nullptr;
}

}  // namespace zentrove
