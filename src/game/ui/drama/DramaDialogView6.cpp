#include "game/ui/drama/DramaDialogView6.h"

#include "engine/event/CEventBus.h"
#include "engine/loader/CClass.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/MouseEvent.h"

namespace zentrove {

using platform::display::MouseEvent;
using platform::display::TextField;

DramaDialogView6::DramaDialogView6() : QCpuLayer("DramaDialogView6") {
    setVisible(false);
    _tap = platform::listener([this] { onTap(); });
}

std::string DramaDialogView6::lineBreaks(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

void DramaDialogView6::ensureClip() {
    if (_clip) return;
    // Tried again on the next need: the bundle may load later.
    auto cls = CClass::getClassDirect(CLIP_CLASS, BUNDLE);
    _clip = cls ? cls->create() : nullptr;
    if (!_clip) {
        if (!_clipTried) CToolLog::o().error(std::string("DramaDialogView6: no class ") + CLIP_CLASS + " in " + BUNDLE);
        _clipTried = true;
        return;
    }
    _clipTried = true;
    addChild(_clip);
    if (auto* txt = contentTxt()) CFontUtils::setEmbeddedFonts(*txt);
}

TextField* DramaDialogView6::contentTxt() {
    ensureClip();
    auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(_clip.get());
    return box ? dynamic_cast<TextField*>(box->getChildByName("contentTxt").get()) : nullptr;
}

void DramaDialogView6::onInitialize() {
    ensureClip();
    if (!_entry.is_null()) setInfo(_entry);
    // Armed before the layer wires its click sounds, so the tap also clicks.
    if (!_tapRemoved) {
        addEventListener(MouseEvent::CLICK, _tap);
        _tapArmed = true;
    }
}

void DramaDialogView6::setInfo(const Json& entry) {
    _entry = entry;
    if (!_clip && !isInitialized()) return;  // filled when it reaches the stage
    auto* txt = contentTxt();
    if (!txt) return;
    const std::string text = entry.is_object() && entry.contains("text") && entry["text"].is_string()
                                 ? entry["text"].get<std::string>()
                                 : std::string();
    CFontUtils::setEmbeddedFonts(*txt, lineBreaks(text));
}

void DramaDialogView6::show() { setVisible(true); }

void DramaDialogView6::removeListeners() {
    _tapRemoved = true;
    if (_tapArmed) removeEventListener(MouseEvent::CLICK, _tap);
    _tapArmed = false;
}

void DramaDialogView6::onTap() {
    if (_tapRemoved || !visible()) return;
    setVisible(false);
    CEventBus::sharedBus().dispatchEventWith(DIALOG_NEXT);
}

void DramaDialogView6::onDispose() { removeListeners(); }

}  // namespace zentrove
