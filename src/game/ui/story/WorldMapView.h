#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/module/ParamRef.h"
#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"

namespace zentrove {

// The world map's chapters: each chapter's button, title and star percent, the
// hero at the newest chapter reached, the training-course and close buttons,
// and the first steps of the new player's tutorial, which lead into chapter 1.
class WorldMapView : public QCpuLayer {
public:
    static constexpr const char* LAYER_NAME = "WorldMapView";
    static constexpr const char* MOVE_HERO = "worldmap_move_hero";
    static constexpr const char* CHAPTER_MODULE = "CModuleWorldMapChapter";
    static constexpr const char* PRELUDE_MODULE = "CModuleWorldPrelude";
    static constexpr const char* DRAMA_MODULE = "CModuleDRAMA";
    static constexpr const char* BATTLE_GUIDE_MODULE = "CModuleBattleGuide";
    // The opening tutorial's dramas, before the first simulated battle and between the two.
    static constexpr int OPENING_DRAMA = 301;
    static constexpr int BETWEEN_DRAMA = 305;
    static constexpr const char* NOT_OPEN = "本章尚未开放！";
    static constexpr const char* ALL_CLEAR = "恭喜你已经通关";
    static constexpr int CHAPTERS = 8;
    static constexpr uint32_t EMPTY_RED = 0xEF0302;
    static constexpr uint32_t WHITE = 0xFFFFFF;

    explicit WorldMapView(platform::display::DisplayObjectPtr mc);

    // The tutorial step, then the lock or the drawing of the map.
    void refreshUI();
    // From the first showing on: refreshes on each return to the stage and hears the hero's move.
    void watchStage();

    // The percent of the chapter's stars: S of 3 x levels, to the nearest whole number (halves up); 0 without levels.
    static int starPercent(int stars, int levels);
    // The hero clip's standing frame at a chapter, and the walk into it (none: {0, 0}).
    static int standingFrame(int chapter);
    static std::pair<int, int> walkInto(int chapter);
    // A chapter is open when the story table has its level 1 at difficulty 1.
    static bool isChapterOpen(int chapter);

    platform::display::DisplayObject* part(const std::string& name) const;
    bool locked() const;
    bool movePending() const { return _pendingMove; }
    bool refreshHold() const { return _refreshHold; }
    // Whether the opening tutorial's battles are under way.
    bool openingRuns() const { return _openingRuns; }
    // The cards the two simulated battles give: "init_card1" / "init_card2" of the first "xdata" row.
    static uint32_t initCard(int battle);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    void tutorialStep();
    void taskIntroduction();
    void openingTutorial();
    // Chapter 1, entered once the running frame's work is done.
    void enterFirstChapter();
    void afterOpeningBattle(int battle);
    void enterWithCallback(const char* module, Json params, std::function<void()> then);
    void showChapterPointer();
    void lockMap();
    void drawMap();
    void playHero(int chapter);
    void onChapterTap(int chapter, bool onButton);
    void onClose();
    void onTraining();
    void onMoveHero();
    void wire(const std::string& name, std::function<void()> action);

    platform::display::DisplayObjectPtr _mc;
    bool _pendingMove = false;
    bool _refreshHold = false;
    bool _watching = false;
    bool _openingRuns = false;
    std::vector<std::pair<platform::display::DisplayObject*, platform::Listener>> _clicks;
    platform::Listener _onAdded;
    platform::Subscription _onMoveHero;
    // The tutorial step the training course calls back when it exits.
    std::shared_ptr<ParamRef::Callback> _preludeDone;
    // The step of the opening tutorial a drama or a simulated battle calls back.
    std::shared_ptr<ParamRef::Callback> _openingStep;
    // Task replies and guide callbacks that come after the view went do nothing.
    platform::Guard _guard;
};

}  // namespace zentrove
