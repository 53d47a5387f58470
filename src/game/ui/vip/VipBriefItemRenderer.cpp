/*
 * Fills a row's art clip from the loosely typed JSON record that the list hands over. The
 * constructor creates the clip and notes the name field's own colour, and each refresh then
 * redraws the name and the level clips from the current record. A row's "frame" field decides how
 * its values are read: text marks a grade row, a number marks an amount row. Without art the
 * object stays an empty row and refreshes return at once.
 */
#include "game/ui/vip/VipBriefItemRenderer.h"

#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "game/module/vip/CModuleVip.h"
#include "game/ui/vip/VipBenefits.h"
#include "platform/bundle/classic/ClassicClass.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/TextField.h"
#include "platform/display/TimelineClip.h"

namespace zentrove {

namespace display = platform::display;

namespace {

// A null clip or one without a timeline fails the cast and is left alone.
void gotoFrame(const display::DisplayObjectPtr& clip, int frame) {
    if (auto* tl = dynamic_cast<display::TimelineClip*>(clip.get())) tl->gotoAndStop(frame);
}

}  // namespace

VipBriefItemRenderer::VipBriefItemRenderer(const char* art) {
    setName("VipBriefItemRenderer");
    // The panel's bundle is loaded before its lists make rows.
    auto cls = CClass::getClassDirect(art, CModuleVip::BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip) {
        CToolLog::o().warn(std::string("[VipBriefItemRenderer] no ") + art + "; the row is empty");
        return;
    }
    addChild(_clip);
    // Grade rows recolour this field, so the art's colour is kept here to restore it on the next
    // refresh.
    if (auto* tf = dynamic_cast<display::TextField*>(part("mName").get())) _nameColor = tf->textColor();
}

display::DisplayObjectPtr VipBriefItemRenderer::part(const std::string& name) const {
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

std::optional<uint32_t> VipBriefItemRenderer::gradeColor(const std::string& grade) {
    if (grade == "A") return 0xAD35FD;
    if (grade == "S") return 0xFC3E20;
    if (grade == "B") return 0x0066FF;
    return std::nullopt;
}

void VipBriefItemRenderer::drawNameAndValues() {
    const Json& row = data();
    auto* name = dynamic_cast<display::TextField*>(part("mName").get());
    if (name) {
        CFontUtils::setEmbeddedFonts(*name, LooseValue::text(LooseValue::field(row, "itemName")));
        name->setTextColor(_nameColor);
    }
    const Json& frame = LooseValue::field(row, "frame");
    // Levels count from 1, and "value1" names both the clip in the art and the field in the row.
    for (int l = 1; l <= VipBenefits::LEVELS; ++l) {
        auto clip = part("value" + std::to_string(l));
        if (!clip) continue;
        const Json& value = LooseValue::field(row, "value" + std::to_string(l));
        if (frame.is_string()) {
            // A grade row: 1 not included, 2 included.
            gotoFrame(clip, LooseValue::whole(value, 1));
            continue;
        }
        if (VipBenefits::isZero(value)) {
            gotoFrame(clip, 1);
            continue;
        }
        // A missing or unreadable frame falls back to 5. The text field is looked up only after
        // the jump, so it is one that the clip holds on the shown frame.
        gotoFrame(clip, LooseValue::whole(frame, 5));
        if (auto* tf = dynamic_cast<display::TextField*>(display::findDescendant(clip, "value").get()))
            CFontUtils::setEmbeddedFonts(*tf, LooseValue::text(value));
    }
    // Comes after the reset to _nameColor above, so a grade without a colour keeps the art's own.
    if (name && frame.is_string()) {
        if (auto color = gradeColor(frame.get<std::string>())) name->setTextColor(*color);
    }
}

void VipBriefItemRenderer::refreshData() {
    if (!_clip) return;
    setVisible(!data().is_null());
    if (data().is_null()) return;
    drawNameAndValues();
}

}  // namespace zentrove
