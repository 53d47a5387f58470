#pragma once
#include <optional>

#include "engine/module/CModuleBase.h"
#include "platform/Guard.h"
#include "platform/Json.h"
#include "platform/Subscription.h"

namespace zentrove {

// Watches the player's level while the game runs. The first account update
// after an enter is the baseline; every later rise queues the big level-up box,
// and its close unlocks the new level's features, refreshes the hub, may ask
// for a store review and reports the level.
class CModuleLevelListener : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleLevelListener";
    // The review box waits this long after the level-up box closed.
    static constexpr double REVIEW_DELAY_MS = 1000;
    // From this level on, every second level asks for a review.
    static constexpr int REVIEW_FIRST_LEVEL = 5;

    CModuleLevelListener();

    unsigned previousLevel() const { return _previousLevel; }
    bool baselineTaken() const { return _baselineTaken; }

    // The level of an account record as a whole number (sent as a number or a text); none when absent.
    static std::optional<int> levelOf(const Json& userInfo);
    // Whether closing the level-up box at this level asks for a review (switch, not reviewed, not Android).
    static bool asksForReview(int level);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void _onUserInfo(const Json& userInfo);
    void _onBoxClosed(int risenTo);

    unsigned _previousLevel = 0;
    bool _baselineTaken = false;
    platform::Subscription _onUserInfoListener;
    // Reset on exit: a box closed or a review due after it does nothing.
    platform::Guard _entry;
};

}  // namespace zentrove
