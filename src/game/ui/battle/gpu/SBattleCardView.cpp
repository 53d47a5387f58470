/*
 * Pairs a card's drawing on the GPU tree with a transparent button that passes taps to the classic
 * card view. The constructor builds the whole tree at once. The link to the classic view can be
 * cut by detach or dispose, and taps then do nothing.
 */
#include "game/ui/battle/gpu/SBattleCardView.h"

#include "game/ui/battle/BattleCardView.h"
#include "game/ui/card/SSmallCardView.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/Quad.h"
#include "platform/ui/Button.h"

namespace zentrove {

SBattleCardView::SBattleCardView(BattleCardView* cpuCardView)
    : QELSprite("SBattleCardView"), _cpuCardView(cpuCardView) {
    // 192 / 2 = 96 and 209 / 2 = 104.5.
    setPivotX(Card_Width / 2);
    setPivotY(Card_Hegith / 2);
    _scardContainer = std::make_shared<platform::gpu::GpuSprite>();
    _scardContainer->setName("scardContainer");
    _cardContent = std::make_shared<SSmallCardView>();
    _scardContainer->addChild(_cardContent);
    addChild(_scardContainer);

    _button = std::make_shared<platform::ui::Button>();
    _button->setName("cardButton");
    // The invisible quad gives the button its touch area; added after the container, the button
    // lies above the face and its overlays.
    auto face = std::make_shared<platform::gpu::Quad>(Card_Width, Card_Hegith, 0);
    face->setAlpha(0);
    _button->setDefaultIcon(face);
    _onTriggered = platform::listener([this] {
        if (auto* view = _cpuCardView.get()) view->tap();
    });
    _button->addEventListener(platform::ui::Button::TRIGGERED, _onTriggered);
    addChild(_button);
}

SBattleCardView::~SBattleCardView() = default;

void SBattleCardView::dispose() {
    _cpuCardView.reset();
    if (_button) _button->removeEventListener(platform::ui::Button::TRIGGERED, _onTriggered);
    if (_cardContent) _cardContent->dispose();
    QELSprite::dispose();
}

}  // namespace zentrove
