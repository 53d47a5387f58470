/*
 * Shows an entry's text in its own box and ends the entry once: further taps are ignored until
 * setInfo brings the next entry and clears the guard.
 */
#include "game/ui/drama/DramaDialogView5.h"

#include "engine/ui/func/CFontUtils.h"
#include "platform/display/TextField.h"

namespace zentrove {

DramaDialogView5::DramaDialogView5() : DramaDialogBase("DramaDialogView5", CLASS_NAME) {}

void DramaDialogView5::onInitialize() {
    DramaDialogBase::onInitialize();
    armTap();
}

void DramaDialogView5::setInfo(const DramaEntry& entry) {
    DramaDialogBase::setInfo(entry);
    _done = false;
    if (auto* content = textPart("contentTxt")) CFontUtils::setEmbeddedFonts(*content, entry.text);
}

// There is no background to drop here, unlike in DramaDialogView4.
void DramaDialogView5::onTap() {
    if (_done) return;
    _done = true;
    finish();
}

}  // namespace zentrove
