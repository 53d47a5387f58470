/*
 * Asks the player for a review and, on confirm, tells the server and opens a store page chosen by
 * the system version. The version is read from the device description, which picks a settings key,
 * which gives the address. The server's reply and the store page do not wait for each other.
 */
#include "game/ui/common/CommentBox.h"

#include <cctype>

#include "engine/net/CRemoteCall.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLog.h"
#include "game/module/board/BreakFruitManager.h"
#include "platform/Runtime.h"
#include "platform/device/DeviceInfo.h"
#include "platform/web/UrlOpener.h"

namespace zentrove {

CommentBox::CommentBox(Callback onConfirm)
    : ButtonOfferDialog("CommentBox", PANEL_CLASS, "okBtn", std::move(onConfirm)) {}

std::shared_ptr<CommentBox> CommentBox::popWithData(Callback onConfirm) {
    auto box = std::make_shared<CommentBox>(std::move(onConfirm));
    box->_setDialogStyle(STYLE_VERTICAL);
    QELDialogQueue::o().AddQueue(box);
    return box;
}

// "iPhone OS 7.1.2" gives 7: the digit run starts at index 10 and stops at the dot. A description
// of ten characters or fewer, or with no digit there, gives 0.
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
    // Version 7 takes the game page, 6 the review page; an unreadable version counts as 0 and so
    // takes the review page too.
    const std::string key = osMajorVersion(osDescription) > 6 ? SETTING_GAME_PAGE : SETTING_REVIEW_PAGE;
    return rt ? rt->settings().getString(key) : "";
}

void CommentBox::onConfirmTap() {
    // Any reply but a failure counts as reviewed; nothing is shown for it.
    CRemoteCall::o().request(ROUTE_COMMENT, Json::object(), [](const Json& reply) {
        // The handler captures nothing of the box, so a reply may arrive after it has closed.
        if (reply.is_object() && !reply.contains("errcode")) BreakFruitManager::hasCommented = true;
    });
    const std::string address = storeAddress(platform::DeviceInfo::current().osDescription());
    if (address.empty()) {
        CToolLog::o().warn(std::string("[CommentBox] no store address in the settings"));
    } else {
        platform::web::UrlOpener::open(address);
    }
    // Reached with or without an address, so a missing setting cannot leave the dialog open.
    closeDialog();
}

}  // namespace zentrove
