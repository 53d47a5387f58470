/*
 * Shows an entry's text in a full-screen frame whose tap can be taken away for good, before or
 * after the view is initialized.
 */
#include "game/ui/drama/DramaDialogView6.h"

#include "engine/ui/func/CFontUtils.h"
#include "platform/display/TextField.h"

namespace zentrove {

DramaDialogView6::DramaDialogView6() : DramaDialogBase("DramaDialogView6", CLASS_NAME) {}

// Calls ensureClip first, so callers may ask for the field before the view is initialized.
platform::display::TextField* DramaDialogView6::contentTxt() {
    if (!ensureClip()) return nullptr;
    auto* field = textPart("contentTxt");
    if (field) CFontUtils::setEmbeddedFonts(*field);
    return field;
}

void DramaDialogView6::onInitialize() {
    DramaDialogBase::onInitialize();
    // Armed before the layer wires its click sounds, so the tap also clicks.
    if (!_tapRemoved) armTap();
}

void DramaDialogView6::setInfo(const DramaEntry& entry) {
    DramaDialogBase::setInfo(entry);
    if (auto* field = contentTxt()) CFontUtils::setEmbeddedFonts(*field, withLineBreaks(entry.text));
}

void DramaDialogView6::removeListeners() {
    // The flag outlives this call: an onInitialize that comes later then leaves the tap unarmed.
    _tapRemoved = true;
    disarmTap();
}

void DramaDialogView6::onTap() {
    if (_tapRemoved || !visible()) return;
    finish();
}

}  // namespace zentrove
