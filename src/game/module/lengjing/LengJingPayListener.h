#pragma once
#include "game/module/lengjing/XMPayCallback.h"

namespace zentrove {

// The answer to one channel payment: the server credits a purchase, so either
// answer only takes the overlay down.
class LengJingPayListener : public XMPayCallback {
public:
    void onSuccess(const std::string& info) override;
    void onFail(const std::string& info) override;
};

}  // namespace zentrove
