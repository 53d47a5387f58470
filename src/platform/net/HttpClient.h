#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/fs/WholeFile.h"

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
    // The largest body taken: one that declares or sends more ends the transfer as
    // failed the moment it passes. None: the setting "http.maxBodyBytes".
    std::optional<uint64_t> maxBodyBytes;
    // Where the body goes, part by part as it arrives, instead of into memory.
    std::shared_ptr<WholeFile::PartFile> bodyFile;
    // Whether that body's MD5 is taken as it arrives (bodyMd5); off for a caller that hashes it elsewhere.
    bool hashBody = true;
};

struct HttpResult {
    bool ok = false;        // a reply arrived (whatever its status)
    bool timedOut = false;  // given up after the request's time-out
    long status = 0;
    bool refused = false;   // never sent: the address is no http or https one
    bool tooLarge = false;  // ended when the body passed its cap
    std::vector<uint8_t> body;
    // With the request's bodyFile: that file, holding the body (not committed), its size and MD5 (when hashed).
    std::shared_ptr<WholeFile::PartFile> bodyFile;
    uint64_t bodySize = 0;
    std::string bodyMd5;
    std::string error;  // why the transfer failed
    std::string text() const { return std::string(body.begin(), body.end()); }
};

// HTTP over libcurl's multi interface, driven by the runtime's I/O phase:
// transfers run while the loop turns, nothing blocks it. Callbacks run from
// the loop, once per transfer, never after the client is gone or for a
// cancelled transfer. Only http and https addresses are fetched: any other
// fails, unsent, from the loop's next turn.
class HttpClient {
public:
    using Id = uint64_t;
    using Callback = std::function<void(const HttpResult&)>;

    static inline const std::string MAX_BODY_SETTING = "http.maxBodyBytes";
    static constexpr uint64_t DEFAULT_MAX_BODY_BYTES = uint64_t{64} << 20;
    // The cap of a request that names none: the setting, when it is a number of at least 0.
    static uint64_t defaultMaxBodyBytes();
    // Why the address is not fetched (its scheme is not http or https); none when it is.
    static std::optional<std::string> refusal(const std::string& url);

    HttpClient();
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    Id send(const HttpRequest& request, Callback callback);
    void cancel(Id id);
    size_t activeCount() const;

    // "a=1&b=x%20y" from form variables.
    static std::string encodeForm(const std::vector<std::pair<std::string, std::string>>& form);
    // The pairs of a query "a=1&b=x%20y" with "%XX" decoded; a piece without "=" has an empty value.
    static std::vector<std::pair<std::string, std::string>> decodeForm(const std::string& query);

    struct Impl;

private:
    std::shared_ptr<Impl> _impl;
};

}  // namespace zentrove::platform
