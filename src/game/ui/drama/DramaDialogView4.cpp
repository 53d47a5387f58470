/*
 * Shows an entry's title, text and background, and lets one tap end it: setInfo clears the guard
 * that the tap sets.
 */
#include "game/ui/drama/DramaDialogView4.h"

#include "engine/ui/func/CFontUtils.h"
#include "platform/display/TextField.h"

namespace zentrove {

DramaDialogView4::DramaDialogView4() : DramaDialogBase("DramaDialogView4", CLASS_NAME) {}

void DramaDialogView4::onInitialize() {
    DramaDialogBase::onInitialize();
    armTap();
}

void DramaDialogView4::setInfo(const DramaEntry& entry) {
    DramaDialogBase::setInfo(entry);
    _done = false;
    showTitle(entry.title);
    if (auto* content = textPart("contentTxt")) CFontUtils::setEmbeddedFonts(*content, entry.text);
    putBackground(entry.bg);
}

void DramaDialogView4::hide() {
    setVisible(false);
    dropGpuBackground();
}

void DramaDialogView4::onTap() {
    if (_done) return;
    _done = true;
    // Hidden before finish: if finish led to another entry on this view, a later hide would blank
    // it.
    hide();
    finish();
}

}  // namespace zentrove
