#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zentrove::platform {

struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    // Form variables: the body of a POST (URL-encoded form), the query of a GET.
    std::vector<std::pair<std::string, std::string>> form;
    // Ends the transfer with timedOut after this long on the runtime's clock; 0 for never.
    double timeoutMs = 0;
    // Ends it with timedOut when no byte of the reply came for this long (a peer
    // that took the connection and went silent), however long the whole may take; 0 for never.
    double silenceMs = 0;
};

struct HttpResult {
    bool ok = false;        // a reply arrived (whatever its status)
    bool timedOut = false;  // given up after the request's time-out
    long status = 0;
    std::vector<uint8_t> body;
    std::string error;  // why the transfer failed
    std::string text() const { return std::string(body.begin(), body.end()); }
};

// HTTP over libcurl's multi interface, driven by the runtime's I/O phase:
// transfers run while the loop turns, nothing blocks it. Callbacks run from
// the loop, once per transfer, never after the client is gone or for a
// cancelled transfer.
class HttpClient {
public:
    using Id = uint64_t;
    using Callback = std::function<void(const HttpResult&)>;

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Id send(const HttpRequest& request, Callback callback);
    void cancel(Id id);
    size_t activeCount() const;

    // "a=1&b=x%20y" from form variables.
    static std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& form);

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace zentrove::platform
