#pragma once
#include <string>

#include "game/ui/drama/DramaDialogBase.h"
#include "platform/Timers.h"

namespace zentrove {

// The letterbox title card: the bars slide in, the title and the text fade in,
// and a tap (accepted once the text is in) flies the title to the top corner
// and leaves the letterbox up for the rest of the drama. The chapter
// introductions skip the fly-out; entry "503" also ends by itself.
class DramaDialogView1 : public DramaDialogBase {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.drama.DramaType1";
    static constexpr const char* TIMED_ENTRY = "503";
    static constexpr double TIMED_ENTRY_MS = 5000;
    static constexpr double START_DELAY_MS = 100;
    static constexpr double BAR_SECONDS = 0.5;
    static constexpr double FADE_SECONDS = 1;
    static constexpr double FLY_SECONDS = 0.5;
    static constexpr double TOP_BAR_OUT = -63, TOP_BAR_IN = 0;
    static constexpr double BOTTOM_BAR_OUT = 640, BOTTOM_BAR_IN = 560;
    static constexpr double TITLE_X = 480, TITLE_Y = 31, TITLE_SCALE = 0.71;

    DramaDialogView1();
    std::string className() const override { return "DramaDialogView1"; }

    void setInfo(const DramaEntry& entry) override;
    platform::display::TextField* contentTxt() const { return textPart("contentTxt"); }
    // Taps no longer end the entry.
    void removeListeners();
    // Kept for callers; the card always animates.
    void setUseTween(bool) {}

    bool letterboxUp() const { return _letterboxUp; }
    bool acceptsTaps() const { return _accepting; }

protected:
    void onDispose() override;
    void onTap() override;

private:
    void startAnimations();
    void acceptTaps();
    void endEntry();
    void stopAnimations();

    bool _letterboxUp = false;
    bool _accepting = false;
    bool _ending = false;
    bool _listenersRemoved = false;
    platform::TimerId _startTimer = 0;
    platform::TimerId _timedEnd = 0;
};

}  // namespace zentrove
