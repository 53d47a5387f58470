#include "game/ui/common/RewardBoxTitle.h"

#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/ui/common/RewardDialogArt.h"

namespace zentrove {

RewardBoxTitle::RewardBoxTitle(std::string msg, uint32_t titleId, std::function<void()> onConfirm)
    : _msg(std::move(msg)), _titleId(titleId), _onConfirm(std::move(onConfirm)) {}

std::shared_ptr<RewardBoxTitle> RewardBoxTitle::popWithData(const std::string& msg, uint32_t titleId, std::function<void()> onConfirm) {
    auto box = std::make_shared<RewardBoxTitle>(msg.empty() ? RewardDialogArt::lang("REWARDBOX_TITLE") : msg, titleId, std::move(onConfirm));
    QELDialogQueue::o().AddQueue(box);
    return box;
}

void RewardBoxTitle::onInitialize() {
    _msgboxMC = RewardDialogArt::create("messagebox.textshow");
    addChild(_msgboxMC);
}

void RewardBoxTitle::showMessage() {
    QELDialogBase::showMessage();
    RewardDialogArt::showCentredText(_msgboxMC, _msg + "\n" + RewardDialogArt::lang("TITLE_" + std::to_string(_titleId)));
}

void RewardBoxTitle::closeDialog() {
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
