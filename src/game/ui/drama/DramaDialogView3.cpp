/*
 * Shows an entry's text in a plain box and passes a tap straight to finish; it keeps no state of
 * its own between entries, so setInfo has nothing to reset.
 */
#include "game/ui/drama/DramaDialogView3.h"

#include "engine/ui/func/CFontUtils.h"
#include "platform/display/TextField.h"

namespace zentrove {

DramaDialogView3::DramaDialogView3() : DramaDialogBase("DramaDialogView3", CLASS_NAME) {}

void DramaDialogView3::onInitialize() {
    DramaDialogBase::onInitialize();
    armTap();
}

void DramaDialogView3::setInfo(const DramaEntry& entry) {
    DramaDialogBase::setInfo(entry);
    if (auto* content = textPart("contentTxt")) CFontUtils::setEmbeddedFonts(*content, entry.text);
}

void DramaDialogView3::onTap() { finish(); }

}  // namespace zentrove
