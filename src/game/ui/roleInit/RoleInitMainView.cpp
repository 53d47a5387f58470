/*
 * Holds the two steps of role creation over one art and switches between them on events from the
 * shared bus. Step 1 sends the chosen gender with STEP_VOER, which is handed to step 2 before that
 * step is shown, and step 2 sends STEP_PRE to go back. Both steps start hidden, so showStep1 has
 * to be called from outside to begin.
 */
#include "game/ui/roleInit/RoleInitMainView.h"

#include "engine/event/CEventBus.h"
#include "engine/utils/CToolLog.h"
#include "game/data/TableValue.h"
#include "game/ui/roleInit/RoleInitStep2View.h"
#include "game/ui/roleInit/RoleInitStpe1View.h"

namespace zentrove {

namespace {
// Puts the step node where the art's child was and the child inside it.
template <class Step>
std::shared_ptr<Step> over(const platform::display::DisplayObjectPtr& art, const char* childName) {
    auto* box = dynamic_cast<platform::display::DisplayObjectContainer*>(art.get());
    auto child = box ? box->getChildByName(childName) : nullptr;
    if (!child) {
        CToolLog::o().error(std::string("[RoleInitMainView] the art has no ") + childName);
        return nullptr;
    }
    auto step = std::make_shared<Step>(child);
    step->setX(child->x());
    step->setY(child->y());
    const int index = box->getChildIndex(child.get());
    box->removeChild(child);
    child->setX(0);
    child->setY(0);
    step->setVisible(false);
    box->addChildAt(step, index);
    return step;
}
}  // namespace

RoleInitMainView::RoleInitMainView(DisplayObjectPtr art) : QCpuLayer("RoleInitMainView"), _art(std::move(art)) {
    if (_art) addChild(_art);
}

void RoleInitMainView::onInitialize() {
    QCpuLayer::onInitialize();
    _step1 = over<RoleInitStpe1View>(_art, "init1");
    _step2 = over<RoleInitStep2View>(_art, "init2");
    _onStepOver = platform::listener([this](platform::Event& e) {
        // Without step 2 the event is ignored and step 1 stays on the screen.
        if (!_step2) return;
        const auto gender = TableValue::number(TableValue::cell(e.data(), "gender"));
        // Set before the step is shown, because show() asks for the random name and picks the head
        // by it. An event without a gender counts as 0.
        _step2->gender = gender ? TableValue::wholeInt(*gender) : 0;
        showStep2();
    });
    _onStepPre = platform::listener([this] { showStep1(); });
    CEventBus::sharedBus().addEventListener(STEP_VOER, _onStepOver);
    CEventBus::sharedBus().addEventListener(STEP_PRE, _onStepPre);
}

void RoleInitMainView::showStep1() {
    if (_step1) _step1->setVisible(true);
    if (_step2) _step2->setVisible(false);
}

void RoleInitMainView::showStep2() {
    if (_step1) _step1->setVisible(false);
    if (_step2) _step2->show();
}

void RoleInitMainView::onDispose() {
    // The bus is shared beyond this view, while the step-over and step-back listeners capture
    // this, so they must come off here.
    if (_onStepOver) CEventBus::sharedBus().removeEventListener(STEP_VOER, _onStepOver);
    if (_onStepPre) CEventBus::sharedBus().removeEventListener(STEP_PRE, _onStepPre);
    _onStepOver = nullptr;
    _onStepPre = nullptr;
    QCpuLayer::onDispose();
}

}  // namespace zentrove
