#pragma once
#include <memory>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

// One difficulty of the level on the difficulty choice: its reward box, its
// pass condition, whether it is open, and the challenge its panel starts.
class DifficultyLevelItem : public QCpuNode {
public:
    // Takes the panel in: the item stands where the panel stood.
    DifficultyLevelItem(platform::display::DisplayObjectPtr panel, int chapter, int level, int difficulty, int nowPass,
                        bool isPassed);

    int chapter() const { return _chapter; }
    int level() const { return _level; }
    int difficulty() const { return _difficulty; }
    int nowPass() const { return _nowPass; }
    bool isPassed() const { return _isPassed; }

    platform::display::DisplayObject* main() const;
    platform::display::DisplayObject* challengeBtn() const;
    platform::display::DisplayObject* boxMC() const;
    platform::display::DisplayObject* lockMC() const;

    // The box frame the item shows: the row's box until this difficulty has been passed, then 1.
    static int boxFrame(int rowBox, int difficulty, int nowPass);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void challenge(platform::Event& e);

    platform::display::DisplayObjectPtr _panel;
    int _chapter, _level, _difficulty, _nowPass;
    bool _isPassed;
    platform::Listener _onTap;
};

}  // namespace zentrove
