#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/ui/cpu/QCpuNode.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/OwnedTimers.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace zentrove {

class HeadImageLoader;

// One level on the chapter map, over its clip of the chapter art (children
// "levelNum", "flagMC", "bossFlag", "star1".."star3"). It shows a level
// progress record: the number, the stars of the highest difficulty passed,
// the boss flag and the level's head. A tap opens the level: on the first
// entry through its drama and the first-entry request, then by sending
// StoryEvent::CHOOSE_HARD with the record.
class LevelItem : public QCpuNode {
public:
    static constexpr double HEAD_SIZE = 93;
    static constexpr double STAR_DELAY_MS = 500;
    static constexpr double STAR_FPS = 60;
    static constexpr int STAR_LIT = 15;
    static constexpr int STAR_DARK = 1;
    static constexpr const char* NOT_OPEN = "关卡尚未开放！";
    static constexpr const char* FIRST_LOAD_ROUTE = "main.storyHandler.firstLoadOver";

    // Takes the clip as its own child; the item takes the clip's place (and position) in its parent.
    explicit LevelItem(std::shared_ptr<platform::display::MovieClip> clip);
    // Made on the clip and put where the clip was in its parent (same index).
    static std::shared_ptr<LevelItem> wrap(std::shared_ptr<platform::display::MovieClip> clip);
    ~LevelItem() override;
    // The head picture of a level: its easy row's "headpic", or the newer head of level 1-5 from version 2.2.0 on.
    static std::string headPictureOf(int chapter, int level);
    std::string className() const override { return "LevelItem"; }

    // Shows the record. With animate and a passHardType of 1 to 3 the new star
    // plays and the callback comes at its last frame; otherwise the callback is not used.
    void update(const Json& record, bool animate = false, std::function<void()> callback = nullptr);
    // Visible with its boss flag following isBossLevel, and takes taps.
    void show();
    // Invisible, takes no taps.
    void hide();
    // The item and its parts take taps, or not (the map's lock).
    void addListener();
    void removeListener();
    // The level clip (the chapter map reads its x).
    platform::display::DisplayObjectPtr getLevelIconDisplayObject() const { return _clip; }

    const Json& record() const { return _record; }
    // The head picture view (none before the first update).
    const std::shared_ptr<HeadImageLoader>& head() const { return _head; }
    // The head file the last update asked for.
    const std::string& headPicture() const { return _headPic; }
    platform::display::MovieClip* star(int i) const;
    platform::display::DisplayObject* bossFlag() const { return _bossFlag.get(); }
    platform::display::TextField* levelNum() const { return _levelNum.get(); }

    // The tap, as the clip's click runs it.
    void onTap();

    bool isBossLevel = false;
    // Answers true when the tap is taken by something else (a tutorial step).
    std::function<bool()> checkFn;

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    int chapter() const;
    int level() const;
    void showStars(int pass, bool animate, std::function<void()> callback);
    void showHead();
    void overDrama();
    void chooseHard();
    void setTouches(bool on);

    std::shared_ptr<platform::display::MovieClip> _clip;
    std::shared_ptr<platform::display::TextField> _levelNum;
    std::shared_ptr<platform::display::DisplayObjectContainer> _flagMC;
    platform::display::DisplayObjectPtr _bossFlag;
    std::shared_ptr<platform::display::MovieClip> _stars[3];
    std::shared_ptr<HeadImageLoader> _head;
    std::string _headPic;
    Json _record = Json::object();
    platform::Listener _tapListener;
    bool _listening = false;
    std::shared_ptr<std::function<void(const Json&)>> _dramaDone;
    std::pair<platform::display::DisplayObjectContainer*, int> _slot{nullptr, 0};
    platform::OwnedTimers _timers;
};

}  // namespace zentrove
