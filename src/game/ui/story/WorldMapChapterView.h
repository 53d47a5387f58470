#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/Subscription.h"

namespace zentrove {

class ChapterGuideScripts;
class LevelItem;
class MapScrollContainer;
class WorldMapChapterFrontView;
namespace platform::display {
class DisplayObjectContainer;
class TimelineClip;
}  // namespace platform::display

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
    static constexpr double MIDDLE_X = SCREEN_WIDTH / 2;
    static constexpr double HERO_FPS = 30;
    static constexpr double PATH_FPS = 45;
    static constexpr double REVEAL_WAIT_SECONDS = 0.5;
    static constexpr double REVEAL_FADE_SECONDS = 44.0 / 60.0;
    static constexpr double WALK_WAIT_SECONDS = 0.5;
    static constexpr double MOVE_SECONDS = 0.5;
    static constexpr const char* PUSH_NEW_LEVEL = "storyNewLevel";
    static constexpr const char* MOVE_HERO = "worldmap_move_hero";
    static constexpr const char* PATH_COMPLETE = "path_complete";
    static constexpr const char* DIFFICULTY_MODULE = "CModuleDifficultChoose";
    static constexpr const char* TOWER_MODULE = "CModuleTower";
    static constexpr const char* DIG_MODULE = "CModuleDig";
    static constexpr const char* SHARE_MODULE = "CModuleShareWeibo";
    // The chapter whose dig site leads nowhere.
    static constexpr int NO_DIG_CHAPTER = 5;

    // The chapter's income: passHardType x the chapter's income x the player
    // level's map percentage over the records, cut to a whole number after each
    // addition; 0 without either row.
    static int calCrtChapterIncome(const Json& records, int chapter, int playerLevel);
    // The stars earned over the records.
    static int starsOf(const Json& records);
    // The announcement of a newly opened tower.
    static std::string towerAnnouncement(int chapter);
    // The analytics event for reaching a level of the first chapter, "" for others.
    static std::string levelReachedEvent(int chapter, int level);
    // Whether passing this record completes its chapter (the share offer).
    static bool completesChapter(const Json& record);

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

    // The refresh's state.
    const Json& updatedLevels() const { return _updatedLevelArr; }
    bool isRefreshing() const { return _isRefreshUI; }
    bool isUpLevelItem() const { return _isUpLevelItem; }
    bool isHeroMoving() const { return _isHeroMove; }
    bool isLocked() const { return _locked; }
    const std::shared_ptr<MapScrollContainer>& scroller() const { return _scroller; }
    platform::display::TimelineClip* heroClip() const { return _heroClip; }
    platform::display::TimelineClip* pathClip() const { return _pathClip; }
    DisplayObjectPtr heroFigure() const;
    int chapterIncome() const { return _income; }
    int stars() const { return _stars; }

protected:
    void onInitialize() override;
    void onDispose() override;
    void addButtonSound(platform::display::DisplayObject& object) override;

private:
    // A clip stepped by time from one frame to another, at most one frame per display frame.
    struct Stepper {
        platform::display::TimelineClip* clip = nullptr;
        DisplayObjectPtr node;
        int start = 0, stop = 0;
        double lastStep = 0;
        double rate = 0;
        std::function<void()> onEnd;
        platform::Listener watch;
    };

    void build();
    Json chapterRecords() const;
    void hearEvents();
    void followMap();
    void updateNumbers();
    void lockInteractive();
    void unLockInteractive();
    void setTowerShown(bool shown);
    void setDigShown(bool shown);
    void onChooseHard(const Json& record);
    void onTowerTap();
    void onDigTap();
    void onNewLevelPush(const Json& body);
    void onViewTap();
    void onScrollStart();
    void onScrollEnd();
    void afterStar();
    void walkTo(const Json& record);
    void revealAndDrawPath(const Json& record, const Json& walk);
    void sideDone();
    void moveHeroMC(int start, int stop);
    void walkEnded();
    void checkToStartGuide();
    void offerShare(int chapter);
    void step(Stepper& stepper, platform::display::TimelineClip* clip, int start, int stop, double rate,
              std::function<void()> onEnd);
    void stopStepper(Stepper& stepper);
    void stepFrame(Stepper& stepper);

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
    std::shared_ptr<platform::display::DisplayObjectContainer> _mapLayer;
    DisplayObjectPtr _heroNode;
    DisplayObjectPtr _pathNode;
    platform::display::TimelineClip* _heroClip = nullptr;
    platform::display::TimelineClip* _pathClip = nullptr;
    DisplayObjectPtr _towerContainer;
    DisplayObjectPtr _digHitArea;
    DisplayObjectPtr _hitCover;

    // Pushed records not yet shown.
    Json _updatedLevelArr = Json::array();
    bool _isRefreshUI = false;
    bool _isUpLevelItem = false;
    bool _isHeroMove = false;
    bool _locked = false;
    bool _built = false;
    int _sidesLeft = 0;
    Json _walkTarget;
    Json _walkRow;
    int _income = 0;
    int _stars = 0;

    Stepper _heroStep;
    Stepper _pathStep;
    platform::Listener _pathComplete;
    std::shared_ptr<std::function<void(const Json&)>> _pushAction;
    platform::Subscriptions _listening;
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
