/*
 * Collects the name, signature and invite code and passes them to CModuleRoleInit. The constructor
 * fills in the prompts and ties the text fields and buttons to listeners, show prepares the step
 * for the gender, and the start button runs start, which checks the name's length and hands the
 * entries over. RoleInitMainView must set gender before it calls show.
 */
#include "game/ui/roleInit/RoleInitStep2View.h"

#include "engine/engine/CEngine.h"
#include "engine/event/CEventBus.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolString.h"
#include "game/module/board/BreakFruitManager.h"
#include "game/module/roleInit/CModuleRoleInit.h"
#include "game/ui/common/MessageBox.h"
#include "game/ui/roleInit/RoleInitMainView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/text/Utf8.h"

namespace zentrove {

using platform::display::MouseEvent;
using platform::display::TextField;

namespace {
std::string lang(const char* key) { return CToolLanguage::o().getLanguageString(key); }

CModuleRoleInit* roleInit() {
    return CEngine::sharedEngine().moduleManager().getModuleAs<CModuleRoleInit>(CModuleRoleInit::NAME);
}
}  // namespace

size_t RoleInitStep2View::utf16Length(const std::string& text) { return platform::utf16Length(text); }

RoleInitStep2View::RoleInitStep2View(DisplayObjectPtr art) : QCpuNode("RoleInitStep2View"), _art(std::move(art)) {
    if (_art) addChild(_art);
    for (const char* name : {"nameTxt", "signatureTxt", "codeTxt", "tipTxt"})
        if (auto tf = field(name)) CFontUtils::setEmbeddedFonts(*tf);
    if (auto sig = field("signatureTxt")) CFontUtils::setEmbeddedFonts(*sig, lang("ROLE_INIT_6"));
    if (auto code = field("codeTxt")) CFontUtils::setEmbeddedFonts(*code, lang("ROLE_INIT_2"));
    if (auto tip = field("tipTxt")) tip->setVisible(false);
    // The code field is only hidden and keeps its prompt, so start still reads it and turns the
    // prompt into an empty code.
    if (!BreakFruitManager::isValid) {
        if (auto code = field("codeTxt")) code->setVisible(false);
        if (auto frame = part("yqmKuang")) frame->setVisible(false);
    }

    _onSignatureIn = platform::listener([this] {
        auto sig = field("signatureTxt");
        if (sig && sig->text() == lang("ROLE_INIT_1")) sig->setText("");
    });
    _onSignatureOut = platform::listener([this] {
        auto sig = field("signatureTxt");
        if (sig && sig->text().empty()) CFontUtils::setEmbeddedFonts(*sig, lang("ROLE_INIT_3"));
    });
    // The prompt is known only by its text, so the constructor, both focus listeners and start
    // must use the same key, ROLE_INIT_2. A typed code equal to the prompt counts as empty.
    _onCodeIn = platform::listener([this] {
        auto code = field("codeTxt");
        if (code && code->text() == lang("ROLE_INIT_2")) code->setText("");
    });
    _onCodeOut = platform::listener([this] {
        auto code = field("codeTxt");
        if (code && code->text().empty()) CFontUtils::setEmbeddedFonts(*code, lang("ROLE_INIT_2"));
    });
    if (auto sig = field("signatureTxt")) {
        sig->addEventListener(TextField::FOCUS_IN, _onSignatureIn);
        sig->addEventListener(TextField::FOCUS_OUT, _onSignatureOut);
    }
    if (auto code = field("codeTxt")) {
        code->addEventListener(TextField::FOCUS_IN, _onCodeIn);
        code->addEventListener(TextField::FOCUS_OUT, _onCodeOut);
    }

    // Reads gender at the time of the tap, so the request carries the one last set by
    // RoleInitMainView.
    _onRandom = platform::listener([this] {
        if (auto* m = roleInit()) m->getRandomName(field("nameTxt"), gender);
    });
    // Goes through the bus, since the switch back to step 1 belongs to RoleInitMainView.
    _onClose = platform::listener([] { CEventBus::sharedBus().dispatchEventWith(RoleInitMainView::STEP_PRE); });
    _onStart = platform::listener([this] { start(); });
    if (auto b = part("randomNameBtn")) b->addEventListener(MouseEvent::CLICK, _onRandom);
    if (auto b = part("closeBtn")) b->addEventListener(MouseEvent::CLICK, _onClose);
    if (auto b = part("startBtn")) b->addEventListener(MouseEvent::CLICK, _onStart);
}

RoleInitStep2View::DisplayObjectPtr RoleInitStep2View::part(const char* name) const {
    auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(_art.get());
    return box ? box->getChildByName(name) : nullptr;
}

// Null both for a missing child and for one that is not a TextField, so callers need a single
// test.
std::shared_ptr<TextField> RoleInitStep2View::field(const char* name) const {
    return std::dynamic_pointer_cast<TextField>(part(name));
}

void RoleInitStep2View::show() {
    if (auto* m = roleInit()) m->getRandomName(field("nameTxt"), gender);
    // MovieClip frames count from 1: gender 0 stops on frame 1 and gender 1 on frame 2.
    if (auto* head = dynamic_cast<platform::display::MovieClip*>(part("headMC").get())) head->gotoAndStop(gender + 1);
    setVisible(true);
}

void RoleInitStep2View::start() {
    auto name = field("nameTxt");
    auto sig = field("signatureTxt");
    auto code = field("codeTxt");
    const std::string nickname = name ? name->text() : "";
    // Six units pass, while seven are refused with a message and the step stays open. A character
    // outside the basic plane takes two units, so three of them fit and a fourth makes 8. An empty
    // name passes this check.
    if (utf16Length(nickname) > MAX_NAME_UNITS) {
        MessageBox::popWithData(lang("ROLE_INIT_4"));
        return;
    }
    std::string signature = sig ? sig->text() : "";
    if (signature == lang("ROLE_INIT_5")) signature = lang("ROLE_INIT_6");
    std::string codeText = code ? code->text() : "";
    if (codeText == lang("ROLE_INIT_2")) codeText.clear();
    if (auto* m = roleInit()) m->completeInit(nickname, gender, signature, codeText);
}

}  // namespace zentrove
