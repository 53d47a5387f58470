#include "game/ui/common/AlertBox.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "game/ui/common/BoxArt.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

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
    _content->setY(-h);
    addChild(_content);
    TweenLib::to(std::weak_ptr<platform::PropertyObject>(_content), ENTER_SECONDS,
                 {.props = {{"y", h / 2}}, .ease = Ease::quadOut});
}

void AlertBox::showMessage(const std::string& contentText) {
    if (auto* layer = BoxArt::popupLayer()) layer->addChild(shared_from_this());
    if (auto* msg = BoxArt::text(_content, "msg")) BoxArt::fill(*msg, contentText);
    cancelTimer();
    _timerId = _timers.after(_timeout, [this] {
        _timerId = 0;
        leave();
    });
}

void AlertBox::leave() {
    if (!_content) {
        removeFromParent(true);
        return;
    }
    TweenLib::to(std::weak_ptr<platform::PropertyObject>(_content), LEAVE_SECONDS,
                 {.props = {{"y", -_content->height()}}, .ease = Ease::quadOut, .onComplete = _timers.wrap([this] {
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
    if (_content) TweenLib::killTweensOf(_content.get());
}

}  // namespace zentrove
