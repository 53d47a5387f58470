/*
 * Drives the status text and the progress bar of the loading screen through parts found once in
 * the constructor. Because they are found there, texts and progress can be set before the clip is
 * added on initialization. Missing parts are logged once, and the setters then skip them.
 */
#include "game/ui/loadingAndUpdate/AutoUpdateView.h"

#include <cmath>

#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::DisplayObjectPtr;
using platform::display::TextField;

namespace {
DisplayObjectPtr childOf(const DisplayObjectPtr& parent, const std::string& name) {
    // A null parent casts to null, so a missing "Bar" simply leaves the mask null too.
    auto* c = dynamic_cast<DisplayObjectContainer*>(parent.get());
    return c ? c->getChildByName(name) : nullptr;
}
}  // namespace

AutoUpdateView::AutoUpdateView(DisplayObjectPtr clip) : QCpuLayer("AutoUpdateView"), _clip(std::move(clip)) {
    _loadingText = std::dynamic_pointer_cast<TextField>(childOf(_clip, "loadingText"));
    _tipText = std::dynamic_pointer_cast<TextField>(childOf(_clip, "tipText"));
    auto bar = childOf(_clip, "Bar");
    _maskMC = childOf(bar, "maskMC");
    if (!_loadingText || !_tipText || !_maskMC)
        CToolLog::o().warn(std::string("AutoUpdateView: ") + ART_CLASS + " lacks loadingText, tipText or Bar/maskMC");
    // The fill shows only where the mask reaches.
    if (auto fill = childOf(bar, "fill"); fill && _maskMC) fill->setMask(_maskMC);
    if (_loadingText) CFontUtils::setEmbeddedFonts(*_loadingText, std::string());
    // This class has no setter for the tip; its text is set through tipText().
    if (_tipText) CFontUtils::setEmbeddedFonts(*_tipText, std::string());
}

void AutoUpdateView::onInitialize() {
    if (_clip) addChildTo(_clip, 0, 0);
}

void AutoUpdateView::setLoadingText(const std::string& text) {
    if (_loadingText) CFontUtils::setEmbeddedFonts(*_loadingText, text);
}

// The ratio is limited before use: 0.5 gives a width of 155, and 1.7 is drawn as 1, the full 310.
// Without a mask nothing is drawn and the observer is not told either.
void AutoUpdateView::setPercent(double ratio) {
    if (!_maskMC) return;
    if (!(ratio > 0)) ratio = 0;  // also not a number
    if (ratio > 1) ratio = 1;
    _maskMC->setWidth(ratio * BAR_WIDTH);
    if (_observer) _observer(ratio);
}

}  // namespace zentrove
