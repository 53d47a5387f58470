/*
 * Sends a typed code to the server and shows the reply in a message box. Both buttons are wired
 * when the art is built, and sending leaves the box open.
 */
#include "game/ui/shop/DHMBox.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolString.h"
#include "game/ui/common/BoxArt.h"
#include "game/ui/common/MessageBox.h"

namespace zentrove {

std::shared_ptr<DHMBox> DHMBox::pop() {
    auto box = std::make_shared<DHMBox>();
    box->show();
    return box;
}

void DHMBox::buildContent() {
    if (auto* tf = BoxArt::text(content(), "dhmTxt")) tf->setText("");
    onTap("dhmBtn", [this] { send(); });
    onTap("cancelBtn", [this] { close(); });
}

std::string DHMBox::input() const {
    auto* tf = BoxArt::text(content(), "dhmTxt");
    return tf ? tf->text() : "";
}

void DHMBox::send() {
    const std::string code = CToolString::trim(input());
    // Blank input sends no request and leaves the loading module alone.
    if (code.empty()) return;
    CEngine::enterModule("CModuleNetworkLoading");
    // The reply handler captures nothing from the box, so it still works if the box was closed
    // meanwhile. It leaves the loading module first, on success and failure alike.
    CRemoteCall::o().request(ROUTE, {{"keyid", code}}, [](const Json& reply) {
        CEngine::exitModule("CModuleNetworkLoading");
        if (failed(reply)) {
            MessageBox::popWithData(errmsg(reply));
            return;
        }
        const auto& msg = reply.is_object() && reply.contains("msg") ? reply["msg"] : Json();
        MessageBox::popWithData(msg.is_null() ? "" : CToolString::toText(msg));
    });
}

}  // namespace zentrove
