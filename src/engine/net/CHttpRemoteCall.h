#pragma once
#include <functional>
#include <string>

#include "platform/Json.h"

namespace zentrove {

namespace platform {
class HttpClient;
struct HttpResult;
}  // namespace platform

// HTTP calls to the game's web services: form variables in, the parsed JSON
// reply out, or {errcode: 202} on a transfer failure, an error status or a
// body that is not JSON, and {errcode: 203} after 15000 ms. The callback
// therefore always gets an object or array it can read.
class CHttpRemoteCall {
public:
    using Callback = std::function<void(const Json& result)>;
    static constexpr double TIMEOUT_MS = 15000;
    static constexpr int ERROR_NETWORKERROR = 202;
    static constexpr int ERROR_TIMEOUT = 203;

    static void request(const std::string& url, const Json& params, Callback callback,
                        const std::string& method = "POST");

    // What a finished transfer gives the callback, as described above.
    static Json replyOf(const platform::HttpResult& result, const std::string& url);

    // The client the calls go through, made on first use.
    static platform::HttpClient& client();
    // Drops the client and every call on its way; for a fresh start in tests.
    static void reset();
};

}  // namespace zentrove
