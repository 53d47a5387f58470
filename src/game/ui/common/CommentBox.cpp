#include "game/ui/common/CommentBox.h"

#include <cctype>

#include "engine/loader/CClass.h"
#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLog.h"
#include "game/module/board/BreakFruitManager.h"
#include "platform/Runtime.h"
#include "platform/device/DeviceInfo.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/web/UrlOpener.h"

namespace zentrove {

using platform::display::DisplayObjectContainer;
using platform::display::MouseEvent;

CommentBox::CommentBox(Callback onConfirm) : _onConfirm(std::move(onConfirm)) {
    setName("CommentBox");
    _confirmListener = platform::listener([this] { onConfirmTap(); });
    _cancelListener = platform::listener([this] { closeDialog(); });
}

std::shared_ptr<CommentBox> CommentBox::popWithData(Callback onConfirm) {
    auto box = std::make_shared<CommentBox>(std::move(onConfirm));
    box->_setDialogStyle(STYLE_VERTICAL);
    QELDialogQueue::o().AddQueue(box);
    return box;
}

long CommentBox::osMajorVersion(const std::string& osDescription) {
    if (osDescription.size() <= 10) return 0;
    long value = 0;
    size_t i = 10;
    for (; i < osDescription.size() && std::isdigit(static_cast<unsigned char>(osDescription[i])); ++i) {
        value = value * 10 + (osDescription[i] - '0');
        if (value > 1000000) break;  // no system has such a version; keeps the sum in range
    }
    return value;
}

std::string CommentBox::storeAddress(const std::string& osDescription) {
    auto* rt = platform::Runtime::current();
    const std::string key = osMajorVersion(osDescription) > 6 ? SETTING_GAME_PAGE : SETTING_REVIEW_PAGE;
    return rt ? rt->settings().getString(key) : "";
}

void CommentBox::onInitialize() {
    if (auto cls = CClass::getClassDirect(PANEL_CLASS, PANEL_BUNDLE)) _msgboxMC = cls->create();
    if (!_msgboxMC) {
        CToolLog::o().error(std::string("[CommentBox] no panel ") + PANEL_CLASS + " in " + PANEL_BUNDLE);
        return;
    }
    addChild(_msgboxMC);
    if (_msgboxMC->isContainer()) {
        auto& panel = static_cast<DisplayObjectContainer&>(*_msgboxMC);
        _confirmBtn = panel.getChildByName("okBtn");
        _cancelBtn = panel.getChildByName("cancelBtn");
    }
}

void CommentBox::showMessage() {
    QELDialogBase::showMessage();
    // The buttons work during the entry already.
    if (_confirmBtn) _confirmBtn->addEventListener(MouseEvent::CLICK, _confirmListener);
    if (_cancelBtn) _cancelBtn->addEventListener(MouseEvent::CLICK, _cancelListener);
}

void CommentBox::onConfirmTap() {
    // Any reply but a failure counts as reviewed; nothing is shown for it.
    CRemoteCall::o().request(ROUTE_COMMENT, nlohmann::json::object(), [](const nlohmann::json& reply) {
        if (reply.is_object() && !reply.contains("errcode")) BreakFruitManager::hasCommented = true;
    });
    const std::string address = storeAddress(platform::DeviceInfo::current().osDescription());
    if (address.empty()) {
        CToolLog::o().warn(std::string("[CommentBox] no store address in the settings"));
    } else {
        platform::web::UrlOpener::open(address);
    }
    closeDialog();
}

void CommentBox::removeButtonListeners() {
    if (_confirmBtn) _confirmBtn->removeEventListener(MouseEvent::CLICK, _confirmListener);
    if (_cancelBtn) _cancelBtn->removeEventListener(MouseEvent::CLICK, _cancelListener);
}

void CommentBox::closeDialog() {
    removeButtonListeners();
    if (auto confirm = std::move(_onConfirm)) {
        _onConfirm = nullptr;
        confirm();
    }
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
