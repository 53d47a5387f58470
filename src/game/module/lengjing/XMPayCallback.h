#pragma once
#include <string>

namespace zentrove {

// Receives the answer to one channel payment.
class XMPayCallback {
public:
    virtual ~XMPayCallback() = default;
    virtual void onSuccess(const std::string& info) = 0;
    virtual void onFail(const std::string& info) = 0;
};

}  // namespace zentrove
