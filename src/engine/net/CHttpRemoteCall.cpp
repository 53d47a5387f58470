#include "engine/net/CHttpRemoteCall.h"

#include <memory>

#include "engine/utils/CToolLog.h"
#include "engine/utils/LooseValue.h"
#include "platform/net/HttpClient.h"

namespace zentrove {

namespace {
std::unique_ptr<platform::HttpClient> g_client;
}  // namespace

platform::HttpClient& CHttpRemoteCall::client() {
    if (!g_client) g_client = std::make_unique<platform::HttpClient>();
    return *g_client;
}

void CHttpRemoteCall::reset() { g_client.reset(); }

void CHttpRemoteCall::request(const std::string& url, const Json& params, Callback callback,
                              const std::string& method) {
    platform::HttpRequest req;
    req.method = method == "GET" ? "GET" : "POST";
    req.url = url;
    req.timeoutMs = TIMEOUT_MS;
    if (params.is_object()) {
        for (const auto& [k, v] : params.items()) req.form.emplace_back(k, LooseValue::text(v));
    }
    client().send(req, [callback = std::move(callback), url](const platform::HttpResult& r) {
        const Json result = replyOf(r, url);
        if (callback) callback(result);
    });
}

Json CHttpRemoteCall::replyOf(const platform::HttpResult& r, const std::string& url) {
    if (r.timedOut) return {{"errcode", ERROR_TIMEOUT}};
    if (!r.ok || r.status >= 400) {
        // An error status carries no reply the callers could use.
        CToolLog::o().debug2(true,
                             "[Http] " + url + " failed: " + (r.ok ? "status " + std::to_string(r.status) : r.error));
        return {{"errcode", ERROR_NETWORKERROR}};
    }
    Json result = Json::parse(r.body.begin(), r.body.end(), nullptr, false);
    // A body that is not JSON (an empty one too), or a bare value such as
    // null, is no reply a caller could read: it goes the way of a failed transfer.
    if (result.is_discarded() || !result.is_structured()) {
        CToolLog::o().debug2(true, "[Http] " + url + " answered no JSON (" + std::to_string(r.body.size()) + " bytes)");
        return {{"errcode", ERROR_NETWORKERROR}};
    }
    return result;
}

}  // namespace zentrove
