#pragma once
#include <memory>

namespace zentrove {

class WorldMapChapterView;

// The tutorial steps of the chapter map: a fixed chain of tests on the guide
// progress, the chapter's latest level and the unlock flags. Each step that
// applies passes a guide step, lights a button, shows a message or a shared
// guide clip and waits for the player. The view owns it; every listener and
// tap it sets goes with it, and the shared clips are only taken off their
// parents, never disposed.
class ChapterGuideScripts {
public:
    static constexpr const char* LOSE_EVENT = "lose_chabnggle";
    static constexpr const char* WIN_EVENT = "win_chabnggle";
    static constexpr const char* FREE_FIGHT_CLOSED = "onCloseFreeBattle:dqx";

    explicit ChapterGuideScripts(WorldMapChapterView& view);
    ~ChapterGuideScripts();
    ChapterGuideScripts(const ChapterGuideScripts&) = delete;
    ChapterGuideScripts& operator=(const ChapterGuideScripts&) = delete;

    // The main chain; run when the view is built, after a refresh and on a
    // return to the map with nothing queued.
    void startGuide();
    // The card-button pointer.
    void checkGuide5();
    // The card-upgrade pointer.
    void checkGuideFirstInCardUp();
    // Level 7's tap check: true while the eight-card hint takes the tap.
    bool unlockEightCardGuide();
    // The free fight's second hint, once its introduction has closed.
    void guideFreeFight2();
    void startTowerGuide_1();
    void overTowerGuide_1();

    bool gotLose() const { return _getLose; }

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
    bool _getLose = false;
};

}  // namespace zentrove
