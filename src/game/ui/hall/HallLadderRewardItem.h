#pragma once
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

// One band of ranks of the rank rewards ("hall.ladder.reward.item"): the band
// shown only by the frame of rankMC, and the reward's amount beside its icon.
class HallLadderRewardItem : public CListItemRender {
public:
    static constexpr const char* ART = "hall.ladder.reward.item";
    static constexpr double CLIP_Y = 10;

    HallLadderRewardItem();
    std::string className() const override { return "HallLadderRewardItem"; }

    void refreshData() override;
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }

    // "1" for a band of one rank, else "2-10".
    static std::string bandText(const Json& row);
    // The rankMC frame of a band text (1 to 7), or 0 for a band the art has no frame for.
    static int bandFrame(const std::string& band);

private:
    platform::display::DisplayObjectPtr part(const std::string& name) const;

    platform::display::DisplayObjectPtr _clip;
};

}  // namespace zentrove
