/*
 * Adds a second line to the text panel of its base class: popWithData queues the box, and the
 * inherited showMessage calls shownText for the heading and the title's name.
 */
#include "game/ui/common/RewardBoxTitle.h"

#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/ui/common/RewardDialogArt.h"

namespace zentrove {

RewardBoxTitle::RewardBoxTitle(std::string msg, uint32_t titleId, std::function<void()> onConfirm)
    : RewardBoxMsg(std::move(msg), std::move(onConfirm)), _titleId(titleId) {}

std::shared_ptr<RewardBoxTitle> RewardBoxTitle::popWithData(const std::string& msg, uint32_t titleId,
                                                            std::function<void()> onConfirm) {
    auto box = std::make_shared<RewardBoxTitle>(msg.empty() ? RewardDialogArt::lang("REWARDBOX_TITLE") : msg, titleId,
                                                std::move(onConfirm));
    QELDialogQueue::o().AddQueue(box);
    return box;
}

std::string RewardBoxTitle::shownText() const {
    std::string text = _msg;
    // A _titleId of 7 looks up the key TITLE_7. A key without a text leaves the second line empty.
    text.append("\n").append(RewardDialogArt::lang("TITLE_" + std::to_string(_titleId)));
    return text;
}

}  // namespace zentrove
