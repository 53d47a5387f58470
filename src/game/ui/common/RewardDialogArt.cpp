/*
 * Finds and prepares the display parts that the reward dialogs are built from. Lookups give null
 * for a missing part and setText accepts a null field, so callers can chain the two without a
 * check. create never returns null, so its result can go straight to addChild.
 */
#include "game/ui/common/RewardDialogArt.h"

#include "engine/appconfig/CApplicationConfig.h"
#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/Sprite.h"

namespace zentrove {

namespace display = platform::display;

display::DisplayObjectPtr RewardDialogArt::create(const std::string& className) {
    auto cls = CClass::getClassDirect(className, BUNDLE);
    auto made = cls ? cls->create() : nullptr;
    if (made) return made;
    CToolLog::o().error(std::string("reward dialog art \"").append(className).append("\" is not loaded"));
    return std::make_shared<display::Sprite>();
}

display::DisplayObjectPtr RewardDialogArt::part(const display::DisplayObjectPtr& root, const std::string& path) {
    display::DisplayObjectPtr at = root;
    size_t from = 0;
    // Each step searches below the part found before: "panel/level" finds panel first, then level
    // inside it. A step that finds nothing ends the walk with null.
    while (at && from <= path.size()) {
        const size_t slash = path.find('/', from);
        const std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        at = display::findDescendant(at, name);
        if (slash == std::string::npos) break;
        from = slash + 1;
    }
    return at;
}

display::TextFieldPtr RewardDialogArt::text(const display::DisplayObjectPtr& root, const std::string& path) {
    return std::dynamic_pointer_cast<display::TextField>(part(root, path));
}

void RewardDialogArt::setText(const display::TextFieldPtr& tf, const std::string& text) {
    if (tf) CFontUtils::setEmbeddedFonts(*tf, text);
}

std::string RewardDialogArt::lang(const std::string& key, const Json& params) {
    return CToolLanguage::o().getLanguageStringOrEmpty(key, params);
}

void RewardDialogArt::showCentredText(const display::DisplayObjectPtr& panel, const std::string& text) {
    // The qualified name is needed because the parameter text hides the method here.
    auto msg = RewardDialogArt::text(panel, "msg");
    if (!msg) return;
    setText(msg, text);
    msg->setAutoSize("center");
    // The height is read after the text and the auto size are set, since both can change it. A
    // background at y 100 with height 200 and a text 40 high give y = 100 + 100 - 20 = 180.
    if (auto bg = part(panel, "background")) msg->setY(bg->y() + bg->height() / 2 - msg->height() / 2);
}

display::DisplayObjectPtr RewardDialogArt::backdrop() {
    auto s = std::make_shared<display::Sprite>();
    s->setName("backdrop");
    const auto& cfg = CApplicationConfig::o();
    s->graphics().beginFill(0x000000, 0.6);
    s->graphics().drawRect(0, 0, cfg.STAGE_WIDTH, cfg.STAGE_HEIGHT);
    s->graphics().endFill();
    return s;
}

size_t RewardDialogArt::characters(const std::string& text) {
    size_t n = 0;
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped, so the three bytes of "×5"
    // count as 2.
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace zentrove
