#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class ChapterGuideScripts;
class LevelItem;
class MapScrollContainer;
class WorldMapChapterFrontView;

// The map of one chapter: the chapter art (background, path, level clips, hero,
// tower and dig entrances) scrolled sideways, with the front overlay above it.
// It collects the pushed level records while the player fights and plays them
// out when the player is back from the battle.
class WorldMapChapterView : public QCpuLayer {
public:
    static constexpr const char* NAME = "WorldMapChapterView";
    static constexpr double MAP_WIDTH = 1920;
    static constexpr double SCREEN_WIDTH = 960;
    static constexpr double SCREEN_HEIGHT = 640;
    static constexpr double MIN_OFFSET = -(MAP_WIDTH - SCREEN_WIDTH);

    // art: the chapter's clip; background: the view that shows the chapter's picture.
    WorldMapChapterView(DisplayObjectPtr art, int chapter, DisplayObjectPtr background);
    ~WorldMapChapterView() override;
    std::string className() const override { return NAME; }

    int chapter() const { return _chapter; }
    int levelCount() const { return _levelCount; }
    // The chapter's last record: its latest level reached.
    const Json& latestRecord() const { return _latest; }

    // True: the scroller ignores touches.
    void lockMoveMap(bool lock);
    // The return-from-battle refresh.
    void refreshUI();
    // Moves the map by d, clamped to MIN_OFFSET..0; with tween over time seconds.
    void boundCheck(double d, bool tween = false, double time = 0.5);
    double mapOffset() const;
    // At once, clamped.
    void setMapOffset(double x);

    std::shared_ptr<WorldMapChapterFrontView> frontView() const { return _front; }
    // The chapter clip; moves with the map.
    const DisplayObjectPtr& artNode() const { return _art; }
    DisplayObjectPtr towerButton() const { return _towerBtn; }
    DisplayObjectPtr digButton() const { return _digBtn; }
    bool towerButtonShown() const;
    // 1-based; null outside the chapter.
    LevelItem* levelItem(int level);
    void takeSnapshot();

    // The tutorial scripts.
    void startGuide();
    void checkGuide5();
    void checkGuideFirstInCardUp();
    bool unlockEightCardGuide();
    void guideFreeFight2();
    void startTowerGuide_1();
    void overTowerGuide_1();

protected:
    void onInitialize() override;
    void onDispose() override;
    void addButtonSound(platform::display::DisplayObject& object) override;

private:
    DisplayObjectPtr _art;
    int _chapter = 0;
    int _levelCount = 0;
    DisplayObjectPtr _background;
    Json _latest;
    std::shared_ptr<WorldMapChapterFrontView> _front;
    DisplayObjectPtr _towerBtn;
    DisplayObjectPtr _digBtn;
    std::shared_ptr<MapScrollContainer> _scroller;
    std::vector<std::shared_ptr<LevelItem>> _levelItems;
    std::unique_ptr<ChapterGuideScripts> _guideScripts;
    platform::Subscriptions _listening;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
