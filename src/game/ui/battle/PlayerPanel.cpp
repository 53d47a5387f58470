#include "game/ui/battle/PlayerPanel.h"

#include "game/ui/battle/gpu/SPlayerPanel.h"
#include "platform/display/MovieClip.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleClip.h"

namespace zentrove {

struct PlayerPanel::Scroll {};

const platform::PropertyTable& PlayerPanel::classProperties() {
    static const platform::PropertyTable table = [] {
        platform::PropertyTable t(&QCpuLayer::classProperties());
        t.number<PlayerPanel>("x", &PlayerPanel::x, &PlayerPanel::setX)
            .number<PlayerPanel>("y", &PlayerPanel::y, &PlayerPanel::setY);
        return t;
    }();
    return table;
}

PlayerPanel::PlayerPanel(const std::string& className, const std::string& gpuClassName)
    : QCpuLayer(NAME), _className(className) {
    _sPlayerPanel = std::make_shared<SPlayerPanel>(this, gpuClassName);
}

PlayerPanel::~PlayerPanel() {
    if (_sPlayerPanel) _sPlayerPanel->detach();
}

void PlayerPanel::setX(double v) {
    QCpuLayer::setX(v);
    _sPlayerPanel->setX(v);
}

void PlayerPanel::setY(double v) {
    QCpuLayer::setY(v);
    _sPlayerPanel->setY(v);
}

void PlayerPanel::onInitialize() {}
void PlayerPanel::onDispose() { _disposed = true; }
void PlayerPanel::initGpuView(BattleGpuView&) {}
void PlayerPanel::refreshWithPlayerData(std::shared_ptr<Player> player) { _playerInfo = std::move(player); }
void PlayerPanel::showSkillEffect(const nlohmann::json&) { dispatchStepEnd(); }
void PlayerPanel::showLifeAnimation(const nlohmann::json&, int) { dispatchStepEnd(); }
void PlayerPanel::minusASoldier() {}
void PlayerPanel::showSoldierAnimation(const nlohmann::json&, int) { dispatchStepEnd(); }
void PlayerPanel::addContEffect(int, const std::string&) { dispatchStepEnd(); }
void PlayerPanel::removeContEffect(int) { dispatchStepEnd(); }
void PlayerPanel::_addChangeNumMC(double, int, const std::string&) {}
void PlayerPanel::_beforeAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>&) {}
void PlayerPanel::_afterAddChangeNumMC(const std::shared_ptr<platform::gpu::BundleClip>&) {}
void PlayerPanel::dispatchStepEnd() { dispatchEventWith(STEP_END); }

}  // namespace zentrove
