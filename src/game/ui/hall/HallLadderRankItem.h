#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/CListItemRender.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

class HeadImageLoader;

// One player of the ladder rank list ("hall.laddertop.item"): medal or rank
// text, score, name and head; a tap opens the player's profile.
class HallLadderRankItem : public CListItemRender {
public:
    static constexpr const char* ART = "hall.laddertop.item";
    static constexpr double HEAD_SIZE = 64;

    HallLadderRankItem();
    std::string className() const override { return "HallLadderRankItem"; }

    void refreshData() override;
    void destroy() override;

    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    const std::shared_ptr<HeadImageLoader>& head() const { return _head; }

    // The row with the keys the server may leave out written in: rank "", score "0", level "1", nickname
    // and headpic "". Anything but an object becomes a row of those alone.
    static Json withDefaults(const Json& row);

private:
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    void onTap();

    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<HeadImageLoader> _head;
    platform::Listener _tap;
};

}  // namespace zentrove
