/*
 * Runs HTTP transfers on a curl multi handle without blocking the loop. send() files a Transfer
 * under a fresh id and configures its easy handle; poll() lets curl move the data, which reaches
 * the Transfer through onBody and onHeader. Completion, a time-out and a refused address all end
 * in finish(), which releases the entry before it calls back, while cancel() releases it silently.
 * Timers hold only a weak reference and an id, so one that fires late finds nothing to do.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>

#include "platform/Runtime.h"
#include "platform/crypto/Md5.h"
#include "platform/net/IoPhaseHook.h"

namespace zentrove::platform {

namespace {
// Constructed as a static inside Impl's constructor, so curl's global set-up runs once per process
// and before the first multi handle is made.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

}  // namespace

struct HttpClient::Impl : std::enable_shared_from_this<HttpClient::Impl> {
    // Curl keeps raw pointers to this object and to postBody while the easy handle lives. The
    // entry must therefore stay at one address, which std::map guarantees, and drop() must run
    // before it is erased.
    struct Transfer {
        CURL* easy = nullptr;
        std::string url;
        std::string postBody;
        std::vector<uint8_t> body;
        // Counts body bytes for memory and file alike. It never passes maxBody, so the subtraction
        // in onBody cannot wrap.
        uint64_t received = 0;
        uint64_t maxBody = 0;
        bool tooLarge = false;
        // Keeps the file's own reason, since curl would report only a general write error.
        std::string writeError;
        std::shared_ptr<WholeFile::PartFile> bodyFile;
        std::unique_ptr<Md5::Stream> md5;
        // Set for a request refused before it was sent: finished on the next poll.
        std::optional<HttpResult> refused;
        Callback callback;
        TimerId timer = 0;
        TimerId silenceTimer = 0;
        double silenceMs = 0;
        // When the last byte came, on the runtime's clock (the start before the first).
        double lastHeardMs = 0;
        // Set only when the request has a silence limit and a runtime is attached; null means that
        // arrivals are not timed.
        Runtime* runtime = nullptr;
    };

    // Takes one piece of the body. With a cap of 100 and 90 received, a piece of 20 exceeds the 10
    // left: nothing of it is stored, tooLarge is set and the transfer ends.
    static size_t onBody(char* data, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        const size_t count = size * n;
        if (t->runtime) t->lastHeardMs = t->runtime->networkClock().nowMillis();
        // A count other than the one given ends the transfer with a write error.
        if (count > t->maxBody - t->received) {
            t->tooLarge = true;
            return 0;
        }
        if (t->bodyFile) {
            if (auto why = t->bodyFile->append(data, count)) {
                t->writeError = *why;
                return 0;
            }
            if (t->md5) t->md5->update(data, count);
        } else {
            t->body.insert(t->body.end(), reinterpret_cast<uint8_t*>(data), reinterpret_cast<uint8_t*>(data) + count);
        }
        t->received += count;
        return count;
    }

    // Header lines count as signs of life too, so a reply with slow headers is not taken for
    // silence. Returning the full size tells curl to go on.
    static size_t onHeader(char*, size_t size, size_t n, void* user) {
        auto* t = static_cast<Transfer*>(user);
        if (t->runtime) t->lastHeardMs = t->runtime->networkClock().nowMillis();
        return size * n;
    }

    // Checks the silence when it may have lasted its limit; waits again for the rest when a byte came since.
    void armSilence(Id id, double afterMs) {
        auto it = transfers.find(id);
        if (it == transfers.end() || !it->second.runtime) return;
        // A weak reference, so that a waiting timer does not keep the client's state alive.
        std::weak_ptr<Impl> weak = shared_from_this();
        it->second.silenceTimer = it->second.runtime->networkTimers().setTimeout(afterMs, [weak, id] {
            auto self = weak.lock();
            if (!self) return;
            auto found = self->transfers.find(id);
            if (found == self->transfers.end()) return;
            Transfer& t = found->second;
            // This timer has fired, so its id is forgotten before finish() or a new wait can use
            // it.
            t.silenceTimer = 0;
            const double quiet = t.runtime->networkClock().nowMillis() - t.lastHeardMs;
            // Arriving bytes only update lastHeardMs and never touch the timer. With a limit of
            // 5000 ms and the last byte at 3000, the check at 5000 finds 2000 ms of quiet and
            // waits another 3000, until 8000.
            if (quiet < t.silenceMs) return self->armSilence(id, t.silenceMs - quiet);
            HttpResult r;
            r.timedOut = true;
            r.error = "no reply for " + std::to_string(static_cast<long long>(t.silenceMs)) + " ms";
            self->finish(id, std::move(r));
        });
    }

    CURLM* multi = nullptr;
    IoPhaseHook ioHook;
    std::map<Id, Transfer> transfers;
    // Starts at 1, so no transfer has the id 0 that a null private pointer would give in poll().
    Id nextId = 1;

    Impl() {
        static CurlGlobal global;
        multi = curl_multi_init();
    }

    // Each easy handle has to leave the multi handle before that is cleaned up.
    ~Impl() {
        for (auto& [id, t] : transfers) drop(t);
        curl_multi_cleanup(multi);
    }

    // Releases timers and the curl handle but neither erases the entry nor calls back; that is
    // left to the caller. Timers are cleared only when the hook's runtime is the current one. Ids
    // are zeroed and easy is nulled, so a second call does nothing.
    void drop(Transfer& t) {
        Runtime* runtime = ioHook.runtime();
        if (runtime && Runtime::current() == runtime) {
            if (t.timer) runtime->networkTimers().clearTimer(t.timer);
            if (t.silenceTimer) runtime->networkTimers().clearTimer(t.silenceTimer);
        }
        t.timer = 0;
        t.silenceTimer = 0;
        if (t.easy) {
            curl_multi_remove_handle(multi, t.easy);
            curl_easy_cleanup(t.easy);
            t.easy = nullptr;
        }
    }

    // Moves the callback out and erases the entry before calling, so the callback may send, cancel
    // or destroy the client without touching a dead entry. An id already gone is ignored, which
    // gives at most one callback per transfer.
    void finish(Id id, HttpResult result) {
        auto it = transfers.find(id);
        if (it == transfers.end()) return;
        Callback cb = std::move(it->second.callback);
        drop(it->second);
        transfers.erase(it);
        if (cb) cb(result);
    }

    void poll() {
        if (transfers.empty()) return;
        // A callback may destroy the client; this reference keeps the state alive until poll()
        // returns.
        auto keep = shared_from_this();
        // Ids are collected first because callbacks may add or remove transfers, which would upset
        // a loop over the map. Each id is looked up again below, as an earlier callback may have
        // cancelled it.
        std::vector<Id> refusedIds;
        for (auto& [id, t] : transfers)
            if (t.refused) refusedIds.push_back(id);
        for (Id id : refusedIds) {
            auto it = transfers.find(id);
            if (it == transfers.end()) continue;
            HttpResult r = std::move(*it->second.refused);
            finish(id, std::move(r));
        }
        if (transfers.empty()) return;
        int running = 0;
        // Does whatever can be done now and returns without waiting for the network.
        curl_multi_perform(multi, &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            Id id = 0;
            char* priv = nullptr;
            // The private pointer carries the id itself, not an address, so it can be checked
            // against the map.
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            id = reinterpret_cast<Id>(priv);
            auto it = transfers.find(id);
            if (it == transfers.end()) continue;
            Transfer& t = it->second;
            HttpResult r;
            // Success here means a complete reply, not a good status: a 404 also sets ok, with
            // status 404.
            if (msg->data.result == CURLE_OK) {
                r.ok = true;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_RESPONSE_CODE, &r.status);
                r.body = std::move(t.body);
                r.bodySize = t.received;
                if (t.bodyFile) {
                    r.bodyFile = t.bodyFile;
                    if (t.md5) r.bodyMd5 = t.md5->hex();
                }
            } else if (t.tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED) {
                // Reached in two ways: onBody stopped at the cap, or curl refused a declared
                // length above it.
                r.tooLarge = true;
                r.error = "reply larger than its limit of " + std::to_string(t.maxBody) + " bytes";
            } else if (!t.writeError.empty()) {
                r.error = t.writeError;
            } else {
                r.error = curl_easy_strerror(msg->data.result);
            }
            // Must come last: it removes the easy handle, after which msg and t are no longer
            // valid.
            finish(id, std::move(r));
        }
    }
};

HttpClient::HttpClient() : _impl(std::make_shared<Impl>()) {}

// The state can outlive the client while poll() is running. Emptying the callbacks keeps the
// transfers still left from calling anyone; finish() skips an empty one.
HttpClient::~HttpClient() {
    _impl->ioHook.detach();
    for (auto& [id, t] : _impl->transfers) t.callback = nullptr;
}

// Keeps the order and any duplicate keys. The escaped strings belong to curl and go back through
// curl_free; one that could not be made counts as empty.
std::string HttpClient::encodeForm(const std::vector<std::pair<std::string, std::string>>& form) {
    std::string out;
    for (const auto& [k, v] : form) {
        if (!out.empty()) out.push_back('&');
        char* ek = curl_easy_escape(nullptr, k.data(), static_cast<int>(k.size()));
        char* ev = curl_easy_escape(nullptr, v.data(), static_cast<int>(v.size()));
        out.append(ek ? ek : "");
        out.push_back('=');
        out.append(ev ? ev : "");
        curl_free(ek);
        curl_free(ev);
    }
    return out;
}

// Splits at "&" and then at the first "=" only: "a=1&&b=x=y&c" gives (a, 1), (b, x=y) and (c,
// empty), the empty piece being skipped. A "+" stays a plus sign. The last piece sets start to
// size + 1, which ends the loop.
std::vector<std::pair<std::string, std::string>> HttpClient::decodeForm(const std::string& query) {
    auto decode = [](const std::string& part) {
        int n = 0;
        char* d = curl_easy_unescape(nullptr, part.data(), static_cast<int>(part.size()), &n);
        std::string out = d ? std::string(d, static_cast<size_t>(n)) : std::string();
        curl_free(d);
        return out;
    };
    std::vector<std::pair<std::string, std::string>> out;
    size_t start = 0;
    while (start <= query.size()) {
        size_t end = query.find('&', start);
        if (end == std::string::npos) end = query.size();
        const std::string piece = query.substr(start, end - start);
        if (!piece.empty()) {
            const size_t eq = piece.find('=');
            if (eq == std::string::npos) out.emplace_back(decode(piece), std::string());
            else out.emplace_back(decode(piece.substr(0, eq)), decode(piece.substr(eq + 1)));
        }
        start = end + 1;
    }
    return out;
}

// Without a runtime, or with a negative or non-finite setting, the default holds. Huge values are
// limited to the int64 maximum, because converting a double out of range is undefined. Fractions
// are cut, and 0 is kept as a cap that admits only empty bodies.
uint64_t HttpClient::defaultMaxBodyBytes() {
    Runtime* runtime = Runtime::current();
    if (!runtime) return DEFAULT_MAX_BODY_BYTES;
    const double n = runtime->settings().getNumber(MAX_BODY_SETTING, static_cast<double>(DEFAULT_MAX_BODY_BYTES));
    if (!std::isfinite(n) || n < 0) return DEFAULT_MAX_BODY_BYTES;
    if (n >= static_cast<double>(std::numeric_limits<int64_t>::max())) return std::numeric_limits<int64_t>::max();
    return static_cast<uint64_t>(n);
}

std::optional<std::string> HttpClient::refusal(const std::string& url) {
    size_t end = 0;
    while (end < url.size() && (std::isalnum(static_cast<unsigned char>(url[end])) || url[end] == '+' ||
                                url[end] == '-' || url[end] == '.'))
        ++end;
    std::string scheme;
    if (end > 0 && end < url.size() && url[end] == ':' && std::isalpha(static_cast<unsigned char>(url[0])))
        scheme = url.substr(0, end);
    for (char& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if ((scheme == "http" || scheme == "https") && url.compare(end, 3, "://") == 0) return std::nullopt;
    // Anything else (file:, ftp:, an address without a scheme that curl would guess) is not ours to fetch.
    return "only http and https addresses are fetched, not " +
           (scheme.empty() ? std::string("an address without either") : "\"" + scheme + ":\"");
}

HttpClient::Id HttpClient::send(const HttpRequest& request, Callback callback) {
    _impl->ioHook.attach(_impl);
    const Id id = _impl->nextId++;
    Impl::Transfer& t = _impl->transfers[id];
    t.callback = std::move(callback);
    if (auto why = refusal(request.url)) {
        HttpResult r;
        r.refused = true;
        r.error = *why;
        // Only stored here, so the callback runs from poll() and never inside send(). The entry
        // has no easy handle and no timers.
        t.refused = std::move(r);
        return id;
    }
    t.maxBody = request.maxBodyBytes.value_or(defaultMaxBodyBytes());
    t.bodyFile = request.bodyFile;
    if (t.bodyFile && request.hashBody) t.md5 = std::make_unique<Md5::Stream>();
    t.easy = curl_easy_init();
    const std::string form = encodeForm(request.form);
    t.url = request.url;
    const bool post = request.method == "POST";
    // A GET's form joins the query the address already has: "/list?x=1" with a=2 becomes
    // "/list?x=1&a=2".
    if (!post && !form.empty()) t.url.append(t.url.find('?') == std::string::npos ? "?" : "&").append(form);
    curl_easy_setopt(t.easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(t.easy, CURLOPT_PRIVATE, reinterpret_cast<char*>(id));
    curl_easy_setopt(t.easy, CURLOPT_WRITEFUNCTION, Impl::onBody);
    curl_easy_setopt(t.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(t.easy, CURLOPT_HEADERFUNCTION, Impl::onHeader);
    curl_easy_setopt(t.easy, CURLOPT_HEADERDATA, &t);
    // Keeps curl from using signals for its time-outs, which would affect the whole process.
    curl_easy_setopt(t.easy, CURLOPT_NOSIGNAL, 1L);
    // The asterisk matches every host, so a proxy named in the environment is not used.
    curl_easy_setopt(t.easy, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(t.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(t.easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A declared length above the cap fails before the body; 0 would mean no cap to curl.
    if (t.maxBody > 0)
        curl_easy_setopt(t.easy, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min<uint64_t>(t.maxBody, std::numeric_limits<int64_t>::max())));
    if (post) {
        // Curl does not copy the data given as POSTFIELDS, so the body is kept in the Transfer
        // rather than in the local form.
        t.postBody = form;
        curl_easy_setopt(t.easy, CURLOPT_POST, 1L);
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDS, t.postBody.c_str());
        curl_easy_setopt(t.easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(t.postBody.size()));
    } else {
        curl_easy_setopt(t.easy, CURLOPT_HTTPGET, 1L);
    }
    // Only queues the transfer; data moves once poll() runs.
    curl_multi_add_handle(_impl->multi, t.easy);
    if (Runtime* runtime = _impl->ioHook.runtime(); request.silenceMs > 0 && runtime) {
        // Must be set before armSilence(), which does nothing without a runtime. The silence is
        // counted from now, so a peer that never answers is caught as well.
        t.runtime = runtime;
        t.silenceMs = request.silenceMs;
        t.lastHeardMs = runtime->networkClock().nowMillis();
        _impl->armSilence(id, request.silenceMs);
    }
    if (Runtime* runtime = _impl->ioHook.runtime(); request.timeoutMs > 0 && runtime) {
        std::weak_ptr<Impl> weak = _impl;
        // Limits the whole transfer and is not extended by arriving bytes. When both limits are
        // set, the first to expire finishes the transfer, and drop() clears the other timer.
        t.timer = runtime->networkTimers().setTimeout(request.timeoutMs, [weak, id] {
            auto self = weak.lock();
            if (!self) return;
            auto it = self->transfers.find(id);
            if (it == self->transfers.end()) return;
            it->second.timer = 0;
            HttpResult r;
            r.timedOut = true;
            r.error = "timed out";
            self->finish(id, std::move(r));
        });
    }
    return id;
}

// The callback is destroyed uncalled. An unknown or finished id is ignored, so cancelling from
// within the transfer's own callback is harmless.
void HttpClient::cancel(Id id) {
    auto it = _impl->transfers.find(id);
    if (it == _impl->transfers.end()) return;
    _impl->drop(it->second);
    _impl->transfers.erase(it);
}

// Includes refused requests until poll() has reported them.
size_t HttpClient::activeCount() const { return _impl->transfers.size(); }

}  // namespace zentrove::platform
