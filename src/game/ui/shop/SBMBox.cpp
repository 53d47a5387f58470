/*
 * Fetches the player's code as soon as the box is shown and lets the player copy it. The code is
 * kept in _code as well as in the text field, and the copy button reads _code at the moment of the
 * tap. Until the reply arrives, that is an empty string.
 */
#include "game/ui/shop/SBMBox.h"

#include "engine/engine/CEngine.h"
#include "engine/net/CRemoteCall.h"
#include "engine/utils/CToolString.h"
#include "game/ui/common/BoxArt.h"
#include "game/ui/common/MessageBox.h"
#include "platform/device/Clipboard.h"

namespace zentrove {

std::shared_ptr<SBMBox> SBMBox::pop() {
    auto box = std::make_shared<SBMBox>();
    box->show();
    box->request();
    return box;
}

void SBMBox::buildContent() {
    showCode("");
    onTap("sbmBtn", [this] { close(); });
    onTap("copyBtn", [this] { platform::Clipboard::setText(_code); });
}

void SBMBox::showCode(const std::string& code) {
    _code = code;
    if (auto* tf = BoxArt::text(content(), "sbmTxt")) tf->setText(code);
}

void SBMBox::request() {
    CEngine::enterModule("CModuleNetworkLoading");
    // A weak reference, so a pending request does not keep a closed box alive.
    std::weak_ptr<SBMBox> weak = std::static_pointer_cast<SBMBox>(shared_from_this());
    CRemoteCall::o().request(ROUTE, Json::object(), [weak](const Json& reply) {
        CEngine::exitModule("CModuleNetworkLoading");
        if (failed(reply)) {
            MessageBox::popWithData(errmsg(reply));
            return;
        }
        auto box = weak.lock();
        // A code that arrives after closing is dropped, but the loading module has already been
        // left, and a failure would still have been reported.
        if (!box || box->isClosed()) return;
        const auto& sbm = reply.is_object() && reply.contains("sbm") ? reply["sbm"] : Json();
        box->showCode(sbm.is_null() ? "" : CToolString::toText(sbm));
    });
}

}  // namespace zentrove
