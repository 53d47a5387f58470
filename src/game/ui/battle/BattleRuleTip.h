#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Guard.h"
#include "platform/display/MovieClip.h"

namespace zentrove {

// The one tutorial tip of the first story levels: one object and one clip for
// the whole run, switched to the frame a step asks for.
class BattleRuleTip : public QCpuLayer {
public:
    static constexpr const char* NAME = "BattleRuleTip";
    static constexpr const char* CLASS_NAME = "battle.ruleTip";
    static constexpr const char* BUNDLE_FILE = "battle_ruleTip.bundle";

    static BattleRuleTip& o();
    static std::shared_ptr<BattleRuleTip> shared();
    // A text to read over the hand: never hit, so the cards below keep their presses.
    platform::display::DisplayObject* hitTestMouse(platform::display::Point local, bool& hit) override;
    // Switches the one tip to frame and gives it; the caller adds it where it wants.
    static std::shared_ptr<BattleRuleTip> getRuleTipWithFrame(int frame);
    // Takes the tip off its parent, when it has one.
    static void removeFromParent();
    // Forgets the tip (tests).
    static void reset();

    BattleRuleTip();
    ~BattleRuleTip() override;
    std::string className() const override { return NAME; }

    void changeToFrame(int frame);
    int frame() const { return _frame; }
    const std::shared_ptr<platform::display::MovieClip>& clip() const { return _clip; }

protected:
    void onInitialize() override;

private:
    int _frame = 1;
    std::shared_ptr<platform::display::MovieClip> _clip;
    platform::Guard _guard;
};

}  // namespace zentrove
