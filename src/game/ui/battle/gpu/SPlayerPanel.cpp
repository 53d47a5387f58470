/*
 * Fills a bundle sprite with one player's name, head picture, life and soldier count. build looks
 * up the labels and bars by name once, and refreshWithPlayerData then writes the player's values
 * into them through setLife and setSoldier. The two may come in either order: a player set early
 * is stored, and build shows it at the end. The head picture loads separately, and drawHead crops
 * it when the loader reports completion.
 */
#include "game/ui/battle/gpu/SPlayerPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/func/CFontUtils.h"
#include "engine/ui/func/CToolGpuImage.h"
#include "engine/ui/gpu/QELImageLoader.h"
#include "game/ui/battle/BattleViewArt.h"
#include "game/ui/battle/PlayerPanel.h"
#include "game/ui/battle/object/Player.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/Image.h"
#include "platform/display/gpu/Quad.h"
#include "platform/display/gpu/bundle/BundleSprite.h"
#include "platform/ui/Button.h"

namespace zentrove {

using platform::gpu::GpuTextField;
using platform::gpu::Image;

namespace {

constexpr double HEAD_W = 42.95, HEAD_H = 43.05;
// The same margin is cut from both sides: 15/118 is about 0.127, and 103/118 about 0.873, so the
// middle 88/118 of the picture remains.
constexpr double HEAD_CUT = 15.0 / 118.0, HEAD_KEEP = 103.0 / 118.0;

}  // namespace

SPlayerPanel::SPlayerPanel(PlayerPanel* playerPanel, const std::string& className)
    : QELLayer(className), _playerPanel(playerPanel), _className(className) {}

SPlayerPanel::~SPlayerPanel() = default;

void SPlayerPanel::initialize() {
    QELLayer::initialize();
    build();
}

void SPlayerPanel::build() {
    // A missing sprite leaves _content empty, so a later initialize tries again; once it exists,
    // the children are not built twice.
    if (_content) return;
    _content = BattleViewArt::sprite(_className);
    if (!_content) return;
    addChild(_content);
    if (auto pos = std::dynamic_pointer_cast<platform::display::DisplayObjectContainer>(
            _content->getChildByName("headpic_position"))) {
        _head = std::make_shared<QELImageLoader>();
        _head->setName("headImage");
        // Listens before any image source is set, so the completion of the first load is not
        // missed.
        _onHead = platform::listener([this] { drawHead(); });
        _head->addEventListener(QELImageLoader::EVENT_IMAGE_COMPLETE, _onHead);
        pos->addChild(_head);
    }
    _lifeLabel = BattleViewArt::text(_content.get(), "lifeLabel");
    _remainSoldierLabel = BattleViewArt::text(_content.get(), "remainSoldierLabel");
    _nameLabel = BattleViewArt::text(_content.get(), "nameLabel");
    _lifeBar = std::dynamic_pointer_cast<Image>(_content->getChildByName("lifeBar"));
    _soldierBar = std::dynamic_pointer_cast<Image>(_content->getChildByName("soldierBar"));
    // The full widths are taken before the first cut and stay the reference for later ones.
    if (_lifeBar) _lifeBarWidth = _lifeBar->width();
    if (_soldierBar) _soldierBarWidth = _soldierBar->width();

    _playerInfoButton = std::make_shared<platform::ui::Button>();
    _playerInfoButton->setName("playerInfoButton");
    // A fully transparent 246 x 62 quad gives the button its extent without covering the panel's
    // art.
    auto face = std::make_shared<platform::gpu::Quad>(246, 62, 0);
    face->setAlpha(0);
    _playerInfoButton->setDefaultIcon(face);
    _content->addChild(_playerInfoButton);
    if (_player) refreshWithPlayerData(_player);
}

void SPlayerPanel::drawHead() {
    if (!_head || !_head->image()) return;
    auto& img = *_head->image();
    img.setWidth(HEAD_W);
    img.setHeight(HEAD_H);
    // Corners run top left, top right, bottom left, bottom right; each gets the cropped position
    // in place of 0 or 1.
    img.setTexCoords(0, HEAD_CUT, HEAD_CUT);
    img.setTexCoords(1, HEAD_KEEP, HEAD_CUT);
    img.setTexCoords(2, HEAD_CUT, HEAD_KEEP);
    img.setTexCoords(3, HEAD_KEEP, HEAD_KEEP);
    // The picture can arrive after the refresh has flattened the panel, so it is flattened again
    // with the head in it.
    flatten();
}

void SPlayerPanel::refreshWithPlayerData(std::shared_ptr<Player> player) {
    _player = std::move(player);
    // The player is already stored here, which lets build show it later.
    if (!_player || !_content) return;
    setLife(PlayerPanel::lifeOf(*_player));
    setSoldier(PlayerPanel::remainSoldierOf(*_player));
    if (_nameLabel) _nameLabel->setText(PlayerPanel::textOf(*_player, "nickname"));
    const std::string head = PlayerPanel::textOf(*_player, "headpic");
    // An empty path keeps the present picture, and an unchanged one is not loaded again.
    if (_head && !head.empty() && head != _head->path()) _head->setImageSource(head);
    flatten();
}

// Both limits belong to the middle band: 13 is high, 12 and 5 are middle, 4 is low.
unsigned SPlayerPanel::lifeColor(long long n) {
    if (n > 12) return LIFE_HIGH_COLOR;
    if (n >= 5) return LIFE_MID_COLOR;
    return LIFE_LOW_COLOR;
}

void SPlayerPanel::setLife(double v) {
    _life = v;
    // Label and colour share the rounded value, so 12.4 shows 12 in the middle colour.
    const long long n = std::llround(v);
    if (_lifeLabel) {
        _lifeLabel->setText(std::to_string(n));
        _lifeLabel->setColor(lifeColor(n));
    }
    const double start = _player ? PlayerPanel::numberOf(*_player, "lifeStart") : 0;
    // Life 15 of a start of 20 gives 0.75. Without a player or a positive start there is nothing
    // to divide by, and the bar counts as full.
    _lifeFraction = start > 0 ? v / start : 1;
    if (_lifeBar) CToolGpuImage::cutImageWidth(*_lifeBar, _lifeFraction, _lifeBarWidth);
    // Keeps the reported share within 0 and 1: life 25 of 20 yields 1.25, stored as 1.
    _lifeFraction = std::clamp(_lifeFraction, 0.0, 1.0);
}

void SPlayerPanel::setSoldier(double v) {
    _soldier = v;
    if (_remainSoldierLabel) _remainSoldierLabel->setText(std::to_string(std::llround(v)));
    if (!_player || !PlayerPanel::hasKey(*_player, "soldierStart")) {
        _soldierFraction = 1;
    } else {
        const double start = PlayerPanel::numberOf(*_player, "soldierStart");
        // A start of 0 avoids the division: the bar is full if soldiers remain and empty if not. A
        // player without the key is treated as full above.
        _soldierFraction = start == 0 ? (v > 0 ? 1 : 0) : v / start;
    }
    if (_soldierBar) CToolGpuImage::cutImageWidth(*_soldierBar, _soldierFraction, _soldierBarWidth);
    _soldierFraction = std::clamp(_soldierFraction, 0.0, 1.0);
}

}  // namespace zentrove
