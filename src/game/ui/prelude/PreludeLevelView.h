#pragma once
#include <functional>
#include <memory>

#include "engine/ui/cpu/QCpuNode.h"
#include "game/data/prelude/CDataPrelude.h"
#include "platform/Guard.h"

namespace zentrove {

class HeadImageLoader;

// One level button of the training course over its clip (g1 .. g6): the level's head under the
// clip's art, the complete flag, and a tap that plays the level's drama and opens the detail panel.
class PreludeLevelView : public QCpuNode {
public:
    static constexpr double HEAD_SIZE = 93;
    static constexpr int LAST_LEVEL = 6;

    PreludeLevelView(platform::display::DisplayObjectPtr mc, PreludeLevel record);
    std::string className() const override { return "PreludeLevelView"; }

    void enableClick();
    void disableClick();
    void setComplete();
    void setUncomplete();

    const PreludeLevel& record() const { return _record; }
    bool clickable() const { return _clickable; }
    const platform::display::DisplayObjectPtr& clip() const { return _mc; }
    platform::display::DisplayObject* completeFlag() const;
    const std::shared_ptr<HeadImageLoader>& head() const { return _head; }

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void onTap();

    platform::display::DisplayObjectPtr _mc;
    PreludeLevel _record;
    bool _clickable = true;
    std::shared_ptr<HeadImageLoader> _head;
    platform::Listener _onClick;
    // The drama's end, held while the drama plays: the module holds only a reference to it.
    std::shared_ptr<std::function<void(const Json&)>> _dramaDone;
    platform::Guard _guard;
};

}  // namespace zentrove
