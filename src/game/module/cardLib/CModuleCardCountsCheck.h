#pragma once
#include <cstdint>
#include <map>

#include "engine/module/CModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "game/module/cardGroup/CardScreenLoad.h"
#include "game/module/loading/LoadingHold.h"
#include "platform/Guard.h"
#include "platform/Json.h"

namespace zentrove {

// The card capacity of the whole client, and the check that sends the player
// to the card library when more cards are owned than it allows. Every enter
// runs one check; the server's over-capacity push opens the library unless a
// card-granting screen holds it back (toBlock) until its animation is done.
class CModuleCardCountsCheck : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleCardCountsCheck";
    static constexpr const char* LIBRARY = "CModuleCardLib";
    static constexpr const char* ROUTE_ALL_CARDS = CardScreenLoad::ROUTE_ALL_CARDS;
    static constexpr const char* PUSH_OVER_MAX = "onUserCardOverMaxNumber";
    static constexpr unsigned DEFAULT_CAPACITY = 200;

    // One value for the client; written from the server's "cardcap" and by the library's raise.
    static inline unsigned cardCapacity = DEFAULT_CAPACITY;

    CModuleCardCountsCheck();
    ~CModuleCardCountsCheck() override;

    unsigned cardNums() const { return _cardNums; }
    void setCardNums(unsigned n) { _cardNums = n; }
    // true holds a forced opening back; false releases it (opening the library when one was deferred).
    void setToBlock(bool block);
    bool pending() const { return _toShow; }

protected:
    void onInit(const Params& params) override;
    void onEnter(const Params& params) override;
    void onDestroy(const Params& params) override;

private:
    void check();
    void onReply(const Json& reply);
    void onOverMax();
    void openLibrary();
    void unsubscribe();

    unsigned _cardNums = 0;
    bool _toBlock = false;
    bool _toShow = false;
    // The overlay of each check still waiting for its reply, by check.
    std::map<uint64_t, LoadingHold> _loading;
    uint64_t _lastCheck = 0;
    // The checks' replies; reset at destroy so a late one opens nothing.
    platform::Guard _guard;
    // The over-capacity push, from the first enter to destroy.
    platform::Guard _push;
    CRemoteCall::PushAction _onOverMax;
};

}  // namespace zentrove
