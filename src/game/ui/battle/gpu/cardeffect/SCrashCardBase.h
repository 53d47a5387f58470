#pragma once
#include <functional>
#include <memory>

namespace zentrove {

class BattleView;
class BattleCardView;

// A card striking the opposing player: it flies at the other side's panel
// and back in fixed time, with the impact sound at the turn. Make it with
// std::make_shared.
class SCrashCardBase : public std::enable_shared_from_this<SCrashCardBase> {
public:
    // The strike point's x (on the GPU layer, the card's centre).
    static constexpr double STRIKE_X = 432.95;
    static constexpr double OUT_SECONDS = 0.3;     // wobble, swell and tilt before the strike
    static constexpr double STRIKE_SECONDS = 0.5;  // each way

    SCrashCardBase(BattleView* battleView, BattleCardView* cpuCardView, std::function<void()> onComplete = nullptr,
                   bool bigShake = false);
    virtual ~SCrashCardBase();

    virtual void complete();
    virtual void showEffect();
    bool bigShake() const { return _bigShake; }

protected:
    // The strike point's y of this side.
    virtual double strikeY() const = 0;
    virtual void _showEffect();
    virtual void _impact();

    std::weak_ptr<BattleCardView> _cpuCardView;
    std::function<void()> _onComplete;
    bool _bigShake = false;
    bool _completed = false;
    double _homeX = 0, _homeY = 0;
};

}  // namespace zentrove
