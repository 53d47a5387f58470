#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/ui/gpu/QELSprite.h"
#include "platform/Guard.h"

namespace zentrove {

// The round banner: slides across with the round number once it is on the
// GPU stage, its time divided by the battle speed, then removes itself and
// calls back once.
class RoundTipView : public QELSprite {
public:
    static constexpr const char* NAME = "RoundTipView";
    static constexpr double START_X = 327.2;
    static constexpr double START_Y = 287.45;
    static constexpr double MID_X = 227.2;
    static constexpr double END_X = 427.2;
    static constexpr double IN_SECONDS = 0.3;
    static constexpr double OUT_SECONDS = 0.6;

    explicit RoundTipView(int roundNum, std::function<void()> onComplete = nullptr);
    ~RoundTipView() override;
    std::string className() const override { return NAME; }
    void dispose() override;

    int roundNum() const { return _roundNum; }
    // The whole slide in seconds at the current battle speed.
    static double duration();

protected:
    void onInitialize() override;

private:
    void finish();

    int _roundNum;
    std::function<void()> _onComplete;
    bool _disposed = false;
    platform::Guard _guard;
};

}  // namespace zentrove
