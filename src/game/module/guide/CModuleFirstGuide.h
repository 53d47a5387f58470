#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
#include "engine/module/ParamRef.h"
#include "platform/Guard.h"
#include "platform/display/DisplayObject.h"

namespace zentrove {

// The opening of a new player: the opening film over a photograph of the
// hub's daytime background, optionally the guide character's drama, then the
// scrolling story brief with a skip button; it passes "guide0" and goes to
// the gaming state. Three switches of "xdataDic" shape it.
class CModuleFirstGuide : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleFirstGuide";
    static constexpr const char* BG_CLASS = "main.bg_day";
    static constexpr const char* BG_BUNDLE = "mainbg_day.bundle";
    static constexpr const char* CLIP_CLASS = "qel.zentrove.opencg";
    static constexpr const char* CLIP_BUNDLE = "gameopening.bundle";
    static constexpr const char* SKIP_CLASS = "qel.game.view.guide.SkipBtn";
    static constexpr const char* SKIP_BUNDLE = "guide.bundle";
    static constexpr const char* SKIP_NAME = "skipBtn";
    static constexpr const char* CLIP_NAME = "opencg";
    static constexpr const char* GUIDE = "guide0";
    static constexpr const char* DRAMA_ID = "494";
    static constexpr double SKIP_X = 439;
    static constexpr double SKIP_Y = 480.6;
    // The film: the music starts at MUSIC_FRAME, the drama waits at FILM_END,
    // the film's end follows from FILM_END + 1.
    static constexpr int MUSIC_FRAME = 420;
    static constexpr int FILM_END = 480;
    static constexpr double FILM_FRAME_RATE = 45;
    static constexpr double SOUND_FADE_SECONDS = 13;

    CModuleFirstGuide();

    // The opening clip while it is up; none before and after.
    const platform::display::DisplayObjectPtr& clip() const { return _clip; }
    const platform::display::DisplayObjectPtr& skipButton() const { return _skipBtn; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    void startClip(const platform::display::DisplayObjectPtr& background,
                   const platform::display::DisplayObjectPtr& clip);
    void guideCharacter();
    void afterDrama();
    void removeClip();
    void storyBrief();
    void onSkip();
    static void setStageFrameRate(double framesPerSecond);

    bool _eyeOpen = false;
    bool _pigSpeak = false;
    bool _filmRate = false;      // the stage runs at the film's rate
    bool _introRunning = false;  // the brief's text is on the screen
    platform::display::DisplayObjectPtr _clip;
    platform::display::DisplayObjectPtr _skipBtn;
    std::shared_ptr<ParamRef::Callback> _dramaDone;
    platform::Listener _skipListener;
    // Dies with each exit: loads, frame watches and the drama's end find nothing then.
    platform::Guard _guard;
};

}  // namespace zentrove
