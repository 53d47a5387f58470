/*
 * Shows a rules text on the popup layer until a tap or the optional timer calls close, which runs
 * the confirm callback and removes the box.
 */
#include "game/ui/common/RuleBox.h"

#include "game/ui/common/BoxArt.h"
#include "platform/Runtime.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::MouseEvent;

RuleBox::RuleBox() : QCpuLayer("RuleBox") {
    _clickListener = platform::listener([this] { close(); });
}

std::shared_ptr<RuleBox> RuleBox::popWithData(const std::string& contentText, Callback onConfirm, bool autoclose) {
    if (contentText.empty()) {
        // With nothing to show, the callback still runs, so a caller that waits for it goes on.
        if (onConfirm) onConfirm();
        return nullptr;
    }
    auto box = std::make_shared<RuleBox>();
    box->showMessage(contentText, std::move(onConfirm), autoclose);
    return box;
}

void RuleBox::onInitialize() {
    _content = BoxArt::make("messagebox.rule");
    if (_content) addChild(_content);
    addEventListener(MouseEvent::CLICK, _clickListener, false, 0, true);
}

void RuleBox::showMessage(const std::string& contentText, Callback onConfirm, bool autoClose) {
    if (auto* layer = BoxArt::popupLayer()) layer->addChild(shared_from_this());
    if (auto* msg = BoxArt::text(_content, "msg")) BoxArt::fill(*msg, contentText);
    _onConfirm = std::move(onConfirm);
    if (autoClose) {
        // The timer is not cancelled by a tap; a later close finds the callback cleared and
        // _closed set, and does nothing more.
        if (auto* rt = platform::Runtime::current()) rt->timers().setTimeout(AUTO_CLOSE_MS, _guard.wrap([this] { close(); }));
    }
}

void RuleBox::close() {
    // Holds a reference until the end, as the callback or the removal may drop the last other one.
    auto keep = weak_from_this().lock();
    if (auto fn = std::exchange(_onConfirm, nullptr)) fn();
    if (_closed) return;
    _closed = true;
    removeFromParent(true);
}

}  // namespace zentrove
