/*
 * Asks the player to confirm a skill upgrade and runs the caller's callback at most once. show
 * creates the dialog and puts it on the dialog layer; onInitialize fills the art and wires its
 * buttons. Both buttons end in close, but confirm first takes the callback out so that it can run
 * afterwards.
 */
#include "game/ui/heroCard/tree/CardHeroQuestionLvUp.h"

#include <utility>

#include "engine/ui/func/CFontUtils.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/heroCard/tree/HeroTreeArt.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MouseEvent.h"
#include "platform/display/TextField.h"

namespace zentrove {

using platform::display::MouseEvent;

namespace {

// Weak, so remembering the dialog does not keep it alive.
std::weak_ptr<CardHeroQuestionLvUp> lastShown;

}  // namespace

CardHeroQuestionLvUp::CardHeroQuestionLvUp(HeroSkillInfo info, Callback onConfirm)
    : QCpuLayer(NAME), _info(std::move(info)), _onConfirm(std::move(onConfirm)) {}

std::shared_ptr<CardHeroQuestionLvUp> CardHeroQuestionLvUp::show(const HeroSkillInfo& info, Callback onConfirm) {
    auto dialog = std::make_shared<CardHeroQuestionLvUp>(info, std::move(onConfirm));
    // Without a layer the dialog is still returned, but then only the caller's pointer holds it.
    if (auto* layer = HeroTreeArt::dialogLayer()) layer->addChild(dialog);
    else CToolLog::o().error("[CardHeroQuestionLvUp] no layer to show the dialog on");
    lastShown = dialog;
    return dialog;
}

std::shared_ptr<CardHeroQuestionLvUp> CardHeroQuestionLvUp::last() { return lastShown.lock(); }

void CardHeroQuestionLvUp::onInitialize() {
    _art = HeroTreeArt::make(CLASS_NAME);
    if (_art) {
        addChild(_art);
        if (auto tf = HeroTreeArt::field(_art, "skill_name")) CFontUtils::setEmbeddedFonts(*tf, _info.name);
        auto price = HeroTreeArt::field(_art, "need_exp");
        if (price) CFontUtils::setEmbeddedFonts(*price, std::to_string(_info.needExp) + " EXP");
        if (auto tf = HeroTreeArt::field(_art, "next_effect")) {
            tf->setAutoSize("left");
            CFontUtils::setEmbeddedFonts(*tf, _info.nextEffect);
            // Measured after the text is set, since the width depends on it. At 260 the label and
            // the price both move down by 25; at exactly 250 they stay.
            if (tf->textWidth() > WIDE_EFFECT) {
                if (auto label = HeroTreeArt::part(_art, "costLabel")) label->setY(label->y() + PUSH_DOWN);
                if (price) price->setY(price->y() + PUSH_DOWN);
            }
        }
        if (auto b = HeroTreeArt::part(_art, "confirm_btn"))
            _listening.listen(*b, MouseEvent::CLICK, [this] {
                // Closing disposes this dialog and its listeners: held until the action has run.
                auto keep = weak_from_this().lock();
                // Taken out before close(), which empties _onConfirm. The callback then runs with
                // the dialog already closed.
                auto fn = std::exchange(_onConfirm, nullptr);
                close();
                if (fn) fn();
            });
        if (auto b = HeroTreeArt::part(_art, "cancel_btn"))
            _listening.listen(*b, MouseEvent::CLICK, [this] { close(); });
    }
    QCpuLayer::onInitialize();
}

void CardHeroQuestionLvUp::close() {
    // A second call does nothing, so a repeated click cannot remove the dialog twice.
    if (_closed) return;
    _closed = true;
    // Removal may drop the last owner; this pointer keeps the object alive until the method ends.
    auto keep = weak_from_this().lock();
    // Lets go of whatever the callback captured, also when the player cancels.
    _onConfirm = nullptr;
    removeFromParent(true);
}

}  // namespace zentrove
