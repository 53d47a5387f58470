#pragma once
#include <string>

#include "engine/ui/cpu/QCpuLayer.h"
#include "platform/Json.h"
#include "platform/display/TextField.h"

namespace zentrove {

// The scrolling-text frame of the dramas: a full-screen panel with one text.
// A tap hides it and tells the drama to go on, unless the taps were taken
// away (the guide's introduction scrolls its own text in it).
class DramaDialogView6 : public QCpuLayer {
public:
    // Fired on the bus, without data, when the view's entry is done.
    static constexpr const char* DIALOG_NEXT = "qelt.game.ui.drama.dialog_next";
    static constexpr const char* BUNDLE = "drama.bundle";
    static constexpr const char* CLIP_CLASS = "qel.game.view.drama.DramaType8";

    DramaDialogView6();
    std::string className() const override { return "DramaDialogView6"; }

    // A prepared drama entry; only its "text" shows, each backslash-"n" pair a line break.
    void setInfo(const Json& entry);
    void show();
    // The clip's text field; null when the art lacks it.
    platform::display::TextField* contentTxt();
    // Taps no longer end the entry.
    void removeListeners();
    // Kept for the callers that set it; it changes nothing.
    void setUseTween(bool) {}

    // The text with every backslash-"n" pair turned into a line break.
    static std::string lineBreaks(const std::string& text);

protected:
    void onInitialize() override;
    void onDispose() override;

private:
    // The clip is made once, when first needed (on the stage or by contentTxt).
    void ensureClip();
    void onTap();

    platform::display::DisplayObjectPtr _clip;
    bool _clipTried = false;
    bool _tapRemoved = false;
    bool _tapArmed = false;
    Json _entry;
    platform::Listener _tap;
};

}  // namespace zentrove
