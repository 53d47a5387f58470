#pragma once
#include <memory>
#include <string>

#include "engine/ui/ViewRef.h"
#include "engine/ui/gpu/QELSprite.h"
#include "platform/EventDispatcher.h"

namespace zentrove {

class BattleCardView;
class SSmallCardView;

namespace platform::ui {
class Button;
}
namespace platform::gpu {
class GpuSprite;
}

// The GPU twin of a battle card: its container holds the face and every GPU
// overlay; a transparent button as large as the card lies on top. Its pivot
// is the card's centre.
class SBattleCardView : public QELSprite {
public:
    static constexpr double Card_Width = 192;
    static constexpr double Card_Hegith = 209;

    explicit SBattleCardView(BattleCardView* cpuCardView);
    ~SBattleCardView() override;
    std::string className() const override { return "SBattleCardView"; }

    const std::shared_ptr<platform::gpu::GpuSprite>& scardContainer() const { return _scardContainer; }
    const std::shared_ptr<SSmallCardView>& cardContent() const { return _cardContent; }
    const std::shared_ptr<platform::ui::Button>& button() const { return _button; }
    // The owning classic view; none once it has gone.
    BattleCardView* cpuCardView() const { return _cpuCardView.get(); }
    void detach() { _cpuCardView.reset(); }

    void dispose() override;

private:
    ViewRef<BattleCardView> _cpuCardView;
    std::shared_ptr<platform::gpu::GpuSprite> _scardContainer;
    std::shared_ptr<SSmallCardView> _cardContent;
    std::shared_ptr<platform::ui::Button> _button;
    platform::Listener _onTriggered;
};

}  // namespace zentrove
