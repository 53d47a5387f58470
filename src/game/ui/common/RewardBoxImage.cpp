/*
 * Shows a dialog with a message, a picture and an optional name. Subclasses set the picture and
 * name after onInitialize has built the parts and before showMessage, which lays out the text by
 * whether a name is there.
 */
#include "game/ui/common/RewardBoxImage.h"

#include "engine/ui/cpu/QCpuImageLoader.h"
#include "engine/ui/func/CFontUtils.h"
#include "game/ui/common/RewardDialogArt.h"

namespace zentrove {

namespace display = platform::display;

RewardBoxImage::RewardBoxImage(std::string msg, std::function<void()> onConfirm)
    : _msg(std::move(msg)), _onConfirm(std::move(onConfirm)) {}

void RewardBoxImage::onInitialize() {
    _msgboxMC = RewardDialogArt::create("messagebox.imageshow");
    addChild(_msgboxMC);
    _nameField = RewardDialogArt::text(_msgboxMC, "cardName");
    if (_nameField) CFontUtils::setEmbeddedFonts(*_nameField);
    _imgLoader = std::make_shared<QCpuImageLoader>("img");
}

void RewardBoxImage::setNameField(const std::string& text) { RewardDialogArt::setText(_nameField, text); }

void RewardBoxImage::setImg(const std::string& source) {
    // A source set before onInitialize is dropped, since there is no loader yet.
    if (_imgLoader) _imgLoader->setImageSource(source);
}

void RewardBoxImage::showMessage() {
    QELDialogBase::showMessage();
    auto msg = RewardDialogArt::text(_msgboxMC, "msg");
    RewardDialogArt::setText(msg, _msg);
    if (msg && (!_nameField || _nameField->text().empty())) {
        // With no name, the message is centred on the background. Auto-size comes before the
        // height is read: background y 20 and height 200 with a text 40 high give y 100.
        msg->setAutoSize("left");
        if (auto bg = RewardDialogArt::part(_msgboxMC, "background"))
            msg->setY(bg->y() + bg->height() / 2 - msg->height() / 2);
    }
    if (auto holder =
            std::dynamic_pointer_cast<display::DisplayObjectContainer>(RewardDialogArt::part(_msgboxMC, "img"))) {
        holder->addChild(_imgLoader);
        holder->setScaleX(0.9);
        holder->setScaleY(0.9);
    }
}

void RewardBoxImage::closeDialog() {
    // Emptied before it runs, so closing again cannot repeat it.
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
