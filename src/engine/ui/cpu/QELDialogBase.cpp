#include "engine/ui/cpu/QELDialogBase.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "platform/display/DisplayEvents.h"
#include "platform/display/MouseEvent.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::Ease;
using platform::TweenLib;
using platform::display::DisplayEvents;
using platform::display::MouseEvent;

QELDialogBase::QELDialogBase(Params params) : QCpuLayer("QELDialogBase", std::move(params)) {
    _tapListener = platform::listener([this] { onTap(); });
    _removedListener = platform::listener([this](platform::Event& e) {
        if (e.target() == static_cast<platform::EventDispatcher*>(this)) onRemovedFromStage();
    });
}

QELDialogBase::~QELDialogBase() = default;

void QELDialogBase::initialize() {
    QCpuLayer::initialize();
    // The whole design space belongs to the dialog: a tap that no control of
    // the dialog takes reaches it and nothing below. It lies beneath the panel
    // so the panel's own buttons still take their taps.
    const auto& cfg = CApplicationConfig::o();
    auto data = std::make_shared<platform::display::BitmapData>(static_cast<int>(cfg.STAGE_WIDTH),
                                                                static_cast<int>(cfg.STAGE_HEIGHT), true, 0x00000000);
    _catcher = std::make_shared<platform::display::Bitmap>(data);
    _catcher->setName("touchCatcher");
    insertChild(_catcher, 0);
}

void QELDialogBase::open(const Json&) { showMessage(); }

void QELDialogBase::showMessage() {
    auto root = QCpuRootNode::existing();
    if (!root) return;
    root->aboveLayer().addChild(shared_from_this());
    if (!_shown) {
        _shown = true;
        addEventListener(DisplayEvents::REMOVED_FROM_STAGE, _removedListener);
    }
    const auto& cfg = CApplicationConfig::o();
    auto done = _guard.wrap([this] { onDialogEntryComplete(); });
    if (!_msgboxMC || _style == STYLE_NO) {
        _style = STYLE_HORIZONTAL;
        if (_msgboxMC) {
            _msgboxMC->setX(0);
            _msgboxMC->setY(0);
        }
        onDialogEntryComplete();
        return;
    }
    std::weak_ptr<platform::PropertyObject> panel = _msgboxMC;
    switch (_style) {
        case STYLE_HORIZONTAL:
            _msgboxMC->setX(cfg.STAGE_WIDTH);
            TweenLib::to(panel, 0.3, {.props = {{"x", 0}}, .ease = Ease::circOut, .onComplete = done});
            break;
        case STYLE_VERTICAL:
            _msgboxMC->setY(-static_cast<double>(cfg.STAGE_HEIGHT));
            TweenLib::to(panel, 0.8, {.props = {{"y", 0}}, .ease = Ease::backOut, .onComplete = done});
            break;
        case STYLE_VERTICAL_NOEASTOUT:
            TweenLib::to(panel, 0.4, {.props = {{"y", 0}}, .ease = Ease::linear, .onComplete = done});
            break;
        default:
            // A style of no known motion shows at once.
            onDialogEntryComplete();
            break;
    }
}

void QELDialogBase::onDialogEntryComplete() {
    _tapArmed = true;
    addEventListener(MouseEvent::CLICK, _tapListener, false, 0, true);
}

void QELDialogBase::onTap() {
    removeEventListener(MouseEvent::CLICK, _tapListener);
    if (!_tapArmed) return;
    _tapArmed = false;
    close();
}

void QELDialogBase::close(const Json&) {
    if (_closing || _reported) return;
    _closing = true;
    _tapArmed = false;
    removeEventListener(MouseEvent::CLICK, _tapListener);
    if (_style == STYLE_HORIZONTAL && _msgboxMC) {
        const double to = -static_cast<double>(CApplicationConfig::o().STAGE_WIDTH);
        std::weak_ptr<platform::PropertyObject> panel = _msgboxMC;
        TweenLib::to(
            panel, 0.5,
            {.props = {{"x", to}}, .ease = Ease::circOut, .onComplete = _guard.wrap([this] { closeDialog(); })});
        return;
    }
    _style = STYLE_HORIZONTAL;
    closeDialog();
}

void QELDialogBase::closeDialog() {
    _closing = true;
    _finishing = true;
    // Alive to the end of this call; a tap's path holds it until the tap has passed.
    auto keep = shared_from_this();
    removeFromParent(true);
    reportClosed();
}

void QELDialogBase::onDispose() {
    QCpuLayer::onDispose();
    _guard.reset();
    if (_msgboxMC) TweenLib::killTweensOf(_msgboxMC.get());
    _tapArmed = false;
    removeEventListener(MouseEvent::CLICK, _tapListener);
    // Also while an exit motion or a subclass's closing step was under way.
    if (!_finishing && _shown && !_reported) {
        onTakenDown();
        reportClosed();
    }
}

void QELDialogBase::onRemovedFromStage() {
    // Taken off without closeDialog: the queue must not wait for it.
    if (!_finishing && !_reported) {
        onTakenDown();
        reportClosed();
    }
}

void QELDialogBase::reportClosed() {
    if (_reported) return;
    _reported = true;
    removeEventListener(DisplayEvents::REMOVED_FROM_STAGE, _removedListener);
    QELDialogQueue::o().OnDialogClosed(this);
}

}  // namespace zentrove
