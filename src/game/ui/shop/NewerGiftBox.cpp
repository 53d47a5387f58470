/*
 * Shows a fixed notice whose one action is to close it.
 */
#include "game/ui/shop/NewerGiftBox.h"

#include "engine/ui/func/CFontUtils.h"
#include "game/ui/common/BoxArt.h"

namespace zentrove {

std::shared_ptr<NewerGiftBox> NewerGiftBox::pop() {
    auto box = std::make_shared<NewerGiftBox>();
    box->show();
    return box;
}

void NewerGiftBox::buildContent() {
    for (int i = 1; i <= TEXT_COUNT; ++i) {
        // Each field from "txt1" to "txt14" gets its own words back in the embedded font; a
        // missing field is skipped.
        if (auto* tf = BoxArt::text(content(), "txt" + std::to_string(i)))
            CFontUtils::setEmbeddedFonts(*tf, tf->text());
    }
    onTap("closeBtn", [this] { close(); });
}

}  // namespace zentrove
