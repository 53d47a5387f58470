/*
 * Shows a passing banner and removes it without any input from the player. popWithData() creates
 * the box, showMessage() puts it on the popup layer, fills in the text and starts the timer, and
 * leave() slides it out and detaches it. The art's original text size and position are kept,
 * because fitting a long message changes both.
 */
#include "game/ui/common/AlertBox.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "game/ui/common/BoxArt.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

namespace {

// Room kept between the lines and the frame's rim, and the smallest type a long message gets.
constexpr double FRAME_MARGIN = 4;
constexpr double MIN_TEXT_SIZE = 12;

}  // namespace

using platform::Ease;
using platform::TweenLib;

AlertBox::AlertBox(unsigned timeout) : QCpuLayer("AlertBox"), _timeout(timeout == 0 ? DEFAULT_TIMEOUT_MS : timeout) {
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::shared_ptr<AlertBox> AlertBox::popWithData(const std::string& contentText, unsigned timeout) {
    auto box = std::make_shared<AlertBox>(timeout);
    box->showMessage(contentText);
    return box;
}

void AlertBox::onInitialize() {
    _content = BoxArt::make("messagebox.alert");
    if (!_content) return;
    const double h = _content->height();
    _content->setX(CApplicationConfig::o().STAGE_WIDTH / 2.0);
    // Starts a full height above the stage. With a height of 120 the slide runs from -120 to 60.
    _content->setY(-h);
    addChild(_content);
    if (auto* msg = BoxArt::text(_content, "msg")) {
        _msgSize = msg->size();
        _msgY = msg->y();
    }
    TweenLib::to(std::weak_ptr<platform::PropertyObject>(_content), ENTER_SECONDS,
                 {.props = {{"y", h / 2}}, .ease = Ease::quadOut});
}

void AlertBox::showMessage(const std::string& contentText) {
    // Joining the layer comes first, because the message field exists only once onInitialize() has
    // made the art.
    if (auto* layer = BoxArt::popupLayer()) layer->addChild(shared_from_this());
    if (auto* msg = BoxArt::text(_content, "msg")) {
        // Undoes an earlier fit, so a short text after a long one gets its normal size and place
        // back.
        msg->setSize(_msgSize);
        msg->setY(_msgY);
        BoxArt::fill(*msg, contentText);
        fitInFrame(*msg);
    }
    // A new text restarts the whole time-out.
    cancelTimer();
    _timerId = _timers.after(_timeout, [this] {
        _timerId = 0;
        leave();
    });
}

// A single line keeps the art's position. In a frame 100 high the room is 92, and the type shrinks
// by 1 until the text fits or reaches 12; a text then 80 high starts 10 below the frame's top.
void AlertBox::fitInFrame(platform::display::TextField& msg) const {
    if (msg.numLines() <= 1) return;
    auto* art = dynamic_cast<platform::display::DisplayObjectContainer*>(_content.get());
    auto frame = art ? art->getChildByName("frame") : nullptr;
    if (!frame) return;
    const double room = frame->height() - 2 * FRAME_MARGIN;
    while (msg.height() > room && msg.size() > MIN_TEXT_SIZE) msg.setSize(msg.size() - 1);
    msg.setY(frame->y() + (frame->height() - msg.height()) / 2);
}

void AlertBox::leave() {
    if (!_content) {
        removeFromParent(true);
        return;
    }
    TweenLib::to(std::weak_ptr<platform::PropertyObject>(_content), LEAVE_SECONDS,
                 {.props = {{"y", -_content->height()}}, .ease = Ease::quadOut, .onComplete = _timers.wrap([this] {
                      // Keeps the box alive to the end of the callback, as its parent may hold the
                      // last reference.
                      auto keep = weak_from_this().lock();
                      removeFromParent(true);
                  })});
}

void AlertBox::cancelTimer() {
    _timers.cancel(_timerId);
    _timerId = 0;
}

void AlertBox::onDispose() {
    QCpuLayer::onDispose();
    _timers.cancelAll();
    _timerId = 0;
    // Stops a slide still running on the art of a removed box.
    if (_content) TweenLib::killTweensOf(_content.get());
}

}  // namespace zentrove
