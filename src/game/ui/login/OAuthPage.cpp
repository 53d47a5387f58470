/*
 * Runs one sign-in web page at a time for an owner that supplies two callbacks. The owner gets a
 * state and an address from the static helpers, passes the address to open, and receives each
 * finished address through onAddress, which it can take apart with queryOf. _open says whether the
 * page is live, and the shared reminder switch is moved together with it.
 */
#include "game/ui/login/OAuthPage.h"

#include "engine/ui/cpu/CustomWebViewEvent.h"
#include "engine/utils/CToolLog.h"
#include "game/module/localNotification/CModuleLocalNotification.h"
#include "platform/crypto/SecureRandom.h"
#include "platform/net/HttpClient.h"

namespace zentrove {

namespace {
// Wide enough that nobody guesses the answer of another's sign-in.
constexpr size_t STATE_DIGITS = 20;
}  // namespace

OAuthPage::~OAuthPage() { close(); }

std::optional<std::string> OAuthPage::newState(const std::string& appKey) {
    auto digits = platform::SecureRandom::digits(STATE_DIGITS);
    if (!digits) {
        CToolLog::o().error(std::string("[OAuthPage] no strong random source: the sign-in page stays shut"));
        return std::nullopt;
    }
    return appKey + *digits;
}

std::string OAuthPage::address(const std::string& page, const Query& query) {
    return page + "?" + platform::HttpClient::encodeForm(query);
}

std::map<std::string, std::string> OAuthPage::queryOf(const std::string& url) {
    std::map<std::string, std::string> out;
    const size_t q = url.find('?');
    if (q == std::string::npos) return out;
    std::string query = url.substr(q + 1);
    // From "p?a=1&b=2#top" the query "a=1&b=2#top" shrinks to "a=1&b=2", so the fragment does not
    // end up in the value of b.
    if (const size_t hash = query.find('#'); hash != std::string::npos) query.resize(hash);
    for (auto& [k, v] : platform::HttpClient::decodeForm(query)) out[k] = std::move(v);
    return out;
}

void OAuthPage::open(const std::shared_ptr<platform::display::Stage>& stage, const std::string& url,
                     OnAddress onAddress, OnClosed onClosed) {
    // Must come before _page and the two listeners are replaced, since close needs the old ones to
    // unsubscribe.
    close();
    _page = std::make_unique<CustomWebView>(stage);
    _open = true;
    // No reminders are scheduled while the page holds the screen.
    CModuleLocalNotification::SWITCH_ACITIVITY = true;
    _onFinish = platform::listener([fn = std::move(onAddress)](platform::Event& e) {
        if (auto* w = e.as<CustomWebViewEvent>(); w && fn) fn(w->url);
    });
    _onClose = platform::listener([this, fn = std::move(onClosed)] {
        // The page is down before the owner hears of it, so isOpen is already false inside
        // onClosed.
        close();
        if (fn) fn();
    });
    // Both listeners are on before loading starts, so an address that finishes early is still
    // reported.
    _page->addEventListener(CustomWebViewEvent::URL_FINISH_LOADED, _onFinish);
    _page->addEventListener(CustomWebViewEvent::WEB_VIEW_CLOSE, _onClose);
    _page->loadUrl(url);
}

void OAuthPage::close() {
    // Covers a page never opened, where _page is null, and a repeated close, such as the
    // destructor's after the player's.
    if (!_open) return;
    _open = false;
    CModuleLocalNotification::SWITCH_ACITIVITY = false;
    _page->removeEventListener(CustomWebViewEvent::URL_FINISH_LOADED, _onFinish);
    _page->removeEventListener(CustomWebViewEvent::WEB_VIEW_CLOSE, _onClose);
    _page->dispose();
}

}  // namespace zentrove
