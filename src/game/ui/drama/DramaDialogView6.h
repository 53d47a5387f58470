#pragma once
#include <string>

#include "game/ui/drama/DramaDialogBase.h"

namespace zentrove {

// The scrolling-text frame of the dramas: a full-screen panel with one text.
// A tap hides it and tells the drama to go on, unless the taps were taken
// away (the guide's introduction scrolls its own text in it).
class DramaDialogView6 : public DramaDialogBase {
public:
    static constexpr const char* CLASS_NAME = "qel.game.view.drama.DramaType8";

    DramaDialogView6();
    std::string className() const override { return "DramaDialogView6"; }

    // Only the entry's text shows, each backslash-"n" pair a line break.
    void setInfo(const DramaEntry& entry) override;
    // Only visible: no drama waits on this frame, so a missing clip ends nothing.
    void show() override { setVisible(true); }
    // The clip's text field (the clip is made for it when needed); null when the art lacks it.
    platform::display::TextField* contentTxt();
    // Taps no longer end the entry.
    void removeListeners();
    // Kept for the callers that set it; it changes nothing.
    void setUseTween(bool) {}

protected:
    void onInitialize() override;
    void onTap() override;

private:
    bool _tapRemoved = false;
};

}  // namespace zentrove
