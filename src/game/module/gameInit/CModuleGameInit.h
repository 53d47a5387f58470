#pragma once
#include <array>
#include <memory>
#include <string>

#include "engine/module/CModuleBase.h"
#include "platform/EventDispatcher.h"
#include "platform/Guard.h"
#include "platform/Subscription.h"

namespace zentrove {

class MessageBox;

// Game initialisation, once per login: the first screens' art, the player's
// data modules and listeners, then seven answers asked at once and counted;
// the seventh decides between the first guide and play.
class CModuleGameInit : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleGameInit";
    static constexpr int ANSWER_TARGET = 7;
    static constexpr const char* ROUTE_DAILY_AWARD = "main.storyHandler.getDailyAward";
    static constexpr const char* ROUTE_SHOP_TIP = "main.shopHandler.getMainMenuTip";
    static constexpr const char* ROUTE_BOARD = "main.guideHandler.hasBoardNewEvent";
    // Shown when the account could not be loaded.
    static constexpr const char* KEY_ACCOUNT_FAILED = "GAME_INIT_ACCOUNT_FAIL";
    static const std::array<const char*, 6> BUNDLES;
    // What the initialisation enters, in order: modules and data modules.
    struct Entry {
        bool dataModule;
        const char* name;
    };
    static const std::array<Entry, 11> ENTERED;

    CModuleGameInit();

    // Refreshes the day's award and tasks (showing the new ones) without a state change.
    void reInitGameData();

    int count() const { return _count; }

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void onBundlesLoaded();
    void askAll();
    void answered();
    void complete();
    void stopHearingAccount();
    void accountFailed();
    void backToLogin();

    int _count = 0;
    platform::Subscriptions _accountListening;
    std::weak_ptr<MessageBox> _failBox;
    // A failure of this entry has shown its message (the guide's or the account's).
    bool _failShown = false;
    // Reset on each entry and exit: answers for an initialisation that is over count nowhere.
    platform::Guard _entry;
    // The refresh during play outlives the initialisation's exit.
    platform::Guard _guard;
};

}  // namespace zentrove
