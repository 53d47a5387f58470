#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"

namespace zentrove {

class CardView;

// What a ladder season pays ("hall.ladder.season"): the first row's card at
// full size and up to six amounts. It covers the whole stage, so nothing
// below takes taps until it closes.
class HallLadderSeasonRewardView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HallLadderSeasonRewardView";
    static constexpr const char* ART = "hall.ladder.season";
    static constexpr int SLOTS = 6;
    static constexpr double CARD_DX = -3, CARD_DY = -2, CARD_SCALE = 157.0 / 198.0;

    explicit HallLadderSeasonRewardView(std::function<void()> onClose = nullptr);
    ~HallLadderSeasonRewardView() override;
    std::string className() const override { return NAME; }

    // Draws the rows in the order given; call once the view is on the stage (the card face builds there).
    void refreshWithData(const Json& rows);
    // Calls the close callback once, then removes and disposes the view.
    void close();

    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    const std::shared_ptr<CardView>& cardView() const { return _cardView; }

    // Season rows ordered by rank as numbers; rows without a numeric rank keep their order after them.
    static Json sortedByRank(const Json& rows);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    platform::display::DisplayObjectPtr part(const std::string& name) const;
    void onCardTap();

    platform::display::DisplayObjectPtr _clip;
    std::shared_ptr<CardView> _cardView;
    std::function<void()> _onClose;
    bool _closed = false;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _taps;
};

}  // namespace zentrove
