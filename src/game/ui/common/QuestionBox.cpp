/*
 * Shows a question with two buttons directly on the popup layer, without the dialog queue. The
 * art, backdrop and button listeners are set up in onInitialize, then showMessage fills in the
 * text and stores the callbacks. Either button runs its own callback first and then closes the
 * box.
 */
#include "game/ui/common/QuestionBox.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "game/ui/common/BoxArt.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::MouseEvent;

QuestionBox::QuestionBox() : QCpuLayer("QuestionBox") {
    // Both listeners exist from construction on, so _initView can attach them whenever it runs.
    _confirmListener = platform::listener([this](platform::Event& e) { _onClickConfirmButton(e); });
    _cancelListener = platform::listener([this](platform::Event& e) { _onClickCancelButton(e); });
}

std::shared_ptr<QuestionBox> QuestionBox::popWithData(const std::string& msg, Callback onConfirm, Callback onCancel) {
    auto box = std::make_shared<QuestionBox>();
    box->showMessage(msg, std::move(onConfirm), std::move(onCancel));
    return box;
}

void QuestionBox::onInitialize() { _initView(); }

void QuestionBox::_initView() {
    _content = BoxArt::make("messagebox.query");
    // Without the art there is no backdrop and no button gets a listener.
    if (!_content) return;
    addChild(_content);
    // The backdrop dims the screen below the box, beneath the art.
    const auto& cfg = CApplicationConfig::o();
    _backSprite = std::make_shared<platform::display::Shape>();
    _backSprite->setName("backdrop");
    _backSprite->graphics().beginFill(0x000000, 0.5);
    _backSprite->graphics().drawRect(0, 0, cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
    _backSprite->graphics().endFill();
    if (_content->isContainer())
        static_cast<platform::display::DisplayObjectContainer&>(*_content).addChildAt(_backSprite, 0);
    _confirmBtn = BoxArt::child(_content, "confirmBtn");
    _cancelBtn = BoxArt::child(_content, "cancelBtn");
    if (_confirmBtn) _confirmBtn->addEventListener(MouseEvent::CLICK, _confirmListener, false, 0, true);
    if (_cancelBtn) _cancelBtn->addEventListener(MouseEvent::CLICK, _cancelListener, false, 0, true);
}

void QuestionBox::showMessage(const std::string& msg, Callback onConfirm, Callback onCancel) {
    // Goes first: _content is set only through onInitialize, which has to run before the text can
    // be found.
    if (auto* layer = BoxArt::popupLayer()) layer->addChild(shared_from_this());
    if (auto* tf = BoxArt::text(_content, "msg")) {
        tf->setMouseEnabled(false);
        BoxArt::fill(*tf, msg);
        // Centres the text a third of the way down the background, using its height after the
        // fill: with y 0, height 300 and a text 40 high, y becomes 99 - 20 = 79.
        if (auto bg = BoxArt::child(_content, "background")) tf->setY(bg->y() + bg->height() * 0.33 - tf->height() / 2);
    }
    _onConfirm = std::move(onConfirm);
    _onCancel = std::move(onCancel);
}

void QuestionBox::_onClickConfirmButton(platform::Event&) {
    // Holds the box until the handler ends, as the callback may drop the last other reference to
    // it.
    auto keep = weak_from_this().lock();
    // The member is emptied before the call, so a second tap during the callback does not run it
    // again.
    if (auto fn = std::exchange(_onConfirm, nullptr)) fn();
    close();
}

void QuestionBox::_onClickCancelButton(platform::Event&) {
    auto keep = weak_from_this().lock();
    if (auto fn = std::exchange(_onCancel, nullptr)) fn();
    close();
}

void QuestionBox::close() {
    // A callback may close the box itself; the handler's own close then does nothing.
    if (_closed) return;
    _closed = true;
    auto keep = weak_from_this().lock();
    removeFromParent(true);
}

}  // namespace zentrove
