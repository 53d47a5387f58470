/*
 * Shows a clip with a cancel button and passes a tap on it to the callback given at creation.
 * popWithData makes the dialog and puts it on the root's upper layer; onInitialize attaches the
 * clip and connects the button. Cancelling and closing are separate: _onCancel leaves the dialog
 * up, and close never runs the callback.
 */
#include "game/ui/hall/HallWaitPairDialog.h"

#include <utility>

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/module/hall/CHallConsts.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

using platform::display::MouseEvent;

HallWaitPairDialog::HallWaitPairDialog(Callback onCancel) : QCpuLayer(NAME), _cancel(std::move(onCancel)) {
    setName(NAME);
    auto cls = CClass::getClassDirect(CLASS_NAME, CHallConsts::BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip)
        CToolLog::o().error(std::string("[HallWaitPairDialog] no ") + CLASS_NAME + " in " + CHallConsts::BUNDLE);
}

std::shared_ptr<HallWaitPairDialog> HallWaitPairDialog::popWithData(Callback onCancel) {
    auto dialog = std::make_shared<HallWaitPairDialog>(std::move(onCancel));
    QCpuRootNode::o().aboveLayer().addChild(dialog);
    return dialog;
}

void HallWaitPairDialog::onInitialize() {
    if (_clip) {
        if (auto* tl = dynamic_cast<platform::display::TimelineClip*>(_clip.get())) tl->gotoAndStop(1);
        CFontUtils::setEmbeddedFontsInTree(_clip);
        addChild(_clip);
        if (auto button = platform::display::findDescendant(_clip, "cancelButton"))
            _listening.listen(*button, MouseEvent::CLICK, [this] { _onCancel(); });
        else CToolLog::o().error("[HallWaitPairDialog] the waiting clip has no cancelButton");
    }
    QCpuLayer::onInitialize();
}

void HallWaitPairDialog::_onCancel() {
    // Spent on the first tap: the leave is on its way. An answer at once may close the dialog.
    auto keep = weak_from_this().lock();
    // The callback is moved out before the call, so closing the dialog from inside it clears an
    // empty member and not the function that is running.
    if (auto fn = std::exchange(_cancel, nullptr)) fn();
}

void HallWaitPairDialog::close() {
    if (_closed) return;
    _closed = true;
    _cancel = nullptr;
    // Holds the dialog while its parent lets go of it. Unlike shared_from_this, this gives null
    // and does not throw if no shared_ptr owns the dialog.
    auto keep = weak_from_this().lock();
    removeFromParent(true);
}

void HallWaitPairDialog::onDispose() {
    // Also covers a dialog that is removed without close.
    _listening.clear();
    _cancel = nullptr;
}

}  // namespace zentrove
