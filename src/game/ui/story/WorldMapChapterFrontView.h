#pragma once
#include <memory>
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

// The fixed layer over the scrolling chapter map: the chapter's name, the
// energy meter with its buy button, the star progress, the chapter income,
// the shop and card buttons with their badges and tutorial glows, and the
// close button back to the world map. Built on the class
// "game.qel.story.view.Froground" of "chapterFront.bundle", which the chapter
// module has loaded.
class WorldMapChapterFrontView : public QCpuLayer {
public:
    static constexpr const char* CLASS_NAME = "game.qel.story.view.Froground";
    static constexpr const char* BUNDLE = "chapterFront.bundle";
    static constexpr const char* COVER_CLASS = "qel.game.view.story.FrontCover";
    static constexpr const char* LEVEL_CLIP_CLASS = "qel.game.view.story.LevelClip";
    static constexpr double BAR_WIDTH = 220;

    WorldMapChapterFrontView();
    ~WorldMapChapterFrontView() override;
    std::string className() const override { return "WorldMapChapterFrontView"; }

    // The chapter-name clip shows frame = chapter.
    void setChapterName(int chapter);
    void updateComeIn(int income);
    void updateProgress(int now, int total);
    // Card and shop buttons, badges and tutorial glows from the guide progress.
    void checkGuide();
    void addCardTip();
    void addShopTip();
    void onShopBtnClick(platform::Event* e = nullptr);
    void onCardBtnClick(platform::Event* e = nullptr);
    // The chapter map's lock: the overlay with its parts takes touches, or not.
    void setInteractive(bool on);

    // The overlay's clip (none when the class is missing) and the two buttons.
    const platform::display::MovieClipPtr& ui() const { return _ui; }
    const platform::display::DisplayObjectPtr& shopBtn() const { return _shopBtn; }
    const platform::display::DisplayObjectPtr& cardBtn() const { return _cardBtn; }

    // Parts, for the chapter map's tutorial and tests.
    platform::display::DisplayObject* part(const std::string& path) const;
    double energyBarWidth() const;
    std::string energyText() const;

protected:
    void onInitialize() override;
    void onDispose() override;
    void addButtonSound(platform::display::DisplayObject& object) override;

private:
    void build();
    void drawEnergy(double energy);
    void drawBadges();
    void removeGuide5();
    void onBuyEnergy();
    void onClose();
    // Lets the chapter map scroll again.
    static void unlockChapterMap();

    platform::display::MovieClipPtr _ui;
    platform::display::DisplayObjectPtr _closeBtn, _shopBtn, _cardBtn, _addEnergyBtn;
    platform::display::DisplayObjectPtr _payBackTip, _discountTip, _maskMC;
    std::shared_ptr<platform::display::DisplayObjectContainer> _shopContainer, _cardContainer;
    std::shared_ptr<platform::display::MovieClip> _chapterNameMC;
    std::shared_ptr<platform::display::TextField> _actionTxt, _progressTxt, _comeinTxt;
    platform::Subscriptions _listening;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
