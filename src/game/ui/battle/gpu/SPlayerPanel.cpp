#include "game/ui/battle/gpu/SPlayerPanel.h"

#include "game/ui/battle/PlayerPanel.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

SPlayerPanel::SPlayerPanel(PlayerPanel* playerPanel, const std::string& className)
    : QELLayer(className), _playerPanel(playerPanel), _className(className) {}

SPlayerPanel::~SPlayerPanel() = default;

void SPlayerPanel::initialize() { QELLayer::initialize(); }
void SPlayerPanel::build() {}
void SPlayerPanel::refreshWithPlayerData(std::shared_ptr<Player> player) { _player = std::move(player); }
void SPlayerPanel::setLife(double v) { _life = v; }
void SPlayerPanel::setSoldier(double v) { _soldier = v; }

}  // namespace zentrove
