#pragma once
#include "engine/module/CModuleBase.h"
#include "engine/net/CRemoteCall.h"
#include "platform/Json.h"

namespace zentrove {

// Turns the server's confirmed purchases and bonuses (the push "umengMessage")
// into analytics reports.
class CModuleUmengPay : public CModuleBase {
public:
    static constexpr const char* NAME = "CModuleUmengPay";
    static constexpr const char* PUSH = "umengMessage";

    CModuleUmengPay();
    ~CModuleUmengPay() override;

    // One push body: reported by its "key", anything else ignored.
    static void onMessage(const Json& body);
    // The pay source: "source" when present and not 0, else by the exact channel text.
    static int paySource(const Json& body);

protected:
    void onEnter(const Params& params) override;
    void onExit(const Params& params) override;

private:
    CRemoteCall::PushAction _onPush;
};

}  // namespace zentrove
