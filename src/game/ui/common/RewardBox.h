#pragma once
#include <functional>
#include <string>
#include <vector>

#include "game/ui/common/RewardItem.h"
#include "platform/Json.h"

namespace zentrove {

// Turns a reward list into queued dialogs: amounts two to a dialog, a title
// or a card alone, in a fixed order; the caller's callback on the last one.
class RewardBox {
public:
    // One dialog of the sequence.
    struct Step {
        enum class Kind { Amount, Title, BigCard };
        Kind kind = Kind::Amount;
        std::vector<RewardItem> items;  // one or two amounts; the title or card record alone
        bool carriesCallback = false;
        bool operator==(const Step&) const = default;
    };

    // The dialogs a list gives, in queue order; empty when nothing in it is shown.
    static std::vector<Step> plan(const std::vector<RewardItem>& rewardItem);

    // Queues the dialogs; msg heads the amount dialogs; onConfirm runs when the
    // last of them closes, or at once when the list shows nothing.
    static void popWithData(const std::string& msg, const std::vector<RewardItem>& rewardItem,
                            std::function<void()> onConfirm = nullptr);
    static void popWithData(const std::string& msg, const Json& rewardItem, std::function<void()> onConfirm = nullptr);

    static void SetDoNotDisturbMode(bool flag);
};

}  // namespace zentrove
