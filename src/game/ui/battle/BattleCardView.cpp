#include "game/ui/battle/BattleCardView.h"

#include "engine/utils/CToolLog.h"
#include "game/ui/battle/gpu/SBattleCardView.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/GpuSprite.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"
#include "platform/display/gpu/bundle/BundleSprite.h"

namespace zentrove {

struct BattleCardView::Scroll {};

const platform::PropertyTable& CardContainer::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&platform::display::Sprite::classProperties());
        t.number<CardContainer>("x", &CardContainer::x, &CardContainer::setX)
            .number<CardContainer>("y", &CardContainer::y, &CardContainer::setY);
        return t;
    }();
    return table;
}

void CardContainer::setX(double v) {
    Sprite::setX(v);
    if (_sCardContainer) _sCardContainer->setX(v);
}

void CardContainer::setY(double v) {
    Sprite::setY(v);
    if (_sCardContainer) _sCardContainer->setY(v);
}

void CardContainer::setSCardContainer(std::shared_ptr<platform::gpu::GpuSprite> c) {
    _sCardContainer = std::move(c);
    if (_sCardContainer) {
        _sCardContainer->setX(x());
        _sCardContainer->setY(y());
    }
}

const platform::PropertyTable& BattleCardView::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&QCpuLayer::classProperties());
        using V = BattleCardView;
        t.number<V>("x", &V::x, &V::setX)
            .number<V>("y", &V::y, &V::setY)
            .number<V>("scaleX", &V::scaleX, &V::setScaleX)
            .number<V>("scaleY", &V::scaleY, &V::setScaleY)
            .boolean<V>("visible", &V::visible, &V::setVisible);
        return t;
    }();
    return table;
}

BattleCardView::BattleCardView(bool isMyCard, int cardIndex)
    : QCpuLayer(NAME), _isMyCard(isMyCard), _cardIndex(cardIndex) {
    _sBattleCardView = std::make_shared<SBattleCardView>(this);
    _cardContainer = std::make_shared<CardContainer>();
}

BattleCardView::~BattleCardView() {
    if (_sBattleCardView) _sBattleCardView->detach();
}

void BattleCardView::setX(double v) {
    QCpuLayer::setX(v);
    _sBattleCardView->setX(v + SBattleCardView::Card_Width / 2 * scaleX());
}

void BattleCardView::setY(double v) {
    QCpuLayer::setY(v);
    _sBattleCardView->setY(v + SBattleCardView::Card_Hegith / 2 * scaleY());
}

void BattleCardView::setScaleX(double v) {
    QCpuLayer::setScaleX(v);
    _sBattleCardView->setScaleX(v);
}

void BattleCardView::setScaleY(double v) {
    QCpuLayer::setScaleY(v);
    _sBattleCardView->setScaleY(v);
}

void BattleCardView::setVisible(bool v) {
    QCpuLayer::setVisible(v);
    _sBattleCardView->setVisible(v);
}

void BattleCardView::initGpuView(BattleGpuView&) { CToolLog::o().warn("[BattleCardView] the GPU layer is not merged yet"); }
void BattleCardView::dispose() { QCpuLayer::dispose(); }
void BattleCardView::onInitialize() {}
void BattleCardView::onDispose() { _disposed = true; }
void BattleCardView::refreshWithData(std::shared_ptr<Card> card) { _card = std::move(card); }
void BattleCardView::setSelected(bool value) { _selected = value; }
void BattleCardView::hideSelected(Callback cb) { if (cb) cb(); }
void BattleCardView::setIsGray(bool value) { _isGray = value; }
void BattleCardView::moveOut() {
    setY(outY());
    setVisible(false);
}
void BattleCardView::_showUnselectedCard() {}
void BattleCardView::_hideUnselectedCard() {}
void BattleCardView::startTriggerSkill(Callback callback, bool) { if (callback) callback(); }
void BattleCardView::stopTriggerSkill(Callback callback) { if (callback) callback(); }
void BattleCardView::addRestrictElementalTip(const std::shared_ptr<Card>&) {}
void BattleCardView::addElementalTip() {}
void BattleCardView::addBeRestrictElementalTip() {}
void BattleCardView::removeElementalTip() {}
void BattleCardView::addWinLabel(bool) {}
void BattleCardView::addLoseLabel(bool) {}
void BattleCardView::removeWinLabel() {}
void BattleCardView::removeLoseLabel() {}
void BattleCardView::showNoGroupTip(bool) {}
void BattleCardView::showSkillEffect(int) { dispatchStepEnd(); }
void BattleCardView::showLeadershipAnimation(const nlohmann::json&, int) { dispatchStepEnd(); }
void BattleCardView::showPowerAnimation(const nlohmann::json&, int) { dispatchStepEnd(); }
void BattleCardView::showStrengthAnimation(const nlohmann::json&, int) { dispatchStepEnd(); }
void BattleCardView::showStrengthTip(Callback callback) { if (callback) callback(); }
void BattleCardView::hideStrengthExpression() {}
void BattleCardView::hideStrengthTip() {}
void BattleCardView::showAddExpAnimation(const nlohmann::json&) { dispatchStepEnd(); }
void BattleCardView::showElementalHightLight(Callback callback) { if (callback) callback(); }
void BattleCardView::addContEffect(int) { dispatchStepEnd(); }
void BattleCardView::removeContEffect(int) { dispatchStepEnd(); }
void BattleCardView::hideAllContEffect() {}
void BattleCardView::showAllContEffect() {}
std::string BattleCardView::_getPlayerPanelName() const { return "player1"; }
void BattleCardView::tap() {
    if (_onTap) _onTap(*this);
}
void BattleCardView::dispatchStepEnd() { dispatchEventWith(STEP_END); }

}  // namespace zentrove
