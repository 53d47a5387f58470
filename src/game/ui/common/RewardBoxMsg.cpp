/*
 * Queues a panel that holds only text, which showMessage takes from the virtual shownText, so a
 * derived dialog can change the words without touching the layout or the closing.
 */
#include "game/ui/common/RewardBoxMsg.h"

#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/ui/common/RewardDialogArt.h"

namespace zentrove {

RewardBoxMsg::RewardBoxMsg(std::string msg, std::function<void()> onConfirm)
    : _msg(std::move(msg)), _onConfirm(std::move(onConfirm)) {}

std::shared_ptr<RewardBoxMsg> RewardBoxMsg::popWithData(const std::string& msg, std::function<void()> onConfirm) {
    auto box = std::make_shared<RewardBoxMsg>(msg.empty() ? RewardDialogArt::lang("REWARDBOX_TITLE") : msg,
                                              std::move(onConfirm));
    QELDialogQueue::o().AddQueue(box);
    return box;
}

void RewardBoxMsg::onInitialize() {
    _msgboxMC = RewardDialogArt::create("messagebox.textshow");
    addChild(_msgboxMC);
}

void RewardBoxMsg::showMessage() {
    QELDialogBase::showMessage();
    RewardDialogArt::showCentredText(_msgboxMC, shownText());
}

void RewardBoxMsg::closeDialog() {
    // Clearing _onConfirm before the call keeps it to one run, even when the callback closes the
    // dialog itself.
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
