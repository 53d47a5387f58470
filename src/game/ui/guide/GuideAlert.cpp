/*
 * Shows a guide text in a bubble sized to fit it and waits for one tap. The constructor measures
 * the art once, showInfo sizes and positions the bubble from those measures and keeps the
 * callback, and onTap hides the bubble before running it.
 */
#include "game/ui/guide/GuideAlert.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;
using platform::display::TextField;

GuideAlert::GuideAlert(bool fullScreenCatcher) : QCpuLayer("GuideAlert") {
    if (fullScreenCatcher) {
        // Transparent, but it takes every tap on the stage.
        const auto& cfg = CApplicationConfig::o();
        graphics().beginFill(0x000000, 0);
        graphics().drawRect(0, 0, cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
        graphics().endFill();
    }
    auto cls = CClass::getClassDirect(CLIP_CLASS, BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (auto* box = dynamic_cast<DisplayObjectContainer*>(_clip.get())) {
        addChild(_clip);
        _contentTxt = std::dynamic_pointer_cast<TextField>(box->getChildByName("contentTxt"));
        _bgMC = box->getChildByName("bgMC");
    } else {
        CToolLog::o().error(std::string("GuideAlert: no class ") + CLIP_CLASS + " in " + BUNDLE);
    }
    if (_contentTxt) {
        // Measured before auto-size is switched on, since from then on the height follows the
        // text.
        _txtArtHeight = _contentTxt->height();
        _contentTxt->setWordWrap(true);
        _contentTxt->setAutoSize("left");
    } else if (_clip) {
        CToolLog::o().error(std::string("GuideAlert: ") + CLIP_CLASS + " has no text field contentTxt");
    }
    if (_bgMC) _bgArtHeight = _bgMC->height();
    // Kept in a member because onDispose needs the same listener to remove it.
    _tap = platform::listener([this] { onTap(); });
    addEventListener(MouseEvent::CLICK, _tap);
}

void GuideAlert::showInfo(const std::string& text, Callback cb, double x, double y) {
    setVisible(true);
    if (_contentTxt) {
        // Must come before the height is read below. With art heights of 200 for the background
        // and 60 for the text, a text 90 high gives a background of 230, and one 40 high gives
        // 180.
        CFontUtils::setEmbeddedFonts(*_contentTxt, text);
        // From the art's size each time, so a short text after a long one shrinks it back.
        if (_bgMC) _bgMC->setHeight(_bgArtHeight + (_contentTxt->height() - _txtArtHeight));
    }
    if (_clip) {
        const auto& cfg = CApplicationConfig::o();
        const double bgWidth = _bgMC ? _bgMC->width() : _clip->width();
        const double bgHeight = _bgMC ? _bgMC->height() : _clip->height();
        // The background's size is used after its resize, so a grown bubble is still centred: 300
        // wide on a stage of 960 gives x 330.
        _clip->setX(x != 0 ? x : (cfg.STAGE_WIDTH - bgWidth) / 2);
        _clip->setY(y != 0 ? y : (cfg.STAGE_HEIGHT - bgHeight) / 2);
    }
    // Replaces a callback still waiting from an earlier showInfo, which is then never called.
    _cb = std::move(cb);
}

void GuideAlert::onTap() {
    if (!visible()) return;
    setVisible(false);
    // The member is emptied before the call, so the callback may call showInfo again and its new
    // text and callback survive.
    if (auto fn = std::exchange(_cb, nullptr)) fn();
}

void GuideAlert::onDispose() {
    removeEventListener(MouseEvent::CLICK, _tap);
    _cb = nullptr;
}

}  // namespace zentrove
