/*
 * Puts a text panel on the root's upper layer and removes it when its button is tapped. show
 * builds the clip first and makes a view only if that worked; onInitialize then attaches the clip,
 * writes the rule text and connects the button. The tap removes the view, and onDispose takes the
 * listener off again.
 */
#include "game/ui/hall/HallLadderRuleView.h"

#include "engine/loader/CClass.h"
#include "engine/ui/cpu/QCpuRootNode.h"
#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/CToolLog.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

namespace display = platform::display;

HallLadderRuleView::HallLadderRuleView(DisplayObjectPtr clip) : QCpuLayer(NAME), _clip(std::move(clip)) {}

std::shared_ptr<HallLadderRuleView> HallLadderRuleView::show() {
    auto cls = CClass::getClassDirect(CLASS_NAME, BUNDLE);
    auto clip = cls ? cls->create() : nullptr;
    if (!clip) {
        CToolLog::o().error(std::string("[HallLadderRuleView] no ") + CLASS_NAME + " in " + BUNDLE +
                            "; the rules are not shown");
        return nullptr;
    }
    auto view = std::make_shared<HallLadderRuleView>(clip);
    QCpuRootNode::o().aboveLayer().addChild(view);
    return view;
}

HallLadderRuleView::DisplayObjectPtr HallLadderRuleView::part(const std::string& name) const {
    return _clip ? display::findDescendant(_clip, name) : nullptr;
}

void HallLadderRuleView::onInitialize() {
    // Added without a null check: show never makes a view without a clip, and any other caller of
    // the constructor must keep to that.
    addChild(_clip);
    CFontUtils::setEmbeddedFontsInTree(_clip);
    if (auto tf = std::dynamic_pointer_cast<display::TextField>(part("ruleText")))
        CFontUtils::setEmbeddedFonts(*tf, CToolLanguage::o().getLanguageString("HALL_LADDER_RULE"));
    _confirm = part("confirmButton");
    if (_confirm) {
        // Kept in a member because onDispose must hand the same listener back to remove it.
        _onConfirm = platform::listener([this] { removeFromParent(true); });
        _confirm->addEventListener(display::MouseEvent::CLICK, _onConfirm);
    } else CToolLog::o().warn("[HallLadderRuleView] the art has no confirmButton");
}

void HallLadderRuleView::onDispose() {
    // Both are null when the art has no confirm button, so there is nothing to remove.
    if (_confirm && _onConfirm) _confirm->removeEventListener(display::MouseEvent::CLICK, _onConfirm);
    _onConfirm = nullptr;
    _confirm.reset();
}

}  // namespace zentrove
