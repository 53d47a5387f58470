#include "game/ui/story/WorldMapChapterFrontView.h"

namespace zentrove {

// First cut: the parts are read and wired in the next step.
WorldMapChapterFrontView::WorldMapChapterFrontView() : QCpuLayer("WorldMapChapterFrontView") {}
WorldMapChapterFrontView::~WorldMapChapterFrontView() = default;
void WorldMapChapterFrontView::setChapterName(int) {}
void WorldMapChapterFrontView::updateComeIn(int) {}
void WorldMapChapterFrontView::updateProgress(int, int) {}
void WorldMapChapterFrontView::checkGuide() {}
void WorldMapChapterFrontView::addCardTip() {}
void WorldMapChapterFrontView::addShopTip() {}
void WorldMapChapterFrontView::onShopBtnClick(platform::Event*) {}
void WorldMapChapterFrontView::onCardBtnClick(platform::Event*) {}
void WorldMapChapterFrontView::setInteractive(bool on) {
    setMouseEnabled(on);
    setMouseChildren(on);
}
platform::display::DisplayObject* WorldMapChapterFrontView::part(const std::string&) const { return nullptr; }
double WorldMapChapterFrontView::energyBarWidth() const { return 0; }
const std::string& WorldMapChapterFrontView::energyText() const {
    static const std::string none;
    return none;
}
void WorldMapChapterFrontView::onInitialize() {}
void WorldMapChapterFrontView::onDispose() {}
void WorldMapChapterFrontView::addButtonSound(platform::display::DisplayObject& object) {
    QCpuLayer::addButtonSound(object);
}
void WorldMapChapterFrontView::build() {}
void WorldMapChapterFrontView::drawEnergy(double) {}
void WorldMapChapterFrontView::drawBadges() {}
void WorldMapChapterFrontView::removeGuide5() {}
void WorldMapChapterFrontView::onBuyEnergy() {}
void WorldMapChapterFrontView::onClose() {}
void WorldMapChapterFrontView::unlockChapterMap() {}

}  // namespace zentrove
