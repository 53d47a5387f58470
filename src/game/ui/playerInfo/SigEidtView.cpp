/*
 * Runs the signature editor from typed text to saved text. _save takes the art off the screen,
 * starts a loading hold and a time limit, and sends the filtered text; _answered ends both and
 * either puts the art back or announces the new signature and leaves the module. _hold doubles as
 * the sign that a save is under way, and _editing decides whether a tap on cancel leaves.
 */
#include "game/ui/playerInfo/SigEidtView.h"

#include <utility>

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/event/CEventConsts.h"
#include "engine/net/CRemoteCall.h"
#include "engine/net/NetWorkCheckUtil.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "engine/utils/ChatUtil.h"
#include "engine/utils/LooseValue.h"
#include "game/module/playerInfo/CModuleEditSignature.h"
#include "game/ui/common/MessageBox.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

namespace display = platform::display;
using display::MouseEvent;
using display::TextField;

SigEidtView::SigEidtView(DisplayObjectPtr clip, std::string text)
    : QCpuLayer(NAME), _clip(std::move(clip)), _text(std::move(text)) {}

SigEidtView::~SigEidtView() = default;

// Searches from the clip itself, so the field is found even while a save has the clip off the
// screen.
std::shared_ptr<TextField> SigEidtView::input() const {
    return std::dynamic_pointer_cast<TextField>(display::findDescendant(_clip, "inputText"));
}

void SigEidtView::onInitialize() {
    if (!_clip) {
        CToolLog::o().warn("[SigEidtView] made without its art");
        return;
    }
    addChild(_clip);
    if (auto field = input()) {
        field->setType("input");
        field->setMaxChars(MAX_CHARS);
        CFontUtils::setEmbeddedFonts(*field, _text);
        _onFocusOut = platform::listener([this] { _editing = true; });
        field->addEventListener(TextField::FOCUS_OUT, _onFocusOut);
    } else {
        CToolLog::o().warn("[SigEidtView] the art lacks inputText");
    }
    _onOk = platform::listener([this] { _save(); });
    _onCancel = platform::listener([this] { _cancel(); });
    for (const auto& [name, fn] : {std::pair{"okBtn", &_onOk}, std::pair{"cancelBtn", &_onCancel}}) {
        if (auto b = display::findDescendant(_clip, name)) b->addEventListener(MouseEvent::CLICK, *fn);
        else CToolLog::o().warn(std::string("[SigEidtView] the art lacks ") + name);
    }
}

void SigEidtView::_save() {
    // A save already waiting for its answer makes further taps do nothing.
    if (_hold.held()) return;
    auto field = input();
    const std::string typed = field ? field->text() : _text;
    // The filtered text goes into its own string; the field keeps what was typed, ready for when a
    // refusal brings it back.
    const std::string sent = ChatUtil::filter(typed);
    // The editor goes at once; the overlay shows the wait.
    if (field) field->clearFocus();
    removeChild(_clip);
    _hold = LoadingHold::enter();
    // If no answer comes within 60000 ms the module is left, since the editor is off the screen
    // and offers no way out.
    _timers.after(GUARD_MS, [] { CEngine::exitModule(CModuleEditSignature::NAME); });
    CRemoteCall::o().request(ROUTE_SAVE, {{"signature", sent}},
                             _guard.wrap([this, sent](const Json& reply) { _answered(sent, reply); }));
}

void SigEidtView::_answered(const std::string& sent, const Json& reply) {
    // The time limit has to end first, or it would later close an editor that was put back after a
    // refusal.
    _timers.cancelAll();
    _hold.exit();
    if (!reply.is_object() || NetWorkCheckUtil::checkObjectData(reply)) {
        CToolLog::o().warn("[SigEidtView] the signature was not kept: " + LooseValue::text(reply));
        const Json* msg = LooseValue::find(reply, "errmsg");
        const std::string text = msg ? LooseValue::text(*msg) : std::string();
        MessageBox::popWithData(text.empty() ? CToolLanguage::o().getLanguageString(FAIL_KEY) : text);
        // Back for another try, with what was typed.
        addChild(_clip);
        // Reset so that a focus loss from before the save does not swallow the first tap on
        // cancel.
        _editing = false;
        return;
    }
    // The profile shows what the server kept: its own text when it says, else the masked one it was sent.
    const Json* kept = LooseValue::find(reply, "signature");
    // Any string from the server counts, an empty one included; a missing or non-string value
    // falls back to what was sent.
    const std::string shown = kept && kept->is_string() ? kept->get<std::string>() : sent;
    CEventBus::sharedBus().dispatchEventWith(CEventConsts::KUserSignatureUpdate, false, shown);
    CEngine::exitModule(CModuleEditSignature::NAME);
}

// Type, tap cancel: the focus loss set _editing, so this tap clears it and stays. The next tap
// leaves.
void SigEidtView::_cancel() {
    // After typing the first tap only ended the typing (the field lost the focus on the press).
    if (_editing) {
        _editing = false;
        return;
    }
    CEngine::exitModule(CModuleEditSignature::NAME);
}

void SigEidtView::onDispose() {
    _guard.reset();
    _timers.cancelAll();
    _hold.exit();
    // Has to come before the clip is released, because input() searches it.
    if (auto field = input()) field->removeEventListener(TextField::FOCUS_OUT, _onFocusOut);
    _clip.reset();
    CEngine::destroyModule(CModuleEditSignature::NAME);
}

}  // namespace zentrove
