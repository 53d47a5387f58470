/*
 * Turns a list of rewards into a series of queued dialogs. plan sorts and groups the rewards
 * without showing anything, and popWithData then queues one dialog for each step. In a plan that
 * is not empty exactly one step, the last, carries the caller's callback, so it runs once for the
 * whole series.
 */
#include "game/ui/common/RewardBox.h"

#include <array>
#include <optional>

#include "engine/ui/cpu/QELDialogQueue.h"
#include "engine/utils/CToolLog.h"
#include "game/ui/common/RewardBoxBigCard.h"
#include "game/ui/common/RewardBoxItem.h"
#include "game/ui/common/RewardBoxTitle.h"

namespace zentrove {

namespace {

// The working order of the single-valued names; cards follow them.
constexpr std::array<const char*, 7> kOrder = {"coin", "diamond", "exp", "ticket", "fragment", "title", "skill"};

}  // namespace

std::vector<RewardBox::Step> RewardBox::plan(const std::vector<RewardItem>& rewardItem) {
    // One slot for each name, so a repeated name keeps only its last record: coin 5 then coin 8
    // shows 8. Names neither in kOrder nor "cardid" are dropped.
    std::array<std::optional<RewardItem>, kOrder.size()> last;
    std::vector<RewardItem> cards;
    for (const auto& r : rewardItem) {
        if (r.name == "cardid") {
            // Cards have no slot: each one is kept, in list order, and gets its own dialog.
            cards.push_back(r);
            continue;
        }
        for (size_t i = 0; i < kOrder.size(); ++i)
            if (r.name == kOrder[i]) last[i] = r;
    }
    std::vector<RewardItem> work;
    for (auto& r : last)
        if (r) work.push_back(std::move(*r));
    work.insert(work.end(), cards.begin(), cards.end());

    std::vector<Step> out;
    const size_t n = work.size();
    const size_t pairs = n / 2;
    const bool even = n % 2 == 0;
    auto single = [](const RewardItem& r) {
        if (r.name == "cardid") return Step::Kind::BigCard;
        if (r.name == "title") return Step::Kind::Title;
        return Step::Kind::Amount;
    };
    // Works through fixed pairs. Coin, diamond, exp and a card give (coin, diamond) in one dialog,
    // then exp alone, then the card with the callback. Amounts are never joined across pairs.
    for (size_t i = 0; i < pairs; ++i) {
        // With an odd count no pair is the end of the series; the leftover record below takes the
        // callback.
        const bool cb = even && i + 1 == pairs;
        const RewardItem& first = work[2 * i];
        const RewardItem& second = work[2 * i + 1];
        std::optional<RewardItem> held;
        if (single(first) != Step::Kind::Amount) out.push_back({single(first), {first}, false});
        else held = first;
        if (single(second) != Step::Kind::Amount) {
            // The held amount goes out before the title or card that follows it, which keeps the
            // working order.
            if (held) out.push_back({Step::Kind::Amount, {*held}, false});
            out.push_back({single(second), {second}, cb});
        } else if (held) {
            out.push_back({Step::Kind::Amount, {*held, second}, cb});
        } else {
            out.push_back({Step::Kind::Amount, {second}, cb});
        }
    }
    // An odd count is at least 1, so back() has a record to give.
    if (!even) out.push_back({single(work.back()), {work.back()}, true});
    return out;
}

namespace {

uint32_t idOf(const RewardItem& r) {
    if (auto id = r.idValue()) return *id;
    CToolLog::o().warn(
        std::string("reward ").append(r.name).append(" with a value that is no id: ").append(r.value.dump()));
    // A bad id still yields a dialog, since dropping the step could lose the callback it carries.
    return 0;
}

}  // namespace

void RewardBox::popWithData(const std::string& msg, const std::vector<RewardItem>& rewardItem,
                            std::function<void()> onConfirm) {
    auto steps = plan(rewardItem);
    // Nothing to show: the caller chained on the callback must still go on.
    if (steps.empty()) {
        if (onConfirm) onConfirm();
        return;
    }
    for (auto& step : steps) {
        // A copy rather than a move, because onConfirm is read inside the loop.
        auto cb = step.carriesCallback ? onConfirm : nullptr;
        switch (step.kind) {
            case Step::Kind::BigCard: RewardBoxBigCard::popWithData(idOf(step.items[0]), std::move(cb)); break;
            case Step::Kind::Title: RewardBoxTitle::popWithData("", idOf(step.items[0]), std::move(cb)); break;
            case Step::Kind::Amount:
                RewardBoxItem::popWithData(
                    msg, step.items[0], step.items.size() > 1 ? std::optional<RewardItem>(step.items[1]) : std::nullopt,
                    std::move(cb));
                break;
        }
    }
}

void RewardBox::popWithData(const std::string& msg, const Json& rewardItem, std::function<void()> onConfirm) {
    popWithData(msg, RewardItem::fromJson(rewardItem), std::move(onConfirm));
}

void RewardBox::SetDoNotDisturbMode(bool flag) { QELDialogQueue::o().SetDoNotDisturbMode(flag); }

}  // namespace zentrove
