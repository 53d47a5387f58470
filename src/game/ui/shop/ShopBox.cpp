/*
 * Carries the common life of the shop boxes: show, build the art, wire the taps, close. show()
 * adds the box to the popup layer, and onInitialize() makes the clip and lets the subclass wire
 * its buttons through onTap(). Closing is final, as _closed is not set back.
 */
#include "game/ui/shop/ShopBox.h"

#include "engine/utils/CToolString.h"
#include "game/module/shop/CModuleShopBase.h"
#include "game/ui/common/BoxArt.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::MouseEvent;

ShopBox::ShopBox(const std::string& nodeName, std::string artClass)
    : QCpuLayer(nodeName), _artClass(std::move(artClass)) {}

void ShopBox::show() {
    // The box must already be owned by a shared pointer, as in the pop() methods.
    if (auto* layer = BoxArt::popupLayer()) layer->addChild(shared_from_this());
}

void ShopBox::onInitialize() {
    _content = BoxArt::make(_artClass);
    // Without art buildContent() is not run, so content() stays null.
    if (!_content) return;
    addChild(_content);
    buildContent();
}

bool ShopBox::onTap(const std::string& child, std::function<void()> fn) {
    auto node = BoxArt::child(_content, child);
    if (!node) return false;
    auto l = platform::listener([this, fn = std::move(fn)] {
        if (_closed) return;
        // The action may close the box and drop its last outside reference; this one holds it
        // until the action returns.
        auto keep = weak_from_this().lock();
        fn();
    });
    _taps[child] = l;
    node->addEventListener(MouseEvent::CLICK, l);
    return true;
}

void ShopBox::close() {
    if (_closed) return;
    // Set before the removal, so a second close() during it returns at once.
    _closed = true;
    auto keep = weak_from_this().lock();
    removeFromParent(true);
}

bool ShopBox::failed(const Json& reply) {
    if (!reply.is_object() || !reply.contains("errcode")) return false;
    const auto& code = reply["errcode"];
    // A missing or null code, 0 and "0" mean success. 500, "500", an empty string or a boolean
    // mean failure.
    if (code.is_number()) return code.get<double>() != 0;
    if (code.is_string()) return code.get<std::string>() != "0";
    return !code.is_null();
}

std::string ShopBox::errmsg(const Json& reply) {
    // The server's words, or the network message for the call layer's own failures (which carry none).
    return shopFailureText(reply);
}

}  // namespace zentrove
