/*
 * Queues a dialog that draws one or two reward amounts into the named slots of one panel.
 * popWithData builds the box and hands it to the dialog queue. onInitialize creates the panel and
 * showMessage fills its text, icons and values, so the panel must exist first. Closing runs the
 * confirm callback before the base class closes the dialog.
 */
#include "game/ui/common/RewardBoxItem.h"

#include "engine/sound/CSoundManager.h"
#include "engine/ui/cpu/QELDialogQueue.h"
#include "game/ui/common/RewardDialogArt.h"
#include "platform/display/DisplayObjectContainer.h"

namespace zentrove {

namespace display = platform::display;

RewardBoxItem::RewardBoxItem(std::string msg, RewardItem firstItem, std::optional<RewardItem> secItem,
                             std::function<void()> onConfirm)
    : _msg(std::move(msg)),
      _firstItem(std::move(firstItem)),
      _secItem(std::move(secItem)),
      _onConfirm(std::move(onConfirm)) {}

std::shared_ptr<RewardBoxItem> RewardBoxItem::popWithData(const std::string& msg, const RewardItem& firstItem,
                                                          const std::optional<RewardItem>& secItem,
                                                          std::function<void()> onConfirm) {
    auto box = std::make_shared<RewardBoxItem>(msg.empty() ? RewardDialogArt::lang("REWARDBOX_ITEM") : msg, firstItem,
                                               secItem, std::move(onConfirm));
    QELDialogQueue::o().AddQueue(box);
    return box;
}

// Longer values need more room, so each character of either value adds 5 to a base of 80: the
// values 100 and 50 have 3 + 2 characters, which gives 105. The "× " that fillSlot puts in front
// is not counted.
double RewardBoxItem::slotOffset(const RewardItem& first, const RewardItem& second) {
    return 80 + 5 * static_cast<double>(RewardDialogArt::characters(first.valueText()) +
                                        RewardDialogArt::characters(second.valueText()));
}

std::optional<uint32_t> RewardBoxItem::valueColour(const std::string& name, bool secondSlot) {
    if (name == "coin") return secondSlot ? 0xF4C222u : 0xFBEC00u;
    if (name == "diamond") return 0x66FF66u;
    if (name == "exp" || name == "fragment") return 0x33CCFFu;
    return std::nullopt;
}

void RewardBoxItem::onInitialize() {
    _msgboxMC = RewardDialogArt::create("messagebox.show");
    addChild(_msgboxMC);
}

void RewardBoxItem::fillSlot(const std::string& slot, const RewardItem& item, bool secondSlot) {
    auto holder =
        std::dynamic_pointer_cast<display::DisplayObjectContainer>(RewardDialogArt::part(_msgboxMC, slot + "/item"));
    // An item name without art gets an empty sprite from create, so the slot shows no icon but its
    // value is still written.
    if (holder) holder->addChild(RewardDialogArt::create("item." + item.name));
    auto value = RewardDialogArt::text(_msgboxMC, slot + "/value");
    if (!value) return;
    if (auto c = valueColour(item.name, secondSlot)) value->setTextColor(*c);
    RewardDialogArt::setText(value, "× " + item.valueText());
}

void RewardBoxItem::showMessage() {
    QELDialogBase::showMessage();
    RewardDialogArt::setText(RewardDialogArt::text(_msgboxMC, "msg"), _msg);
    fillSlot("item0", _firstItem, false);
    auto item1 = RewardDialogArt::part(_msgboxMC, "item1");
    if (_secItem) {
        fillSlot("item1", *_secItem, true);
        // Both slots move by the same distance in opposite directions. The shift starts from the
        // current x, so a second run on the same panel would push them further apart.
        const double offset = slotOffset(_firstItem, *_secItem);
        if (auto item0 = RewardDialogArt::part(_msgboxMC, "item0")) item0->setX(item0->x() - offset);
        if (item1) item1->setX(item1->x() + offset);
    }
    CSoundManager::getInstance().playSoundByName("s_explore");
}

void RewardBoxItem::closeDialog() {
    // The callback leaves the member before it runs, so a closeDialog call from inside it can't
    // run it again.
    if (auto cb = std::exchange(_onConfirm, nullptr)) cb();
    QELDialogBase::closeDialog();
}

}  // namespace zentrove
