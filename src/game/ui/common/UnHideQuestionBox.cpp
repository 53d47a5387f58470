/*
 * Shows a question whose confirm button leaves the box open, and lays out its buttons anew for
 * each message, with or without cancel.
 */
#include "game/ui/common/UnHideQuestionBox.h"

namespace zentrove {

std::shared_ptr<UnHideQuestionBox> UnHideQuestionBox::popWithData(const std::string& msg, Callback onConfirm,
                                                                  Callback onCancel) {
    auto box = std::make_shared<UnHideQuestionBox>();
    box->showMessage(msg, std::move(onConfirm), std::move(onCancel));
    return box;
}

void UnHideQuestionBox::_initView() {
    QuestionBox::_initView();
    // The art's own positions are saved before showMessage moves a button, so that a later
    // question with cancel can restore them.
    if (_confirmBtn) _orgOKX = _confirmBtn->x();
    if (_cancelBtn) _orgCancelX = _cancelBtn->x();
}

void UnHideQuestionBox::showMessage(const std::string& msg, Callback onConfirm, Callback onCancel) {
    // Read before the move below, after which onCancel no longer tells whether a callback was
    // given.
    const bool withCancel = static_cast<bool>(onCancel);
    QuestionBox::showMessage(msg, std::move(onConfirm), std::move(onCancel));
    if (!_confirmBtn || !_cancelBtn) return;
    if (withCancel) {
        _cancelBtn->setVisible(true);
        _confirmBtn->setX(_orgOKX);
        _cancelBtn->setX(_orgCancelX);
    } else {
        _cancelBtn->setVisible(false);
        // The box is as wide as its backdrop, the whole design space.
        _confirmBtn->setX((width() - _confirmBtn->width()) / 2);
    }
}

void UnHideQuestionBox::_onClickConfirmButton(platform::Event&) {
    if (_onConfirm) {
        // A copy is called, so the callback may replace _onConfirm through showMessage without
        // destroying the function that is running.
        auto fn = _onConfirm;
        fn();
    }
}

}  // namespace zentrove
