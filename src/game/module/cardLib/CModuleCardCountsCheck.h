#pragma once
#include <memory>

#include "engine/module/CModuleBase.h"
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
    static constexpr const char* ROUTE_ALL_CARDS = "main.cardHandler.getAllCards";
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

    unsigned _cardNums = 0;
    bool _toBlock = false;
    bool _toShow = false;
    LoadingHold _loading;
    platform::Guard _guard;
    platform::Guard _push;
};

}  // namespace zentrove
