#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

// The ladder's rules over everything, from the classic root's popup layer; its confirm button takes it down.
class HallLadderRuleView : public QCpuLayer {
public:
    static constexpr const char* NAME = "HallLadderRuleView";
    static constexpr const char* CLASS_NAME = "hall.ladder.rule";
    static constexpr const char* BUNDLE = "hall.bundle";

    explicit HallLadderRuleView(DisplayObjectPtr clip);
    std::string className() const override { return NAME; }

    // A new rules view on the popup layer; none (logged) when the art is missing.
    static std::shared_ptr<HallLadderRuleView> show();

    DisplayObjectPtr part(const std::string& name) const;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    DisplayObjectPtr _clip;
    DisplayObjectPtr _confirm;
    platform::Listener _onConfirm;
};

}  // namespace zentrove
