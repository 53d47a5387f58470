/*
 * Fills the speaker box for one entry and ends that entry on the first tap. The head loader calls
 * back into placeHead when a picture is put, since its position depends on the bitmap's size.
 */
#include "game/ui/drama/DramaDialogView2.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/ui/func/CFontUtils.h"
#include "game/ui/drama/DramaHeadLoader.h"
#include "platform/display/TextField.h"

namespace zentrove {

DramaDialogView2::DramaDialogView2(const std::string& linkage, bool headLeft)
    : DramaDialogBase(headLeft ? "DramaDialogView2Left" : "DramaDialogView2Right", linkage), _headLeft(headLeft) {}

void DramaDialogView2::onInitialize() {
    DramaDialogBase::onInitialize();
    _head = std::make_shared<DramaHeadLoader>([this] { placeHead(); });
    _head->setName("head");
    addChild(_head);
    // Armed before the layer wires its taps, so each tap also clicks.
    armTap();
}

void DramaDialogView2::setInfo(const DramaEntry& entry) {
    DramaDialogBase::setInfo(entry);
    // The same view serves many entries, so the tap guard is rearmed for each.
    _done = false;
    showTitle(entry.title);
    if (auto* name = textPart("speakerNameTxt")) CFontUtils::setEmbeddedFonts(*name, entry.speakername);
    if (auto* content = textPart("contentTxt")) CFontUtils::setEmbeddedFontsForHtmlTxt(*content, entry.text);
    if (_head) _head->setImageSource(entry.headpic);
    putBackground(entry.bg);
}

// Stands the picture on HEAD_BOTTOM: a 200 by 300 bitmap gets y = 504 - 300 = 204. On the left, x
// = 200 with scale -1 covers 0 to 200; on the right it ends flush with the stage edge.
void DramaDialogView2::placeHead() {
    const auto& image = _head ? _head->image() : nullptr;
    const auto data = image ? image->bitmapData() : nullptr;
    if (!data) return;
    const double w = data->width();
    const double h = data->height();
    _head->setY(HEAD_BOTTOM - h);
    if (_headLeft) {
        // Mirrored about its left edge: the node's origin is the picture's right edge.
        _head->setScaleX(-1);
        _head->setX(w);
    } else {
        _head->setScaleX(1);
        _head->setX(CApplicationConfig::o().STAGE_WIDTH - w);
    }
}

void DramaDialogView2::hide() {
    setVisible(false);
    dropGpuBackground();
}

void DramaDialogView2::onTap() {
    if (_done) return;
    // Set before finish, as finish may lead to a new setInfo on this view.
    _done = true;
    hide();
    finish();
}

}  // namespace zentrove
