/*
 * Plays a letterboxed text card: after a delay two bars slide in while the speaker's name and the
 * text fade in, and then a tap ends the card. setInfo starts this sequence, and endEntry is the
 * shared end for a tap and for the timer of the one timed entry. The first card's end flies the
 * title to its place, or skips that for some entries, and sets _letterboxUp. Later cards then show
 * their text at once and take taps immediately.
 */
#include "game/ui/drama/DramaDialogView1.h"

#include "engine/ui/func/CFontUtils.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenLib.h"

namespace zentrove {

using platform::Ease;
using platform::TweenLib;

namespace {
std::weak_ptr<platform::PropertyObject> target(const platform::display::DisplayObjectPtr& p) { return p; }

bool isChapterIntroduction(const std::string& id) { return id == "503" || id == "504" || id == "505" || id == "506"; }
}  // namespace

DramaDialogView1::DramaDialogView1() : DramaDialogBase("DramaDialogView1", CLASS_NAME) {}

void DramaDialogView1::setInfo(const DramaEntry& entry) {
    DramaDialogBase::setInfo(entry);
    // Whatever an earlier entry of this card still had running stops here.
    stopAnimations();
    _timers.cancel(_timedEnd);
    _timers.cancel(_startTimer);
    // The view is reused from card to card. If the last card's end flag stayed set, endEntry would
    // return at once and this card couldn't finish.
    _ending = false;
    disarmTap();
    _accepting = false;
    auto name = part("titleMC/speakNameTxt");
    auto content = part("contentTxt");
    if (!_letterboxUp) {
        if (auto top = part("topBar")) top->setY(TOP_BAR_OUT);
        if (auto bottom = part("bottomBar")) bottom->setY(BOTTOM_BAR_OUT);
        if (name) name->setAlpha(0);
        if (content) content->setAlpha(0);
    } else {
        if (name) name->setAlpha(1);
        if (content) content->setAlpha(1);
    }
    // A later card of the same drama shows its text again: the previous end hid it.
    if (content) content->setVisible(true);
    if (auto* tf = textPart("titleMC/speakNameTxt"))
        CFontUtils::setEmbeddedFonts(*tf, withLineBreaks(entry.speakername));
    if (auto* tf = contentTxt()) CFontUtils::setEmbeddedFonts(*tf, withLineBreaks(entry.text));
    if (!_letterboxUp) {
        _startTimer = _timers.after(START_DELAY_MS, [this] { startAnimations(); });
    } else {
        // Nothing to wait for: the letterbox is up, so the card takes a tap at once.
        acceptTaps();
    }
    // This entry ends by itself even without a tap; onTap cancels the timer when the tap comes
    // first.
    if (entry.id == TIMED_ENTRY) _timedEnd = _timers.after(TIMED_ENTRY_MS, [this] { endEntry(); });
}

void DramaDialogView1::startAnimations() {
    _startTimer = 0;
    if (auto top = part("topBar")) TweenLib::to(target(top), BAR_SECONDS, {.props = {{"y", TOP_BAR_IN}}});
    if (auto bottom = part("bottomBar")) TweenLib::to(target(bottom), BAR_SECONDS, {.props = {{"y", BOTTOM_BAR_IN}}});
    if (auto name = part("titleMC/speakNameTxt"))
        TweenLib::to(target(name), FADE_SECONDS, {.props = {{"alpha", 1}}, .ease = Ease::sineIn});
    if (auto content = part("contentTxt")) {
        // Taps open only when the text has fully faded in. Without a content part there is no fade
        // to wait for, so the other branch opens them at once.
        TweenLib::to(
            target(content), FADE_SECONDS,
            {.props = {{"alpha", 1}}, .ease = Ease::sineIn, .onComplete = _timers.wrap([this] { acceptTaps(); })});
    } else {
        acceptTaps();
    }
}

void DramaDialogView1::acceptTaps() {
    // removeListeners has a lasting effect: setInfo doesn't clear its flag, so later cards take no
    // taps either.
    if (_listenersRemoved || _ending) return;
    _accepting = true;
    armTap();
}

void DramaDialogView1::removeListeners() {
    _listenersRemoved = true;
    _accepting = false;
    disarmTap();
}

void DramaDialogView1::onTap() {
    if (!_accepting) return;
    _accepting = false;
    disarmTap();
    // Running tweens must stop first, or they would overwrite the final positions and alphas set
    // below.
    stopAnimations();
    if (auto top = part("topBar")) top->setY(TOP_BAR_IN);
    if (auto bottom = part("bottomBar")) bottom->setY(BOTTOM_BAR_IN);
    if (auto name = part("titleMC/speakNameTxt")) name->setAlpha(1);
    if (auto content = part("contentTxt")) content->setAlpha(1);
    _timers.cancel(_timedEnd);
    endEntry();
}

void DramaDialogView1::endEntry() {
    // A tap and the timed end both lead here; _ending lets the first through and turns a second
    // one away until setInfo clears it.
    if (_ending) return;
    _ending = true;
    _timedEnd = 0;
    _accepting = false;
    disarmTap();
    if (auto content = part("contentTxt")) content->setVisible(false);
    if (_letterboxUp) {
        finish();
        return;
    }
    if (isChapterIntroduction(_entry.id)) {
        _letterboxUp = true;
        finish();
        return;
    }
    auto title = part("titleMC");
    if (!title) {
        _letterboxUp = true;
        finish();
        return;
    }
    TweenLib::to(target(title), FLY_SECONDS,
                 {.props = {{"x", TITLE_X}, {"y", TITLE_Y}, {"scaleX", TITLE_SCALE}, {"scaleY", TITLE_SCALE}},
                  .onComplete = _timers.wrap([this] {
                      // Set before finish, so a setInfo that follows from DIALOG_NEXT already
                      // finds the letterbox up.
                      _letterboxUp = true;
                      finish();
                  })});
}

void DramaDialogView1::stopAnimations() {
    for (const char* p : {"topBar", "bottomBar", "titleMC/speakNameTxt", "contentTxt"}) stopTweensOf(part(p));
}

void DramaDialogView1::onDispose() {
    stopAnimations();
    // stopAnimations doesn't cover the title's flight, so that is stopped separately.
    stopTweensOf(part("titleMC"));
    DramaDialogBase::onDispose();
}

}  // namespace zentrove
