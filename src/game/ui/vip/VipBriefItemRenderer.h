#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

// One line of the VIP benefits overview ("game.vip.briefitem"): the name and a
// value clip per VIP level. The panel's rows draw the same parts through it.
class VipBriefItemRenderer : public CListItemRender {
public:
    static constexpr const char* ART = "game.vip.briefitem";

    VipBriefItemRenderer() : VipBriefItemRenderer(ART) {}
    std::string className() const override { return "VipBriefItemRenderer"; }

    void refreshData() override;
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }

    // The name's colour of a grade row ("A", "S", "B"); none for "DIG" and number rows.
    static std::optional<uint32_t> gradeColor(const std::string& grade);

protected:
    explicit VipBriefItemRenderer(const char* art);
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    // Name and value clips, common to both renderers.
    void drawNameAndValues();

    platform::display::DisplayObjectPtr _clip;
    double _nameColor = 0xFFFFFF;
};

}  // namespace zentrove
