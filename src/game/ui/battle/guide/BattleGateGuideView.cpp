/*
 * Adapts the ordinary opening gate to the tutorial battles. It enters the guide's own ready module
 * with the parameters it was given, and writes the tip and both titles after the base's refresh.
 * The level in those parameters picks the opponent's title.
 */
#include "game/ui/battle/guide/BattleGateGuideView.h"

#include "engine/engine/CEngine.h"
#include "engine/utils/CToolLanguage.h"
#include "engine/utils/LooseValue.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/gpu/GpuTextField.h"
#include "platform/display/gpu/bundle/BundleClip.h"

namespace zentrove::battleguide {

namespace {

// A holder without that field, or a field that is not a GPU text, is left as it is.
void setText(const platform::display::DisplayObjectPtr& holder, const char* field, const std::string& text) {
    auto f = std::dynamic_pointer_cast<platform::gpu::GpuTextField>(platform::display::findDescendant(holder, field));
    if (f) f->setText(text);
}

}  // namespace

BattleGateGuideView::BattleGateGuideView(std::function<void()> onClosed, Json params)
    : SBattleGateView(std::move(onClosed)), _params(std::move(params)) {}

int BattleGateGuideView::level() const {
    // Parameters that are not an object, or have no level, give 1.
    const Json* v = _params.is_object() && _params.contains("level") ? &_params["level"] : nullptr;
    return v ? LooseValue::whole(*v, 1) : 1;
}

void BattleGateGuideView::_enterReadyModule() { CEngine::enterModule("CModuleBattleGuideReady", _params); }

void BattleGateGuideView::refreshData() {
    // The base goes first so that the texts set below are the ones that stay.
    SBattleGateView::refreshData();
    if (!_contentReel) return;
    setText(platform::display::findDescendant(_contentReel.get(), "tipSprite"), "gateTipText",
            CToolLanguage::o().getLanguageString("GATE_TIPS_1"));
    setText(platform::display::findDescendant(_contentReel.get(), "myPanel"), "titleText", "王国之壁");
    setText(platform::display::findDescendant(_contentReel.get(), "oppoPanel"), "titleText",
            level() == 1 ? "大嘴" : "白龙团长");
}

}  // namespace zentrove::battleguide
