/*
 * Carries the shared life of the tap-closed boxes: onInitialize builds the art and listens for
 * clicks, showMessage places the box and its text, and close ends it. Taps and the timer both lead
 * to close, which therefore has to stand repeated calls.
 */
#include "game/ui/common/TapClosedTextBox.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "game/ui/common/BoxArt.h"
#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::MouseEvent;

TapClosedTextBox::TapClosedTextBox(const std::string& nodeName, std::string artClass, bool catchesEverywhere,
                                   bool centresOnBackground)
    : QCpuLayer(nodeName),
      _artClass(std::move(artClass)),
      _catchesEverywhere(catchesEverywhere),
      _centresOnBackground(centresOnBackground) {
    _clickListener = platform::listener([this] { close(); });
}

void TapClosedTextBox::onInitialize() {
    _content = BoxArt::make(_artClass);
    if (_content) addChild(_content);
    if (_catchesEverywhere) {
        const auto& cfg = CApplicationConfig::o();
        auto catcher = std::make_shared<platform::display::Bitmap>(std::make_shared<platform::display::BitmapData>(
            static_cast<int>(cfg.STAGE_WIDTH), static_cast<int>(cfg.STAGE_HEIGHT), true, 0x00000000));
        // Added after the art, so it lies above it; being fully transparent, it leaves the art
        // visible.
        addChild(catcher);
    }
    addEventListener(MouseEvent::CLICK, _clickListener, false, 0, true);
}

void TapClosedTextBox::showMessage(const std::string& contentText, Callback onConfirm, bool autoClose) {
    // shared_from_this needs a box already owned by a shared_ptr, which is why pop creates it with
    // make_shared before calling this.
    if (auto* layer = BoxArt::popupLayer()) layer->addChild(shared_from_this());
    if (auto* msg = BoxArt::text(_content, "msg")) {
        // Filled before the centring below, which needs the height of the final text.
        BoxArt::fill(*msg, contentText);
        if (_centresOnBackground) {
            if (auto bg = BoxArt::child(_content, "background"))
                msg->setY(bg->y() + bg->height() / 2 - msg->height() / 2);
        }
    }
    _onConfirm = std::move(onConfirm);
    if (autoClose) {
        if (auto* rt = platform::Runtime::current())
            rt->timers().setTimeout(AUTO_CLOSE_MS, _guard.wrap([this] { close(); }));
    }
}

void TapClosedTextBox::close() {
    auto keep = weak_from_this().lock();
    // The callback may call close itself: that inner call finds _onConfirm empty and removes the
    // box, and the outer one then stops at _closed.
    if (auto fn = std::exchange(_onConfirm, nullptr)) fn();
    if (_closed) return;
    _closed = true;
    removeFromParent(true);
}

}  // namespace zentrove
