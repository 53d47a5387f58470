/*
 * Opens the chat window inside a scene that belongs to others. onEnter requests the window's
 * class, _show adds the view to the scene's CPU half and a modal layer to its GPU half, and
 * _takeDown removes just those two. _pending covers the time until the class arrives and _view the
 * time after it, so together they stop a second window. _keptInput outlives each window and
 * carries the unsent text to the next.
 */
#include "game/module/chat/CModuleChat.h"

#include "engine/engine/CEngine.h"
#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuLayerScene.h"
#include "engine/ui/func/QCpuGpuScene.h"
#include "engine/ui/func/QELDirector.h"
#include "engine/ui/gpu/QELModalLayer.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/ui/chat/ChatView.h"

namespace zentrove {

CModuleChat::CModuleChat() : CModuleBase(NAME) {}

CModuleChat::~CModuleChat() { _takeDown(); }

void CModuleChat::onEnter(const Params& params) {
    CModuleBase::onEnter(params);
    // The catcher keeps the strip from a second tap; an enter from elsewhere meanwhile finds the window up.
    if (_pending || _view) {
        CToolLog::o().debug(std::string("CModuleChat: the window is open already"));
        return;
    }
    // A missing or empty channel falls back to "world". An enter while the window is open never
    // gets here, so it does not switch the channel.
    std::string channel = LooseValue::text(LooseValue::field(params, "channel"));
    if (channel.empty()) channel = "world";
    _pending = true;
    auto show = _entry.wrap([this, channel](const CClass::ClassRef& cls) { _show(cls, channel); });
    CClass::getClassAsync(CLASS_NAME, BUNDLE, nullptr, [show](CClass::ClassRef cls) mutable { show(cls); });
}

void CModuleChat::_show(const platform::classic::ClassicClassPtr& cls, const std::string& channel) {
    // Cleared before the checks, so a failed attempt does not block the next enter.
    _pending = false;
    auto mc = cls ? cls->create() : nullptr;
    auto pair = std::dynamic_pointer_cast<QCpuGpuScene>(QELDirector::o().runningScene());
    if (!mc || !pair) {
        // Without its art or a paired scene under it the window has nothing to close it by.
        CToolLog::o().warn(mc ? std::string("CModuleChat: the running scene is no paired scene")
                              : std::string("CModuleChat: no ") + CLASS_NAME + " in " + BUNDLE);
        CEngine::exitModule(NAME);
        return;
    }
    // A missing line class only logs a warning; the window still opens and is handed the null.
    auto item = CClass::getClassDirect(ITEM_CLASS, BUNDLE);
    if (!item) CToolLog::o().warn(std::string("CModuleChat: no ") + ITEM_CLASS + " in " + BUNDLE);
    _view = std::make_shared<ChatView>(mc, item, channel, _keptInput);
    pair->cpuScene->normalLayer().addChild(_view);
    _modal = std::make_shared<QELModalLayer>("ChatModalLayer");
    pair->gpuScene->aboveLayer().addChild(_modal);
}

void CModuleChat::RefreshChatView() {
    if (_view) _view->RefreshScroller();
}

void CModuleChat::ClearOldChatInput() { _keptInput.clear(); }

void CModuleChat::onExit(const Params& params) {
    _entry.reset();
    _pending = false;
    // Must be read before _takeDown releases the view. An exit while the art is still loading has
    // no view, so text kept from an earlier window survives.
    if (_view) _keptInput = _view->GetCurrentChatInput();
    _takeDown();
    CModuleBase::onExit(params);
}

void CModuleChat::_takeDown() {
    if (_view) {
        _view->removeFromParent(true);
        _view.reset();
    }
    if (_modal) {
        if (auto* parent = _modal->parent()) parent->removeFromParentOf(*_modal);
        _modal->dispose();
        _modal.reset();
    }
}

void CModuleChat::onDestroy(const Params& params) {
    _entry.reset();
    _pending = false;
    _takeDown();
    CModuleBase::onDestroy(params);
}

}  // namespace zentrove
